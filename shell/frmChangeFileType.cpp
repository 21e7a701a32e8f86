/*
 * Shows a modal dialog with the file type of the open file named by DlgFileKey as one of four
 * option buttons and, on OK, writes a different chosen type into that file and marks it changed.
 * The constructor builds the controls and then calls Form_Load, which reads the file's type once
 * into loadedType_ and checks the matching option. cmdOK_Click compares the checked option with
 * that stored value. ShowChangeFileType stores the key in the application state before building
 * the dialog, because both Form_Load and cmdOK_Click look the file up through DlgFileKey.
 */
#include "shell/frmChangeFileType.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "engine/esfile.h"
#include "workspace/ShellWorkspace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sorlent {

namespace {

constexpr const char* ConversionWarning
    = "Warning: The effect of converting a master or plugin file to a save game (or vice-versa) are unknown "
      "at "
      "this point in time. While this option has been included to allow experimentation, it is known at "
      "present that a master or plugin will not function as a save game file because it lacks the following "
      "records/subrecords: TES3.GMDT, REFR, NPC_ Player, NPCC PlayerSaveGame, FMAP. Others may also be "
      "required.";

// Adds the button to the frame's layout, so the caller must give the frame a layout first or
// layout() has nothing to add to.
QRadioButton* Option(const char* name, const char* caption, QWidget* frame)
{
    auto* option = new QRadioButton(QString::fromLatin1(caption), frame);
    option->setObjectName(QString::fromLatin1(name));
    frame->layout()->addWidget(option);
    return option;
}

} // namespace

frmChangeFileType::frmChangeFileType(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
{
    setObjectName(QStringLiteral("frmChangeFileType"));
    setWindowTitle(QStringLiteral("Change File Type"));

    auto* warningFrame = new QGroupBox(this);
    warningFrame->setObjectName(QStringLiteral("Frame1"));
    auto* warning = new QLabel(QString::fromLatin1(ConversionWarning), warningFrame);
    warning->setObjectName(QStringLiteral("Label1"));
    warning->setWordWrap(true);
    (new QVBoxLayout(warningFrame))->addWidget(warning);

    auto* typeFrame = new QGroupBox(QStringLiteral("Select a file type for this file"), this);
    typeFrame->setObjectName(QStringLiteral("Frame2"));
    // The layout comes before the options because Option adds each button to it. Sharing typeFrame
    // as parent also makes the four radio buttons exclude one another.
    new QVBoxLayout(typeFrame);
    optMaster = Option("optMaster", "Master file", typeFrame);
    optPlugin = Option("optPlugin", "Plugin file", typeFrame);
    optSave = Option("optSave", "Saved game file", typeFrame);
    optUnknown = Option("optUnknown", "Indeterminate (header entry missing)", typeFrame);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warningFrame);
    layout->addWidget(typeFrame);
    layout->addLayout(buttons);
    resize(460, 320);

    // Only OK can change the file. Cancel goes straight to reject and never reaches cmdOK_Click.
    connect(cmdOK, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });
    // Escape rejects the dialog as Cancel does.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last, once every option exists, since it checks one of them and focuses it.
    Form_Load();
}

void frmChangeFileType::Form_Load()
{
    // Read once. cmdOK_Click compares against this value instead of reading the file again.
    loadedType_ = state_.Files->Item(state_.DlgFileKey)->FileType();
    // Any type other than the three known ones falls through the switch and shows as
    // "Indeterminate".
    QRadioButton* shown = optUnknown;
    switch (loadedType_) {
    case esfile::FileTypeMaster:
        shown = optMaster;
        break;
    case esfile::FileTypePlugin:
        shown = optPlugin;
        break;
    case esfile::FileTypeSavedGame:
        shown = optSave;
        break;
    default:
        break;
    }
    shown->setChecked(true);
    // The keyboard starts at the file's type: the arrow keys then move from it to the others.
    shown->setFocus();
}

void frmChangeFileType::cmdOK_Click()
{
    // Stays -1 when optUnknown is checked, and the test below then writes nothing.
    std::int32_t chosen = -1;
    if (optMaster->isChecked())
        chosen = esfile::FileTypeMaster;
    else if (optPlugin->isChecked())
        chosen = esfile::FileTypePlugin;
    else if (optSave->isChecked())
        chosen = esfile::FileTypeSavedGame;
    // Writing the type the file has would only drop other bits of its type byte.
    if (chosen >= 0 && chosen != loadedType_) {
        // Looks the file up again by DlgFileKey, so the key must still name the file that
        // Form_Load read. Example: loaded as plugin, Master chosen, so the types differ and Master
        // is written.
        const auto file = state_.Files->Item(state_.DlgFileKey);
        file->FileType(chosen);
        file->MarkChanged();
    }
    // Accepts both when a type was written and when nothing changed.
    accept();
}

void ShowChangeFileType(ApplicationState& state, const std::string& FileKey, QWidget* owner)
{
    // Set before construction because the constructor's Form_Load reads it. The dialog lives on
    // the stack and is destroyed when exec returns.
    state.DlgFileKey = FileKey;
    frmChangeFileType dialog(state, owner);
    dialog.exec();
}

} // namespace sorlent
