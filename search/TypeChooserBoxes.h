#pragma once

#include "search/TypeChoosers.h"

#include <QObject>

#include <string>

class QComboBox;
class QWidget;

namespace sorlent {

class Config;

/// The two type choosers of a search dialog as editable combo boxes with pictures: `cmbRecordType` and
/// `cmbSubRecordType`. Their items come only from the chooser rules (Enter inserts nothing); a text is
/// normalised when the focus leaves its box, and leaving the record box refills the subrecord list.
class TypeChooserBoxes final : public QObject
{
    Q_OBJECT

public:
    /// The two boxes, children of `parent`, empty until Load. `formatTemplate` may be none.
    TypeChooserBoxes(const Config* formatTemplate, QWidget* parent);

    [[nodiscard]] QComboBox* RecordTypeBox() const noexcept { return cmbRecordType; }
    [[nodiscard]] QComboBox* SubRecordTypeBox() const noexcept { return cmbSubRecordType; }

    /// The dialog's load: every record type, then every subrecord type; no text, no selection.
    void Load();
    /// Normalises both boxes, the record box first, as leaving them does. A search runs it before it reads
    /// the texts, since pressing the default button with Enter moves no focus.
    void Normalise();

    /// The boxes' texts as the searches take them: windows-1252 bytes without trailing blanks.
    [[nodiscard]] std::string RecordType() const;
    [[nodiscard]] std::string SubRecordType() const;

    /// The chooser state the boxes show.
    [[nodiscard]] const TypeChoosers& Choosers() const noexcept { return choosers_; }

signals:
    /// A box's text changed or an item was picked: the dialog checks its Find button.
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NormaliseRecordBox();
    void NormaliseSubRecordBox();
    /// Reads the text and the selection the user left in `box` into `list`.
    static void Pull(const QComboBox& box, TypeChooserList& list);
    /// Shows `list` in `box`: its items with their pictures, its selection and its text.
    void Push(QComboBox& box, const TypeChooserList& list);

    TypeChoosers choosers_;
    QComboBox* cmbRecordType = nullptr;
    QComboBox* cmbSubRecordType = nullptr;
};

} // namespace sorlent
