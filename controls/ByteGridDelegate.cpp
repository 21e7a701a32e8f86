/*
 * Makes line editors for the byte grid's cells that commit themselves once they are full: three
 * digits in a byte cell, or one character in the other cells. When an editor is full, the delegate
 * commits it and closes it, and it asks to move to the next cell only when the model accepted the
 * value.
 */
#include "controls/ByteGridDelegate.h"

#include "controls/ByteGridGeometry.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace sorlent {

namespace {

constexpr int DecimalDigits = 3;

} // namespace

QWidget* ByteGridDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
    const bool byteCell = ByteGridGeometry::SideOf(index.column()) == ByteGridGeometry::Side::Byte;
    int full = 1;
    if (byteCell) {
        full = DecimalDigits;
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), editor));
    }
    editor->setMaxLength(full);
    // createEditor is const, but the lambda must call the non-const CommitFull.
    auto* self = const_cast<ByteGridDelegate*>(this);
    // textEdited fires only for typing, not for setText.
    connect(editor, &QLineEdit::textEdited, self, [self, editor, full](const QString& text) {
        if (text.size() >= full)
            self->CommitFull(editor);
    });
    return editor;
}

void ByteGridDelegate::CommitFull(QWidget* editor)
{
    // The flag is reset first so that a commit which setModelData skips counts as not stored. It
    // is read before closeEditor, so the advance follows this commit alone.
    lastCommitStored_ = false;
    emit commitData(editor);
    const bool stored = lastCommitStored_;
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (stored)
        emit AdvanceRequested();
}

void ByteGridDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    // An editor whose text was not changed stores nothing, so the cell is left as it is.
    if (lineEdit == nullptr || !lineEdit->isModified())
        return;
    // The modified flag is cleared so that a later commit of the same editor writes nothing again.
    lineEdit->setModified(false);
    lastCommitStored_ = model->setData(index, lineEdit->text(), Qt::EditRole);
}

} // namespace sorlent
