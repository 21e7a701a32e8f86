#include "editor/tree/frmLowLevelEdit.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/RecordTypeIcons.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "controls/frmRawData.h"
#include "controls/frmSortSubrecords.h"
#include "editor/tree/CategoryTreeBuild.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/TreeNavigation.h"
#include "engine/DataFileFormat.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "platform/MessageBoxService.h"
#include "workspace/ShellWorkspace.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

namespace sorlent {

namespace {

/// The caption the window is designed with.
const QString DesignedCaption = QStringLiteral(" ");

/// The wait label's designed size, cut to the tree when the tree is smaller.
constexpr int PleaseWaitWidth = 3390;
constexpr int PleaseWaitHeight = 1275;

/// Grey for a category the file holds no record of.
const QColor EmptyCategoryColour(0xA0, 0xA0, 0xA0);

/// The commands the window's unload disables, in this order (with their tool-bar buttons).
constexpr CommandId CommandsNeedingAFile[] = { CommandId::mnuFileClose, CommandId::mnuFileSave,
    CommandId::mnuFileSaveAs, CommandId::mnuFileStatistics, CommandId::mnuFileDump,
    CommandId::mnuFileChangeType, CommandId::mnuEditEditMarked, CommandId::mnuEditUnmark,
    CommandId::mnuEditDelete, CommandId::mnuEditCut, CommandId::mnuEditCopy, CommandId::mnuEditPaste,
    CommandId::mnuEditPasteAdd, CommandId::mnuEditPasteSubrecords, CommandId::mnuEditFind,
    CommandId::mnuEditFindAll, CommandId::mnuInsertRecord, CommandId::mnuInsertSubRecord };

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

    host_->SetCommandEnabled(CommandId::mnuInsertRecord, true);
    host_->SetCommandEnabled(CommandId::mnuEditEnableDelete, true);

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

    lblTreeBack_->hide();
    Tree1_->hide();
    CloseOpenNodes();

    for (const CommandId command : CommandsNeedingAFile)
        host_->SetCommandEnabled(command, false);

    LastSelectedNode.Clear();
    OpenRecordNode.Clear();
    // The marks go with the window; the file's flag must not go on claiming some.
    if (CurrentFile) {
        CurrentFile->CheckedNodes = nullptr;
        CurrentFile->Marked = false;
    }
    FormNode.Clear();
    NavHistory = nullptr;

