/*
 * Builds the record-type picker and its modal entry point, which report the choice through
 * ApplicationState::DlgRecordKey. The constructor lays out a label, a TypeChoiceList and an
 * OK/Cancel row, sends both OK and the list's Chosen signal to cmdOK_Click, then fills the list
 * from the format template. ShowInsertRecord clears DlgRecordKey, runs the dialog and reads the
 * field back, so an empty key after exec means no type was chosen.
 */
#include "controls/frmInsertRecord.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/RecordTypeIcons.h"
#include "controls/InsertChoices.h"
#include "controls/RecordDialogParts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorlent {

frmInsertRecord::frmInsertRecord(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
{
    setObjectName(QStringLiteral("frmInsertRecord"));
    setWindowTitle(QStringLiteral("Insert New Record"));

    Label1 = new QLabel(QStringLiteral("Select a record type:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lstRecord = new TypeChoiceList("lstRecord", this);
    Label1->setBuddy(lstRecord);
    const OkCancelRow buttons = MakeOkCancelRow(*this);
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lstRecord, 1);
    layout->addLayout(buttons.Row);
    resize(460, 380);

    connect(cmdOK, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });
    // Chosen takes the same path as OK, so a double click also stores the type and accepts.
    connect(lstRecord, &TypeChoiceList::Chosen, this, [this] { RunHandler([this] { cmdOK_Click(); }); });

    FillRecordTypes();
    lstRecord->setFocus();
}

void frmInsertRecord::FillRecordTypes()
{
    const RecordTypeIcons& icons = RecordTypeIcons::Shared();
    // Without a format template the list gets no types, so nothing can be selected and OK does
    // nothing.
    lstRecord->Fill(
        state_.FormatTemplate ? OfferedRecordTypes(*state_.FormatTemplate) : std::vector<std::string> {},
        [&icons](const std::string& type) { return icons.Icon(type); });
}

void frmInsertRecord::cmdOK_Click()
{
    const auto type = lstRecord->SelectedType();
    // With no selection the dialog stays open.
    if (!type)
        return;
    state_.DlgRecordKey = *type;
    accept();
}

std::optional<std::string> ShowInsertRecord(ApplicationState& state, QWidget* owner)
{
    // Cleared first because only cmdOK_Click writes the field; otherwise a key left from earlier
    // would read as a choice after Cancel.
    state.DlgRecordKey.clear();
    frmInsertRecord dialog(state, owner);
    dialog.exec();
    if (state.DlgRecordKey.empty())
        return std::nullopt;
    return state.DlgRecordKey;
}

} // namespace sorlent
