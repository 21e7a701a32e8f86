/*
 * Builds the subrecord-type picker for one record of an open file. ShowInsertSubrecord stores the
 * file and record keys in ApplicationState before it constructs the dialog, because the
 * constructor reads them: it takes the parent record type from DlgRecordKey and looks the record
 * up in DlgFileKey to show its ID in the parent frame. The list holds the subrecord types the
 * template offers for that record type, all with one shared picture. OK or Chosen writes the
 * selection to DlgSubrecordKey, which the entry point clears beforehand and reads back after exec.
 */
#include "controls/frmInsertSubrecord.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/PictureKeys.h"
#include "app/RecordTypeIcons.h"
#include "controls/InsertChoices.h"
#include "controls/RecordDialogParts.h"
#include "engine/esfile.h"
#include "workspace/ShellWorkspace.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorlent {

frmInsertSubrecord::frmInsertSubrecord(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
    , ParentRecordType(state.DlgRecordKey.substr(0, 4))
{
    setObjectName(QStringLiteral("frmInsertSubrecord"));
    setWindowTitle(QStringLiteral("Insert New Subrecord into Record"));

    // The file and record are looked up here, in the constructor, so an unknown key fails before
    // the window is shown.
    const auto file = state_.Files->Item(state_.DlgFileKey);
    Frame1 = MakeParentRecordFrame(
        this, "lblRecordType", ParentRecordType, file->RecordView(state_.DlgRecordKey).ID);

    Frame2 = new QGroupBox(QStringLiteral("Select a Subrecord Type to Insert"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    lstSubrecord = new TypeChoiceList("lstSubrecord", Frame2);
    lstSubrecord->setAccessibleName(Frame2->title());
    (new QVBoxLayout(Frame2))->addWidget(lstSubrecord);

    const OkCancelRow buttons = MakeOkCancelRow(*this);
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    layout->addLayout(buttons.Row);
    resize(420, 380);

    connect(cmdOK, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });
    connect(lstSubrecord, &TypeChoiceList::Chosen, this, [this] { RunHandler([this] { cmdOK_Click(); }); });

    FillSubrecordTypes();
    lstSubrecord->setFocus();
}

void frmInsertSubrecord::FillSubrecordTypes()
{
    // One picture for every entry: the lambda below ignores the type it is given.
    const QIcon picture = RecordTypeIcons::Shared().Icon(SubRecordImage);
    lstSubrecord->Fill(state_.FormatTemplate ? OfferedSubrecordTypes(*state_.FormatTemplate, ParentRecordType)
                                             : std::vector<std::string> {},
        [&picture](const std::string&) { return picture; });
}

void frmInsertSubrecord::cmdOK_Click()
{
    const auto type = lstSubrecord->SelectedType();
    if (!type)
        return;
    state_.DlgSubrecordKey = *type;
    accept();
}

std::optional<std::string> ShowInsertSubrecord(
    ApplicationState& state, const std::string& FileKey, const std::string& RecordKey, QWidget* owner)
{
    // These must be set before the dialog is constructed, since its constructor reads them.
    state.DlgFileKey = FileKey;
    state.DlgRecordKey = RecordKey;
    // Cleared so that leaving without OK yields nothing rather than a type from an earlier dialog.
    state.DlgSubrecordKey.clear();
    frmInsertSubrecord dialog(state, owner);
    dialog.exec();
    if (state.DlgSubrecordKey.empty())
        return std::nullopt;
    return state.DlgSubrecordKey;
}

} // namespace sorlent
