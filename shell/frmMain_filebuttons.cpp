// frmMain: the file buttons, one per open file, and the switch between files.

#include "shell/frmMain.h"

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "app/HandlerGuard.h"
#include "app/ShellText.h"
#include "app/ThemeIcon.h"
#include "app/Twips.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "shell/FileButtonBar.h"
#include "shell/FileButtonCaption.h"
#include "workspace/ShellWorkspace.h"

#include <QToolButton>

namespace sorlent {

namespace {

/// Room added to the widest file button, per button, when testing whether the buttons fit.
constexpr int FileButtonGap = Twips(90);
/// The pictures of the file buttons, by the numbers the buttons carry.
enum FileImage
{
    OrdinaryFileImage = 1,
    ClipboardFileImage = 2,
    SupportFileImage = 3
};

QIcon FileIcon(int image)
{
    switch (image) {
    case ClipboardFileImage:
        return ThemeIcon("edit-paste", QStyle::SP_FileLinkIcon);
    case SupportFileImage:
        return ThemeIcon("document-properties", QStyle::SP_FileDialogInfoView);
    default:
        return ThemeIcon("text-x-generic", QStyle::SP_FileIcon);
    }
}

} // namespace

void frmMain::AddFileButton(std::int32_t position)
{
    const auto file = state_.Files->Item(position);
    const QString title = ShellText(file->FileTitle);
    const int image = file->IsSupport ? SupportFileImage
        : file->Clipboard             ? ClipboardFileImage
                                      : OrdinaryFileImage;
    const QString toolTip = file->IsSupport ? QStringLiteral("(Support file) ") + title : title;
    Toolbar1_->AddButton(FileButtonCaption(title), file->FileName, image, FileIcon(image), toolTip);
}

void frmMain::SelectFileButton(QToolButton* button)
{
    const std::string key = FileButtonBar::Key(button);
    const auto file = state_.Files->Item(key);
    Toolbar1_->Press(button);
    currentFileButton_ = button;
    setWindowTitle(FileCaption(file->FileTitle));
    state_.CurrentFileKey = key;
}

void frmMain::RefreshFileButtons(const std::string& KeyToSelect)
{
    Toolbar1_->SetWrap(false);
    const std::string pressedKey = FileButtonBar::Key(Toolbar1_->Pressed());
    Toolbar1_->RemoveAll();
    currentFileButton_ = nullptr;
    if (!state_.Files)
        return;

    // Clipboard files first, then support files, then all others, each in the workspace's order.
    const auto count = state_.Files->Count();
    for (int pass = 0; pass < 3; ++pass) {
        for (std::int32_t position = 1; position <= count; ++position) {
            const auto file = state_.Files->Item(position);
            const int kind = file->Clipboard ? 0 : file->IsSupport ? 1 : 2;
            if (kind == pass)
                AddFileButton(position);
        }
    }

    const int characterWidth = Toolbar1_->fontMetrics().horizontalAdvance(QLatin1Char('O'));
    if (const auto length
        = FittedCaptionLength(Toolbar1_->ButtonWidth(), FileButtonGap, count, width(), characterWidth)) {
        for (QToolButton* button : Toolbar1_->Buttons()) {
            const auto file = state_.Files->Item(FileButtonBar::Key(button));
            FileButtonBar::SetCaption(button, FitCaption(ShellText(file->FileTitle), *length));
        }
    }

    const std::string& select = KeyToSelect.empty() ? pressedKey : KeyToSelect;
    if (!select.empty()) {
        QToolButton* button = Toolbar1_->Find(select);
        if (!button) {
            for (QToolButton* each : Toolbar1_->Buttons()) {
                if (EqualsNoCase(FileButtonBar::Key(each), select))
                    button = each;
            }
        }
        if (!button)
            RaiseKeyNotFound(select);
        SelectFileButton(button);
    }

    if (Toolbar1_->LastButtonLeft() > width())
        Toolbar1_->SetWrap(true);

    SetStatusText();
    if (page_)
        page_->update();
}

void frmMain::Toolbar1_ButtonClick(QToolButton* button)
{
    if (!button)
        return;
    if (state_.PageBusy() || progressBusy_) {
        Toolbar1_->Press(currentFileButton_);
        return;
    }

    // The form's pending edits belong to the file shown: they are committed while it is still the current
    // file, so that a changed ID is carried into the references of that file and not looked for in the
    // other one.
    if (state_.CurrentEditorForm) {
        // A save that fails leaves the shown file's button pressed.
        const AtScopeFailure pressBack(
            [this] { IgnoringFailure([this] { Toolbar1_->Press(currentFileButton_); }); });
        state_.CurrentEditorForm->Save();
    }

    // Failures from here on are passed over: a file the page cannot show leaves the shown file current.
    Toolbar1_->setEnabled(false);
    const std::string key = FileButtonBar::Key(button);
    bool shown = false;
    IgnoringFailure([&] {
        state_.CurrentFileKey = key;
        shown = state_.CurrentEditorForm && state_.CurrentEditorForm->Showfile();
    });
    if (shown) {
        currentFileButton_ = button;
        IgnoringFailure([&] { setWindowTitle(FileCaption(state_.Files->Item(key)->FileTitle)); });
    } else if (currentFileButton_) {
        state_.CurrentFileKey = FileButtonBar::Key(currentFileButton_);
    }
    Toolbar1_->Press(currentFileButton_);
    IgnoringFailure([this] { SetStatusText(); });
    Toolbar1_->setEnabled(true);
}

void frmMain::ClickFileButton(const std::string& Key)
{
    if (QToolButton* button = Toolbar1_->Find(Key))
        Toolbar1_ButtonClick(button);
}

} // namespace sorlent
