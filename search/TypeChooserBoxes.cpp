/*
 * Shows a TypeChoosers state in two editable combo boxes and keeps the boxes and the state in
 * step. User edits stay in the boxes until the focus leaves one for another control or Normalise
 * runs. Then Pull copies the text and selection into the state, the state normalises itself, Push
 * rewrites the boxes with their signals blocked, and one Changed follows. Normalising the record
 * box also rebuilds the subrecord list, so both boxes are pulled and pushed.
 */
#include "search/TypeChooserBoxes.h"

#include "app/RecordTypeIcons.h"
#include "platform/qt/Windows1252.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace sorlent {

namespace {

QComboBox* MakeBox(const char* name, const char* accessibleName, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromLatin1(accessibleName));
    box->setEditable(true);
    // Items come only from the template and the normalising of typed text; and a typed text stays as typed
    // until it is normalised, so no completion fills it in.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(20);
    return box;
}

/// The focus leaves a box for another control of the dialog (not for its own drop-down list, and not
/// because another window became active).
bool LeavesForControl(const QEvent& event)
{
    if (event.type() != QEvent::FocusOut)
        return false;
    // The cast holds because a FocusOut event is a QFocusEvent.
    const auto reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

std::string BoxText(const QComboBox& box)
{
    return std::string(WithoutTrailingBlanks(ToWindows1252(box.currentText())));
}

} // namespace

TypeChooserBoxes::TypeChooserBoxes(const Config* formatTemplate, QWidget* parent)
    : QObject(parent)
    , choosers_(formatTemplate)
{
    // The boxes belong to the widget `parent`, not to this object.
    cmbRecordType = MakeBox("cmbRecordType", "Record Type", parent);
    cmbSubRecordType = MakeBox("cmbSubRecordType", "Subrecord Type", parent);
    for (auto* box : { cmbRecordType, cmbSubRecordType }) {
        box->installEventFilter(this);
        connect(box, &QComboBox::editTextChanged, this, &TypeChooserBoxes::Changed);
        connect(box, &QComboBox::activated, this, &TypeChooserBoxes::Changed);
    }
}

void TypeChooserBoxes::Load()
{
    choosers_.Load();
    Push(*cmbRecordType, choosers_.RecordTypes);
    Push(*cmbSubRecordType, choosers_.SubRecordTypes);
    emit Changed();
}

void TypeChooserBoxes::Normalise()
{
    NormaliseRecordBox();
    NormaliseSubRecordBox();
}

std::string TypeChooserBoxes::RecordType() const
{
    return BoxText(*cmbRecordType);
}

std::string TypeChooserBoxes::SubRecordType() const
{
    return BoxText(*cmbSubRecordType);
}

bool TypeChooserBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (LeavesForControl(*event)) {
        if (watched == cmbRecordType)
            NormaliseRecordBox();
        else if (watched == cmbSubRecordType)
            NormaliseSubRecordBox();
    }
    // The base filter returns false, so the focus event still reaches the box.
    return QObject::eventFilter(watched, event);
}

void TypeChooserBoxes::NormaliseRecordBox()
{
    // The subrecord box is pulled too, so the text typed there and its selection survive the
    // refill that NormaliseRecordType makes.
    Pull(*cmbRecordType, choosers_.RecordTypes);
    Pull(*cmbSubRecordType, choosers_.SubRecordTypes);
    choosers_.NormaliseRecordType();
    Push(*cmbRecordType, choosers_.RecordTypes);
    Push(*cmbSubRecordType, choosers_.SubRecordTypes);
    emit Changed();
}

void TypeChooserBoxes::NormaliseSubRecordBox()
{
    Pull(*cmbSubRecordType, choosers_.SubRecordTypes);
    choosers_.NormaliseSubRecordType();
    Push(*cmbSubRecordType, choosers_.SubRecordTypes);
    emit Changed();
}

void TypeChooserBoxes::Pull(const QComboBox& box, TypeChooserList& list)
{
    list.Text = ToWindows1252(box.currentText());
    const int index = box.currentIndex();
    list.Selected.reset();
    // An index of -1 (typed text, no item picked) or one past the list's items leaves no
    // selection.
    if (index >= 0 && static_cast<std::size_t>(index) < list.Items.size())
        list.Selected = static_cast<std::size_t>(index);
}

void TypeChooserBoxes::Push(QComboBox& box, const TypeChooserList& list)
{
    // Blocking the box's signals keeps clear, addItem and setEditText from each firing
    // editTextChanged; the caller emits a single Changed instead.
    const QSignalBlocker quiet(box);
    const auto& icons = RecordTypeIcons::Shared();
    box.clear();
    for (const auto& item : list.Items)
        box.addItem(icons.Icon(item.Picture), FromWindows1252(item.Text), FromWindows1252(item.Key));
    box.setCurrentIndex(list.Selected ? static_cast<int>(*list.Selected) : -1);
    // The edit text is set after the index, so the box shows the list's own text rather than the
    // selected item's text.
    box.setEditText(FromWindows1252(list.Text));
}

} // namespace sorlent
