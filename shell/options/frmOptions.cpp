/*
 * Builds the Options dialog from helpers that wrap explanatory text and controls into captioned
 * frames and tabs, then fills every control from state_.Options in Form_Load. Hot tracking, the
 * record-type view, and the picture's Browse and Delete buttons write state_.Options at once. The
 * other options are copied back only in cmdOK_Click, which then saves the settings and reports a
 * failed write. Unchecking safe editing asks first and checks the box again when the answer is No.
 * Paths pass between std::string and QString through the local 8-bit file-name encoding.
 */
#include "shell/options/frmOptions.h"

#include "app/ApplicationState.h"
#include "config/Settings.h"
#include "platform/MessageBoxService.h"
#include "platform/ScopedFlag.h"
#include "shell/SafeEditingQuestion.h"
#include "shell/configeditor/RunNumberedHandler.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace sorlent {

namespace {

// The explanatory labels of the frames.
constexpr const char* DeletingText
    = "This option is provided so that you can prevent accidental deleting. Cut operations are "
      "reversible. Delete operations are not.";
constexpr const char* ConfirmationText
    = "These options determine whether the system will confirm that you wish to continue with an "
      "action. Not applicable if safe editing is enabled.";
constexpr const char* ClipboardModeText
    = "If this option is not selected, the system will add to existing clipboard contents when you cut "
      "or copy, instead of replacing them. This is useful you to build up a collection of entries on "
      "the clipboard then save it as a new file.";
constexpr const char* CutBehaviourText
    = "When you perform a cut operation with safe editing enabled, the system will offer to cut or "
      "delete descendant records that rely on the record(s) you are cutting. Checking this option "
      "ensures a cut option is suggested. Leaving it unchecked ensures a delete operation is suggested "
      "instead. Defaulting to delete (unchecked) produces substantially faster safe editing as each "
      "time a descendant record is mark for cutting all of its ancestor records are marked for copying, "
      "resulting in a longer scan time.";
constexpr const char* SafeEditingText
    = "This option ensures that the system checks for dependencies whenever you delete, cut or copy. It "
      "is highly recommended that you leave this checked as entries in Morrowind files often depend on "
      "other entries in order to be meaningful.";
constexpr const char* RecordCachingText
    = "The Sorlent Editor keeps records in the \"packed\" state in which they are found in the file, "
      "unpacking them only when you access them. If you tick this option, the Editor will leave records "
      "in an unpacked state when you are done accessing them. This means subsequent attempts to access "
      "them will be faster and will generally result in faster overall access in large files, but "
      "saving and shutting down the program will be slower.";
constexpr const char* RecordCachingNote
    = "Note: Leaving records unpacked consumes more memory than packing them after use. If you wish to "
      "perform very large tasks such as cutting all character classes from a file the size of "
      "Morrowind.esm with safe editing switched on, or if your PC has low memory (this program was "
      "tested with 512MB RAM), leaving records unpacked may cause worse rather than better performance.";
constexpr const char* HotTrackingText
    = "This option determines whether the Sorlent Editor uses a Web-Browser-style hand as a mouse "
      "pointer in tree views and underlines tree nodes when you hover over them, or the conventional "
      "arrow pointer without tracking.";
constexpr const char* ViewByRecordTypeText
    = "When this option is checked, record type labels in the tree view are preceded by the record type "
      "(e.g. \"ENCH Enchantments\" instead of \"Enchantments\") and sorted accordingly.";
constexpr const char* BackgroundImageText
    = "This option allows you to select an inspiring background image to show behind the controls on "
      "your main low level editing form.";

// QFile::decodeName is the inverse of the QFile::encodeName used when paths are stored, so
// non-ASCII names survive the round trip.
QString LocalPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

/// A captioned frame holding explanatory labels and then the given controls.
QGroupBox* Frame(
    const QString& caption, std::initializer_list<QString> texts, std::initializer_list<QWidget*> controls)
{
    // The frame has no parent yet; adding it to a tab's layout reparents it, so the dialog ends up
    // owning it.
    auto* frame = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(frame);
    for (const auto& text : texts) {
        auto* label = new QLabel(text, frame);
        label->setWordWrap(true);
        // Plain text stops Qt from guessing rich text from the explanatory strings.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    for (auto* control : controls)
        layout->addWidget(control);
    return frame;
}

QWidget* Tab(std::initializer_list<QGroupBox*> frames)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (auto* frame : frames)
        layout->addWidget(frame);
    // The final stretch keeps the frames at the top of the tab instead of spreading them over its
    // height.
    layout->addStretch(1);
    return page;
}

QCheckBox* CheckBox(const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

QPushButton* Button(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // With auto-default off, Enter in the path field goes to the one default button, OK, rather
    // than the nearest button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmOptions::frmOptions(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
{
    setObjectName("frmOptions");
    setWindowTitle("Options");

    chkEnableDelete = CheckBox("chkEnableDelete", "Enable Deleting");
    chkConfirmCut = CheckBox("chkConfirmCut", "Confirm Cut");
    chkConfirmDelete = CheckBox("chkConfirmDelete", "Confirm Delete");
    chkReplaceClipboard = CheckBox("chkReplaceClipboard", "Replace Clipboard Contents");
    chkSafeCutBehaviour = CheckBox("chkSafeCutBehaviour", "Cut Descendant Records (slow method)");
    chkSafeEditing = CheckBox("chkSafeEditing", "Enable Safe Editing");
    chkLeaveRecordsUnpacked = CheckBox("chkLeaveRecordsUnpacked", "Leave Records Unpacked");
    chkHotTracking = CheckBox("chkHotTracking", "Hot Tracking in Tree View");
    chkViewRecordType = CheckBox("chkViewRecordType", "View and Sort by Record Type");
    txtbgImage = new QLineEdit;
    txtbgImage->setObjectName("txtbgImage");
    cmdBrowse = Button("cmdBrowse", "...");
    cmdBrowse->setToolTip("Choose a picture");
    // Three caption widths keep the browse button narrow, so the path field takes the row's spare
    // width.
    cmdBrowse->setMaximumWidth(cmdBrowse->fontMetrics().horizontalAdvance("...") * 3);
    CommandButton1 = Button("CommandButton1", "Delete");
    auto* imageRow = new QWidget;
    auto* imageLayout = new QHBoxLayout(imageRow);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    imageLayout->addWidget(txtbgImage, 1);
    imageLayout->addWidget(cmdBrowse);
    imageLayout->addWidget(CommandButton1);

    tabOptions = new QTabWidget(this);
    tabOptions->setObjectName("tabOptions");
    tabOptions->addTab(Tab({ Frame("Deleting", { DeletingText }, { chkEnableDelete }),
                           Frame("Confirmation", { ConfirmationText }, { chkConfirmCut, chkConfirmDelete }),
                           Frame("Clipboard Mode", { ClipboardModeText }, { chkReplaceClipboard }) }),
        "Editing Options");
    tabOptions->addTab(Tab({ Frame("Cut Behaviour", { CutBehaviourText }, { chkSafeCutBehaviour }),
                           Frame("Safe Editing", { SafeEditingText }, { chkSafeEditing }) }),
        "Safe Editing Options");
    tabOptions->addTab(Tab({ Frame("Record Caching", { RecordCachingText, RecordCachingNote },
                           { chkLeaveRecordsUnpacked }) }),
        "Performance Options");
    tabOptions->addTab(Tab({ Frame("Hot Tracking", { HotTrackingText }, { chkHotTracking }),
                           Frame("View by Record Type", { ViewByRecordTypeText }, { chkViewRecordType }),
                           Frame("Background Image", { BackgroundImageText }, { imageRow }) }),
        "View Options");

    cmdOK = Button("cmdOK", "OK");
    cmdOK->setDefault(true);
    cmdCancel = Button("cmdCancel", "&Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabOptions, 1);
    layout->addLayout(buttons);
    resize(620, 500);

    cdlg = new QFileDialog(this);
    cdlg->setObjectName("cdlg");
    // With the non-native dialog, cmdBrowse_Click can collect the choice through the dialog's own
    // fileSelected signal.
    cdlg->setOption(QFileDialog::DontUseNativeDialog);
    cdlg->setAcceptMode(QFileDialog::AcceptOpen);
    cdlg->setFileMode(QFileDialog::ExistingFile);
    cdlg->setNameFilter("Image Files (*.bmp *.jpg *.jpeg *.gif)");

    // The controls are filled before any signal is connected, so none of the handlers below runs
    // for these initial values.
    Form_Load();

    connect(chkSafeEditing, &QCheckBox::toggled, this, &frmOptions::chkSafeEditing_Click);
    // These two options change as soon as the box is toggled, so they stay changed even if the
    // dialog is then cancelled.
    connect(chkHotTracking, &QCheckBox::toggled, this,
        [this](bool checked) { state_.Options.HotTracking = checked; });
    connect(chkViewRecordType, &QCheckBox::toggled, this,
        [this](bool checked) { state_.Options.ViewRecordTypes = checked; });
    connect(cmdBrowse, &QPushButton::clicked, this,
        [this] { RunNumberedHandler([this] { cmdBrowse_Click(); }); });
    connect(CommandButton1, &QPushButton::clicked, this, &frmOptions::CommandButton1_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] { RunNumberedHandler([this] { cmdOK_Click(); }); });
    // Cancel copies no checkbox back, so state_.Options keeps whatever the immediate handlers
    // above already set.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOptions::Form_Load()
{
    // ScopedFlag holds loading_ for this scope, so chkSafeEditing_Click ignores the programmatic
    // setChecked calls below.
    const ScopedFlag loading(loading_);
    const auto& options = state_.Options;
    chkConfirmCut->setChecked(options.ConfirmCut);
    chkConfirmDelete->setChecked(options.ConfirmDelete);
    chkEnableDelete->setChecked(options.EnableDelete);
    chkLeaveRecordsUnpacked->setChecked(options.LeaveRecordsUnpacked);
    chkReplaceClipboard->setChecked(options.ReplaceClipboard);
    chkSafeCutBehaviour->setChecked(options.SafeCutBehaviour);
    chkSafeEditing->setChecked(options.EnableSafeEdit);
    chkHotTracking->setChecked(options.HotTracking);
    chkViewRecordType->setChecked(options.ViewRecordTypes);
    txtbgImage->setText(LocalPath(options.BackGroundImage));
}

void frmOptions::chkSafeEditing_Click(bool checked)
{
    // Checking the box, or a change the dialog makes itself, needs no question; only turning safe
    // editing off is asked about.
    if (loading_ || checked)
        return;
    // Yes confirms turning it off, and the box stays unchecked.
    if (ShowMessage(SafeEditingOffQuestion(false), MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes)
        return;
    // On No the box is checked again; the toggled signal this raises re-enters the handler, which
    // returns because the box is checked.
    const ScopedFlag loading(loading_);
    chkSafeEditing->setChecked(true);
}

void frmOptions::cmdBrowse_Click()
{
    // The picker opens in the program folder with the current picture preselected.
    cdlg->setDirectory(LocalPath(state_.ProgramFolder.string()));
    cdlg->selectFile(LocalPath(state_.Options.BackGroundImage));
    QString chosen;
    // The choice is caught through a temporary connection that is removed right after exec, so
    // later uses of the shared cdlg never write into this call's finished local.
    const auto accepted
        = connect(cdlg, &QFileDialog::fileSelected, this, [&chosen](const QString& file) { chosen = file; });
    const auto result = cdlg->exec();
    disconnect(accepted);
    // Cancelling, or accepting without a file, keeps the current picture.
    if (result != QDialog::Accepted || chosen.isEmpty())
        return;
    // The picture changes in state_.Options at once, so it stays even if the dialog is then
    // cancelled.
    state_.Options.BackGroundImage = QFile::encodeName(chosen).toStdString();
    txtbgImage->setText(chosen);
}

void frmOptions::CommandButton1_Click()
{
    // Deleting the picture is likewise immediate and is not undone by Cancel.
    state_.Options.BackGroundImage.clear();
    txtbgImage->clear();
}

void frmOptions::cmdOK_Click()
{
    // Every option is copied from its control, including hot tracking and the record-type view,
    // which toggling had already set.
    auto& options = state_.Options;
    options.ConfirmCut = chkConfirmCut->isChecked();
    options.ConfirmDelete = chkConfirmDelete->isChecked();
    options.EnableDelete = chkEnableDelete->isChecked();
    options.LeaveRecordsUnpacked = chkLeaveRecordsUnpacked->isChecked();
    options.ReplaceClipboard = chkReplaceClipboard->isChecked();
    options.EnableSafeEdit = chkSafeEditing->isChecked();
    options.HotTracking = chkHotTracking->isChecked();
    options.ViewRecordTypes = chkViewRecordType->isChecked();
    options.SafeCutBehaviour = chkSafeCutBehaviour->isChecked();
    // The path field is taken as it reads now, so text typed into it replaces the path Browse
    // chose.
    options.BackGroundImage = QFile::encodeName(txtbgImage->text()).toStdString();
    // The options are in effect either way; a settings file that cannot be written must not pass as saved.
    if (const auto status = state_.SaveSettings(); status != 0) {
        // The message opens with the status number and a colon, then the description
        // SettingsSaveReport gives for that status, then the settings file's path.
        ShowMessage(std::to_string(status) + ":" + SettingsSaveReport(*state_.AppSettings, status).Description
                + "\n\nThe options apply until the editor closes, but they were not saved to "
                + state_.AppSettings->path() + ".",
            MsgButtons::OK, MsgIcon::Critical);
    }
    // accept runs even after a failed save, since state_.Options already holds the new values.
    accept();
}

// The dialog lives only for this modal exec, so each call builds it again and fills it from
// state.Options.
bool ShowOptionsDialog(ApplicationState& state, QWidget* owner)
{
    frmOptions dialog(state, owner);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace sorlent
