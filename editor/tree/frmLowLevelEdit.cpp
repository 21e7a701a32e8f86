#include "editor/tree/frmLowLevelEdit.h"

#include "app/ApplicationState.h"
#include "app/DialogParts.h"
#include "app/HandlerGuard.h"
#include "app/RecordTypeIcons.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/TreeNavigation.h"
#include "engine/esfile.h"
#include "workspace/ShellWorkspace.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace sorlent {

namespace {

/// The caption the window is designed with.
const QString DesignedCaption = QStringLiteral(" ");

} // namespace

frmLowLevelEdit::frmLowLevelEdit(ApplicationState& state, std::unique_ptr<EditorHost> host, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , host_(std::move(host))
    , form_(std::make_unique<EditorForm>())
    , navigation_(std::make_unique<TreeNavigation>(*this))
    , clipboard_(std::make_unique<EditorClipboard>())
{
    setObjectName(QStringLiteral("frmLowLevelEdit"));
    setWindowTitle(DesignedCaption);

    // The white backing and the wait label lie under the tree and show only while it is hidden.
    lblTreeBack_ = new QLabel(this);
    lblTreeBack_->setObjectName(QStringLiteral("lblTreeBack"));
    lblTreeBack_->setAutoFillBackground(true);
    QPalette white = lblTreeBack_->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblTreeBack_->setPalette(white);

    lblPleaseWait_ = new QLabel(
        QStringLiteral(
            "The low level editor is building nodes for a large number of records. Please wait..."),
        this);
    lblPleaseWait_->setObjectName(QStringLiteral("lblPleaseWait"));
    lblPleaseWait_->setWordWrap(true);
    lblPleaseWait_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    model_ = new RecordTreeModel(RecordTypeIcons::Shared(), this);
    Tree1_ = new RecordTreeView(this);
    Tree1_->setObjectName(QStringLiteral("Tree1"));
    Tree1_->setAccessibleName(QStringLiteral("Records"));
    Tree1_->setModel(model_);
    Tree1_->setHeaderHidden(true);
    Tree1_->setUniformRowHeights(true);
    Tree1_->setSelectionMode(QAbstractItemView::SingleSelection);
    Tree1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree1_->setIconSize(QSize(16, 16));
    Tree1_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Tree1_->header()->setStretchLastSection(false);
    // The wait text lies under the tree: it shows, and is read, only while the tree is away.
    ShowWhileHidden(*lblPleaseWait_, *Tree1_);

    DragImage_ = new QWidget(this);
    DragImage_->setObjectName(QStringLiteral("DragImage"));
    DragImage_->setCursor(Qt::SizeHorCursor);

    picEdit_ = new QWidget(this);
    picEdit_->setObjectName(QStringLiteral("picEdit"));
    picEdit_->setAccessibleName(QStringLiteral("Record form"));
    // The tree's keys hand the focus to the pane first (Tree1_KeyDown). The pane keeps a thin border free
    // around the form, where it marks that it has the focus; Tab goes on from it to the form's first field.
    picEdit_->setFocusPolicy(Qt::ClickFocus);
    auto* paneFill = new QVBoxLayout(picEdit_);
    paneFill->setContentsMargins(QMargins() + FocusFrameWidth);

    lblTreeBack_->lower();
    lblPleaseWait_->stackUnder(Tree1_);

    // The window sees the keys typed in its controls before they do, and drives the splitter's drag.
    for (QWidget* watched : std::initializer_list<QWidget*> { Tree1_, picEdit_, DragImage_ })
        watched->installEventFilter(this);

    // No failure of the tree's events escapes to the window system: it is shown and the event ends.
    connect(Tree1_, &RecordTreeView::NodeClick, this,
        [this](const QModelIndex& node) { RunHandler([&] { Tree1_NodeClick(node); }); });
    connect(Tree1_, &RecordTreeView::MouseUp, this,
        [this](Qt::MouseButton button) { RunHandler([&] { Tree1_MouseUp(button); }); });
    connect(model_, &RecordTreeModel::NodeCheck, this,
        [this](const QModelIndex& node) { RunHandler([&] { Tree1_NodeCheck(node); }); });
    hide();
}

frmLowLevelEdit::~frmLowLevelEdit() = default;

void frmLowLevelEdit::SetRecordForm(std::unique_ptr<EditorForm> form)
{
    form_ = form ? std::move(form) : std::make_unique<EditorForm>();
}

void frmLowLevelEdit::SetNavigation(std::unique_ptr<EditorNavigation> navigation)
{
    navigation_ = navigation ? std::move(navigation) : std::make_unique<TreeNavigation>(*this);
}

void frmLowLevelEdit::SetClipboardCommands(std::unique_ptr<EditorClipboard> clipboard)
{
    clipboard_ = clipboard ? std::move(clipboard) : std::make_unique<EditorClipboard>();
}

// ---- load and unload ----------------------------------------------------------------------------------

void frmLowLevelEdit::Form_Load()
{
    loaded_ = true;
    state_.CurrentEditorForm = this;

    // Each load starts from the designed layout.
    setWindowTitle(DesignedCaption);
    splitterLeft_ = DesignedSplitterLeft;
    lblTreeBack_->show();

    form_->SetBackColours();
    show();
    BuildingNodes = false;
    TreeBuilding = false;

    host_->Report(EditorLoaded {});

    SavedCaption = windowTitle().toStdString();
    if (state_.Files && state_.Files->Count() >= 1 && !state_.CurrentFileIsClipboard) {
        CurrentFile = state_.Files->Item(state_.CurrentFileKey);
        if (!CurrentFile->FileName.empty())
            setWindowTitle(ShellText(SavedCaption + " - " + CurrentFile->FileName));
    }

    ResizeMe();
    Form_Resize();
    navigation_->SetHotTracking();
    Tree1_->show();
    (void)Showfile();
    navigation_->LoadbgImage();
    LastSelectedNode.Clear();
    navigation_->SetNavButtons();
}

void frmLowLevelEdit::Form_Unload()
{
    if (!loaded_)
        return;
    loaded_ = false;

    RememberShownEntry();
    lblTreeBack_->hide();
    Tree1_->hide();
    CloseOpenNodes();

    host_->Report(EditorUnloading {});

    LastSelectedNode.Clear();
    OpenRecordNode.Clear();
    // The marks go with the window; the file's flag must not go on claiming some.
    if (CurrentFile)
        CurrentFile->ClearMarks();
    FormNode.Clear();
    NavHistory = nullptr;

    if (ProgressCallback* progress = host_->Progress()) {
        for (std::int32_t percent = 0; percent <= 100; ++percent)
            progress->Waiting(percent, "Unloading Interface");
    }
    model_->Clear();
    form_->DropFormEntries();
    host_->Report(HistoryGone {});
    if (ProgressCallback* progress = host_->Progress())
        progress->DoneWaiting();
    hide();
}

} // namespace sorlent
