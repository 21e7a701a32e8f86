#pragma once

#include <QStyledItemDelegate>

namespace sorlent {

/// The byte grid's cell editors: up to three digits in a byte cell, one character in a character cell.
/// A byte cell commits by itself once three digits are typed, a character cell once a character is
/// typed; a stored byte typed that way asks to move on to the next byte. An editor whose text was not
/// touched commits nothing, so that leaving a cell never reports a change that was not made.
class ByteGridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    [[nodiscard]] QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    /// A full entry was stored: the cursor moves on to the next byte of the same side.
    void AdvanceRequested();

private:
    /// Commits a full entry and closes the editor.
    void CommitFull(QWidget* editor);

    mutable bool lastCommitStored_ = false;
};

} // namespace sorlent
