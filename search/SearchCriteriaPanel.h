#pragma once

#include <QWidget>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace sorlent {

class Config;
class TypeChooserBoxes;

/// The criteria of the two search dialogs: the search text `txtfind`, the record and subrecord type
/// choosers, and the options "Match Case", "Whole phrase" and "Find In Loaded Files", each with its label,
/// in tab order.
class SearchCriteriaPanel final : public QWidget
{
    Q_OBJECT

public:
    /// Empty criteria over the type lists of `formatTemplate` (none: empty lists), options unchecked.
    SearchCriteriaPanel(const Config* formatTemplate, QWidget* parent);

    /// At least one of the three texts holds more than blanks: there is something to search for.
    [[nodiscard]] bool HasCriteria() const;
    /// Enables or disables the text, the choosers and the options.
    void SetInputsEnabled(bool enabled);
    /// Normalises the choosers' texts, as leaving them does; a search runs it before it reads them.
    void NormaliseChoosers();

    /// The criteria as a search takes them: texts as windows-1252 bytes without trailing blanks.
    [[nodiscard]] std::string RecordType() const;
    [[nodiscard]] std::string SubRecordType() const;
    [[nodiscard]] std::string Text() const;
    [[nodiscard]] bool MatchCase() const;
    [[nodiscard]] bool WholePhrase() const;
    [[nodiscard]] bool FindInFiles() const;

    /// The first and the last control in tab order, for the dialog's own controls to follow.
    [[nodiscard]] QWidget* FirstInput() const;
    [[nodiscard]] QWidget* LastInput() const;

signals:
    /// The text or a chooser changed: the dialog checks its Find button.
    void Changed();

private:
    QLabel* Label3 = nullptr;
    QLineEdit* txtfind = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    TypeChooserBoxes* choosers_ = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QCheckBox* chkWholePhrase = nullptr;
    QCheckBox* chkFindInFiles = nullptr;
};

} // namespace sorlent
