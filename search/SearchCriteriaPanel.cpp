/*
 * Builds the search-text and type-chooser panel that both search dialogs share, and hands the
 * search its criteria. The text box is created first and the chooser boxes next, so each label can
 * name its control as its buddy. The grid puts the labels in one column and the inputs in a
 * second, stretching column, with the options stacked below them. The panel forwards any change of
 * text or chooser as Changed. Its getters read the widgets directly, so a search normalises the
 * choosers before it reads them.
 */
#include "search/SearchCriteriaPanel.h"

#include "platform/qt/Windows1252.h"
#include "search/TypeChooserBoxes.h"
#include "search/TypeChoosers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sorlent {

namespace {

QLabel* MakeLabel(const char* name, const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

QCheckBox* MakeCheckBox(const char* name, const char* text, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

SearchCriteriaPanel::SearchCriteriaPanel(const Config* formatTemplate, QWidget* parent)
    : QWidget(parent)
{
    txtfind = new QLineEdit(this);
    txtfind->setObjectName(QStringLiteral("txtfind"));
    txtfind->setAccessibleName(QStringLiteral("Search Text"));
    choosers_ = new TypeChooserBoxes(formatTemplate, this);
    Label3 = MakeLabel("Label3", "Search Text", txtfind, this);
    Label2 = MakeLabel("Label2", "Record Type", choosers_->RecordTypeBox(), this);
    Label1 = MakeLabel("Label1", "Subrecord Type", choosers_->SubRecordTypeBox(), this);
    chkMatchCase = MakeCheckBox("chkMatchCase", "Match Case", this);
    chkWholePhrase = MakeCheckBox("chkWholePhrase", "Whole phrase", this);
    chkFindInFiles = MakeCheckBox("chkFindInFiles", "Find In Loaded Files", this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label3, 0, 0);
    layout->addWidget(txtfind, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(choosers_->RecordTypeBox(), 1, 1);
    layout->addWidget(Label1, 2, 0);
    layout->addWidget(choosers_->SubRecordTypeBox(), 2, 1);
    auto* options = new QVBoxLayout;
    options->addWidget(chkMatchCase);
    options->addWidget(chkWholePhrase);
    options->addWidget(chkFindInFiles);
    layout->addLayout(options, 3, 1);
    layout->setColumnStretch(1, 1);

    // This chain matches FirstInput and LastInput, so a dialog can continue the tab order after
    // chkFindInFiles. Focusing the panel itself lands in the search text.
    setTabOrder(txtfind, choosers_->RecordTypeBox());
    setTabOrder(choosers_->RecordTypeBox(), choosers_->SubRecordTypeBox());
    setTabOrder(choosers_->SubRecordTypeBox(), chkMatchCase);
    setTabOrder(chkMatchCase, chkWholePhrase);
    setTabOrder(chkWholePhrase, chkFindInFiles);
    setFocusProxy(txtfind);

    connect(txtfind, &QLineEdit::textChanged, this, &SearchCriteriaPanel::Changed);
    connect(choosers_, &TypeChooserBoxes::Changed, this, &SearchCriteriaPanel::Changed);
    // Load comes after the connection, so the Changed it emits once the lists are filled is
    // forwarded by the panel.
    choosers_->Load();
}

bool SearchCriteriaPanel::HasCriteria() const
{
    // Blanks here mean spaces only, so a field of spaces alone counts as empty; "   " in all three
    // fields gives false.
    return FindButtonEnabled(ToWindows1252(txtfind->text()),
        ToWindows1252(choosers_->RecordTypeBox()->currentText()),
        ToWindows1252(choosers_->SubRecordTypeBox()->currentText()));
}

void SearchCriteriaPanel::SetInputsEnabled(bool enabled)
{
    // The labels are left out and keep their state.
    for (QWidget* input : std::initializer_list<QWidget*> { txtfind, chkMatchCase, chkWholePhrase,
             chkFindInFiles, choosers_->SubRecordTypeBox(), choosers_->RecordTypeBox() })
        input->setEnabled(enabled);
}

void SearchCriteriaPanel::NormaliseChoosers()
{
    choosers_->Normalise();
}

std::string SearchCriteriaPanel::RecordType() const
{
    // Returns the box text as it stands; normalising shows in it only after NormaliseChoosers or
    // after the focus leaves the box.
    return choosers_->RecordType();
}

std::string SearchCriteriaPanel::SubRecordType() const
{
    return choosers_->SubRecordType();
}

std::string SearchCriteriaPanel::Text() const
{
    // Only trailing spaces are dropped and leading ones stay, so " fire " is searched as " fire".
    return std::string(WithoutTrailingBlanks(ToWindows1252(txtfind->text())));
}

bool SearchCriteriaPanel::MatchCase() const
{
    return chkMatchCase->isChecked();
}

bool SearchCriteriaPanel::WholePhrase() const
{
    return chkWholePhrase->isChecked();
}

bool SearchCriteriaPanel::FindInFiles() const
{
    return chkFindInFiles->isChecked();
}

QWidget* SearchCriteriaPanel::FirstInput() const
{
    return txtfind;
}

QWidget* SearchCriteriaPanel::LastInput() const
{
    return chkFindInFiles;
}

} // namespace sorlent
