/*
 * Implements the paste-merge options dialog, which reports its answer through
 * ApplicationState::PasteMergeChoice rather than through the dialog result. The constructor sets
 * that field to -1 before building anything. OK overwrites it with SameRecordType or
 * AllRecordTypes, depending on which radio button is checked, and any other way out leaves -1.
 * ShowMergeOptions runs the dialog modally and turns -1 into nothing and any other value into
 * PasteMergeTypes.
 */
#include "controls/frmMergeOptions.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "controls/RecordDialogParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sorlent {

namespace {

/// The value PasteMergeChoice holds while no merge was chosen.
constexpr std::int32_t NoMergeChoice = -1;

// Each entry becomes one word-wrapped label in the second group box, named Label1 to Label4 in
// this order.
const char* const Explanations[] = {
    "This operation will merge marked records (or all if none are marked) on the clipboard with the "
    "currently "
    "selected record by pasting all of their subrecords into the selected record.",
    "Required subrecords such as the subrecord containing the ID value of the record should generally only "
    "have one occurance in a record and these subrecord types will not be pasted.",
    "The primary purpose of this function is to paste subrecords that occur multiple times in a record from "
    "one record to another. For example, all of the items in a cell or cells can be moved to another cell in "
    "this manner, or all of the items in an NPC inventory to another NPC inventory.",
    "To move some, but not all, cell or inventory items, cut only the required subrecords to the clipboard "
    "before using paste merge. Note: One item is often represented by several subrecords. Subrecords that "
    "represent a single item in a cell, inventory or other context have the label \"Item Group\" in the "
    "editor, with a number denoting the group. They are also represented with alternating bands of light and "
    "dark background on the tree view.",
};

} // namespace

frmMergeOptions::frmMergeOptions(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
{
    setObjectName(QStringLiteral("frmMergeOptions"));
    setWindowTitle(QStringLiteral("Paste - Merge marked clipboard records into selected record"));
    // Set on every construction, so a dialog closed without OK gives -1 even when an earlier one
    // stored a choice.
    state_.PasteMergeChoice = NoMergeChoice;

    auto* choice = new QGroupBox(
        QStringLiteral("Select the clipboard records you wish to merge with the selected record"), this);
    choice->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(
        QStringLiteral("Marked records on the clipboard of the same type as the selected record."), choice);
    Option1->setObjectName(QStringLiteral("Option1"));
    // Both buttons share the group box as parent, so Qt keeps them mutually exclusive and exactly
    // one is always checked, starting with Option1.
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("All marked records on the clipboard"), choice);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* options = new QVBoxLayout(choice);
    options->addWidget(Option1);
    options->addWidget(Option2);

    auto* about = new QGroupBox(this);
    about->setObjectName(QStringLiteral("Frame2"));
    auto* paragraphs = new QVBoxLayout(about);
    int number = 1;
    for (const char* text : Explanations) {
        auto* label = new QLabel(QString::fromLatin1(text), about);
        // The post-increment numbers the labels from 1.
        label->setObjectName(QStringLiteral("Label%1").arg(number++));
        label->setWordWrap(true);
        paragraphs->addWidget(label);
    }

    const OkCancelRow buttons = MakeOkCancelRow(*this);
    cmdOK = buttons.cmdOK;
    // The OK text from the shared button row is replaced here.
    cmdOK->setText(QStringLiteral("OK "));
    cmdCancel = buttons.cmdCancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choice);
    layout->addWidget(about);
    layout->addLayout(buttons.Row);
    // A minimum width keeps the wrapped paragraphs from becoming a tall narrow column.
    setMinimumWidth(560);

    connect(cmdOK, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });
    Option1->setFocus();
}

void frmMergeOptions::cmdOK_Click()
{
    // Since exactly one button is checked, Option1 unchecked means Option2 is, which gives
    // AllRecordTypes.
    state_.PasteMergeChoice = Option1->isChecked() ? SameRecordType : AllRecordTypes;
    accept();
}

std::optional<PasteMergeTypes> ShowMergeOptions(ApplicationState& state, QWidget* owner)
{
    frmMergeOptions dialog(state, owner);
    dialog.exec();
    // -1 can only remain when cmdOK_Click never ran.
    if (state.PasteMergeChoice == NoMergeChoice)
        return std::nullopt;
    // The stored int is converted back to the enumeration that cmdOK_Click assigned.
    return static_cast<PasteMergeTypes>(state.PasteMergeChoice);
}

} // namespace sorlent