    if (ProgressCallback* progress = host_->Progress()) {
        for (std::int32_t percent = 0; percent <= 100; ++percent)
            progress->Waiting(percent, "Unloading Interface");
    }
    model_->Clear();
    form_->DropFormEntries();
    host_->SetCommandEnabled(CommandId::Back, false);
    if (ProgressCallback* progress = host_->Progress())
        progress->DoneWaiting();
    hide();
}

// ---- file display -------------------------------------------------------------------------------------

bool frmLowLevelEdit::Busy() const
{
    return TreeBuilding || form_->FormBuilding();
}

bool frmLowLevelEdit::Showfile()
{
    if (Busy() || !state_.Files)
        return false;

    ShownFileKey = state_.CurrentFileKey;
    const auto file = state_.Files->Item(state_.CurrentFileKey);
    state_.CurrentFileIsClipboard = file->Clipboard;
    form_->ClearForm(true);
    CloseOpenNodes();
    CurrentFile = file;
    host_->SetCommandEnabled(CommandId::mnuFileEnableEdit, CurrentFile->IsSupport);

    BuildTree();
    // An empty file key means the file just shown: the place last seen in it opens again.
    navigation_->GotoRecord(CurrentFile->CurrentCatKey, CurrentFile->CurrentRecordKey, std::string(),
        CurrentFile->CurrentSubRecordKey, true, false, false);
    navigation_->SetNavButtons();
    navigation_->UpdateEditCommands();
    form_->BuildForm(1, false, false, std::string());
    return true;
}

void frmLowLevelEdit::Save()
{
    form_->CommitFormEntries();
}

void frmLowLevelEdit::ChangeType()
{
    navigation_->GetSelection();
    if (std::string_view(SelectedRecord).starts_with(FileHeaderType))
        form_->BuildForm(1, true, false, std::string());
}

void frmLowLevelEdit::SortSubrecords()
{
    navigation_->GetSelection();
    if (SelectedRecord.empty() || !CurrentFile)
        return;
    const std::string type = SelectedType;
    const std::string record = SelectedRecord;
    // The dialog packs the record: pending edits of the form go into its subrecords first.
    form_->CommitFormEntries();
    ShowSortSubrecords(state_, CurrentFile->FileName, record, window());
    (void)navigation_->GotoRecord(type, record, std::string(), std::string(), false, true, false);
    // The same record node is selected again, but its subrecords have new positions and keys: a form
    // kept from before would write its edits into the wrong subrecords.
    form_->BuildForm(1, true, false, std::string());
}

void frmLowLevelEdit::EditRaw()
{
    navigation_->GetSelection();
    if (SelectedRecord.empty() || !CurrentFile)
        return;
    EditRawData(SelectedRecord, SelectedSubrecord);
}

void frmLowLevelEdit::EditRawData(const std::string& RecordKey, const std::string& SubRecordKey)
{
    if (!CurrentFile)
        return;
    // Copies: the keys may live in the form entries the clearing drops.
    const std::string record = RecordKey;
    const std::string subrecord = SubRecordKey;
    // The window packs what it shows: pending edits go into the subrecords first, and no form entry is
    // left to write its older values over the bytes edited there.
    form_->ClearForm(true);
    ShowRawData(state_, CurrentFile->FileName, record, subrecord, window());
    try {
        if (subrecord.empty())
            CurrentFile->UnPackRecord(record, false);
        else
            (void)CurrentFile->UnpackSubRecord(record, subrecord);
    } catch (const esError& failure) {
        // The unpacking keeps the record as it was: packed, with the edited bytes, which are saved as
        // they are. The form shows what can still be shown.
        ShowMessage("The edited bytes of " + record + " no longer divide into subrecords; the record is "
                + "kept as raw bytes.\n" + failure.what(),
            MsgButtons::OK, MsgIcon::Warning);
    }
    form_->BuildForm(1, true, false, std::string());
}

void frmLowLevelEdit::FindAll()
{
    if (state_.ShowFindAll)
        state_.ShowFindAll();
}

void frmLowLevelEdit::FindRefs()
{
    navigation_->GetSelection();
    if (!SelectedRecord.empty())
        BrowseReferences(SelectedRecord);
}

void frmLowLevelEdit::BrowseReferences(const std::string& RecordKey)
{
    if (!CurrentFile)
        return;
    const tesRecord& record = CurrentFile->RecordView(RecordKey);
    if (state_.ShowReferences)
        state_.ShowReferences(CurrentFile->FileName, record.ID, record.RecordType);
    host_->SetStatusText();
}

void frmLowLevelEdit::CloseFile()
{
    form_->CommitFormEntries();
    Tree1_->hide();
    CloseOpenNodes();
    form_->ClearForm(true);
    model_->Clear();
    Tree1_->show();

    if (CurrentFile) {
        esHistory& history = *NavHistory;
        for (std::int32_t position = history.Count(); position >= 1; --position) {
            if (history.Item(position)->FileKey == CurrentFile->FileName)
                history.Remove(position);
        }
    }
    navigation_->SetNavButtons();
    CurrentFile = nullptr;
}

void frmLowLevelEdit::CloseOpenNodes()
{
    try {
        if (OpenRecordNode.Set) {
            PackOpenRecord();
            OpenRecordNode.Clear();
        }
        if (LastSelectedNode.Set) {
            // A node that a rebuild removed has no children left in the tree.
            if (RecordTreeModel::Node* node = model_->NodeAt(LastSelectedNode.Index)) {
                const QSignalBlocker quiet(Tree1_);
                model_->RemoveChildren(node);
            }
            LastSelectedNode.Clear();
            // The form is built again for the next selection, even for the same node.
            FormNode.Clear();
        }
    } catch (const esError&) {
        // The housekeeping is best effort: what failed stays as it was, the rest is skipped. Any other
        // failure is a fault for the window's guard to report.
    }
}

void frmLowLevelEdit::ResizeMe()
{
    if (QWidget* area = parentWidget())
        setGeometry(QRect(QPoint(0, 0), area->size()));
}

void frmLowLevelEdit::Back()
{
    navigation_->Back();
}

void frmLowLevelEdit::Forward()
{
    navigation_->Forward();
}

void frmLowLevelEdit::UpLevel()
{
    navigation_->UpLevel();
}

void frmLowLevelEdit::SetHotTracking()
{
    navigation_->SetHotTracking();
}

void frmLowLevelEdit::LoadbgImage()
{
    navigation_->LoadbgImage();
}

bool frmLowLevelEdit::Offers(PageMember member) const
{
    switch (member) {
    case PageMember::Back:
    case PageMember::Forward:
    case PageMember::UpLevel:
    case PageMember::FindRefs:
    case PageMember::SortSubrecords:
    case PageMember::EditRaw:
    case PageMember::Find:
    case PageMember::FindAll:
    case PageMember::AddRecord:
    case PageMember::AddSubrecord:
    case PageMember::UpdateSupportFiles:
    case PageMember::Dump:
    case PageMember::CopyCutDelete:
    case PageMember::Paste:
    case PageMember::ClearClipboard:
    case PageMember::MarkAll:
    case PageMember::ShowMarked:
    case PageMember::UnMark:
        return true;
    default:
        return false;
    }
}

void frmLowLevelEdit::EnableEditingButtons()
{
    navigation_->EnableEditingButtons();
}

void frmLowLevelEdit::HoldNavigation(bool held)
{
    NavigationLocked = held;
    if (!held) {
        Tree1_->setEnabled(true);
        return;
    }
    if (const RecordTreeModel::Node* node = SelectedNode()) {
        const QModelIndex index = model_->IndexOf(node);
        LastSelectedNode = { QPersistentModelIndex(index), node->Data.Key, true };
    }
}

bool frmLowLevelEdit::GotoRecord(const std::string& CatKey, const std::string& RecordKey,
    const std::string& FileKey, const std::string& SubRecordKey, bool AddToHistory, bool ForceNewNavigate,
    bool NoTreeFocus)
{
    return navigation_->GotoRecord(
        CatKey, RecordKey, FileKey, SubRecordKey, AddToHistory, ForceNewNavigate, NoTreeFocus);
}

void frmLowLevelEdit::GetSelection()
{
    navigation_->GetSelection();
}

void frmLowLevelEdit::SetNavButtons()
{
    navigation_->SetNavButtons();
}

std::int32_t frmLowLevelEdit::HistoryPosition() const
{
    // Removing entries leaves the position where it was; it counts as the last entry then.
    return std::min(NavHistory->CurrentItemIndex(), NavHistory->Count());
}

std::int32_t frmLowLevelEdit::HistoryCount() const
{
    return NavHistory->Count();
}

void frmLowLevelEdit::SetEditPicture(const QPixmap& picture)
{
    editPicture_ = picture;
    picEdit_->update();
}

// ---- the category tree --------------------------------------------------------------------------------

void frmLowLevelEdit::BuildTree()
{
    Tree1_->hide();
    host_->SetPageTabsEnabled(false);
    TreeBuilding = true;
    const AtScopeEnd finish([this] {
        host_->SetPageTabsEnabled(true);
        Tree1_->show();
        TreeBuilding = false;
    });
    // The tree's own signals stay quiet: a rebuild made by code is no click, expansion or check.
    const QSignalBlocker quiet(Tree1_);

    ReportTreeUnload(model_->NodeCount(), host_->Progress());
    if (!CurrentFile) {
        model_->Clear();
        return;
    }

    std::vector<RecordTreeModel::NodeData> roots;
    for (CategoryNode& category :
        BuildCategoryNodes(*CurrentFile, state_.FormatTemplate.get(), state_.Options.ViewRecordTypes)) {
        RecordTreeModel::NodeData node;
        node.Key = std::move(category.Key);
        node.Text = std::move(category.Text);
        node.Image = std::move(category.Image);
        node.ForeColor = category.HasRecords ? QColor(Qt::black) : EmptyCategoryColour;
        node.Checked = category.Checked;
        roots.push_back(std::move(node));
    }
    model_->ReplaceRoots(std::move(roots), true);
}

// ---- layout -------------------------------------------------------------------------------------------

int frmLowLevelEdit::ClientWidth() const
{
    return width() * TwipsPerPixel;
}

int frmLowLevelEdit::ClientHeight() const
{
    return height() * TwipsPerPixel;
}

void frmLowLevelEdit::Place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(Twips(left), Twips(top), std::max(Twips(width), 0), std::max(Twips(height), 0));
}

void frmLowLevelEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmLowLevelEdit::Form_Resize()
{
    if (ClientWidth() <= 30 || ClientHeight() <= 590 || window()->isMinimized())
        return;
    ResizeTreePane();
    ResizeEditPane();
    Place(DragImage_, splitterLeft_, 0, SplitterWidth, ClientHeight());
}

void frmLowLevelEdit::ResizeTreePane()
{
    constexpr int treeLeft = 15;
    constexpr int treeTop = 15;
    const int treeWidth = splitterLeft_;
    const int treeHeight = ClientHeight() - 15;
    Place(Tree1_, treeLeft, treeTop, treeWidth, treeHeight);
    Place(lblTreeBack_, treeLeft, treeTop, treeWidth, treeHeight);
    Place(lblPleaseWait_, treeLeft + 30, treeTop + 30, std::min(PleaseWaitWidth, treeWidth - 60),
        std::min(PleaseWaitHeight, treeHeight - 30));
}

void frmLowLevelEdit::ResizeEditPane()
{
    // The pane reaches from the splitter's right edge to 30 twips before the right edge, from 30 twips
    // below the top to 15 twips above the bottom; the form lays itself out inside.
    const int left = splitterLeft_ + SplitterWidth;
    Place(picEdit_, left, 30, ClientWidth() - 30 - left, ClientHeight() - 15 - 30);
    form_->ResizeEditPane();
}

