/*
 * Builds small dialog pieces: labels and buttons made from Latin-1 text and given object names,
 * grid cells that can be selected but not edited, and two helpers that tie one widget's state to
 * another. ShowWhileHidden sets `under`'s visibility from `cover` once, then keeps it in step
 * through an event filter owned by `under`. DisabledWhile remembers the widget's own enabled
 * setting and puts it back when it is destroyed.
 */
#include "app/DialogParts.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QWidget>

namespace sorlent {

QLabel* Note(const char* name, const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QPushButton* Command(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QTableWidgetItem* ReadOnlyCell(const QString& text)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

namespace {

class CoverWatch final : public QObject
{
public:
    CoverWatch(QWidget& under, QWidget& cover)
        : QObject(&under)
        , under_(under)
    {
        cover.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent)
            under_.hide();
        else if (event->type() == QEvent::HideToParent)
            under_.show();
        // Returns false so the cover still gets its own show and hide events.
        return false;
    }

private:
    QWidget& under_;
};

} // namespace

void ShowWhileHidden(QWidget& under, QWidget& cover)
{
    new CoverWatch(under, cover);
    const QWidget* parent = cover.parentWidget();
    // isVisibleTo asks whether the cover would show if its parent showed, even while the parent
    // itself is not yet shown; without a parent, the cover's own hidden flag decides.
    under.setVisible(parent ? !cover.isVisibleTo(parent) : cover.isHidden());
}

DisabledWhile::DisabledWhile(QWidget& widget)
    : widget_(widget)
    // Its own setting, not what its parents make of it: a disabled parent must not leave it disabled.
    , wasEnabled_(!widget.testAttribute(Qt::WA_ForceDisabled))
{
    widget_.setEnabled(false);
}

DisabledWhile::~DisabledWhile()
{
    widget_.setEnabled(wasEnabled_);
}

} // namespace sorlent