void frmLowLevelEdit::SplitterDragOver(const QWidget* Source, double X)
{
    if (!Source || Source->objectName() != QLatin1String("DragImage") || X <= MinimumSplitterLeft)
        return;
    splitterLeft_ = static_cast<int>(X);
    Place(DragImage_, splitterLeft_, 0, SplitterWidth, ClientHeight());
    ResizeTreePane();
    ResizeEditPane();
}

// ---- events -------------------------------------------------------------------------------------------

bool frmLowLevelEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != DragImage_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        Form_KeyDown(key);
        bool consumed = false;
        if (watched == Tree1_)
            RunHandler([&] { consumed = Tree1_KeyDown(key); });
        if (consumed)
            return true;
    } else if (watched == picEdit_ && event->type() == QEvent::Paint) {
        QPainter painter(picEdit_);
        // The background picture stands at the pane's top left, unscaled, behind the form's controls.
        if (!editPicture_.isNull())
            painter.drawPixmap(0, 0, editPicture_);
        if (picEdit_->hasFocus()) {
            // Drawn inside the pane's free border, which the form never covers.
            const int half = FocusFrameWidth / 2;
            painter.setPen(QPen(picEdit_->palette().color(QPalette::Highlight), FocusFrameWidth));
            painter.drawRect(picEdit_->rect().adjusted(half, half, -half - 1, -half - 1));
        }
    } else if (watched == picEdit_
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        picEdit_->update();
    } else if (watched == DragImage_ && event->type() == QEvent::Paint) {
        // The grip the style gives a splitter's handle, so that the border between the panes shows it
        // moves.
        QPainter painter(DragImage_);
        QStyleOption grip;
        grip.initFrom(DragImage_);
        grip.state |= QStyle::State_Horizontal;
        DragImage_->style()->drawControl(QStyle::CE_Splitter, &grip, &painter, DragImage_);
    } else if (watched == DragImage_ && event->type() == QEvent::MouseButtonPress) {
        // Taken, so the moves that follow come to the splitter while the button is held.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (watched == DragImage_ && event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            const QPoint inWindow = DragImage_->mapTo(this, mouse->position().toPoint());
            SplitterDragOver(DragImage_, inWindow.x() * TwipsPerPixel);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmLowLevelEdit::Form_KeyDown(int keyCode)
{
    if (keyCode == Qt::Key_Escape && BuildingNodes)
        BuildingNodes = false;
}

} // namespace sorlent
