/*
 * Installs a key filter on an item view. For chosen unmodified keys it hands the view's current
 * cell to a callback, and it swallows the key when the callback reports that it acted.
 */
#include "app/CellKeys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include <algorithm>

#include <vector>

namespace sorlent {

namespace {

class CellKeyFilter final : public QObject
{
public:
    CellKeyFilter(
        QAbstractItemView& view, std::initializer_list<int> keys, std::function<bool(const QModelIndex&)> act)
        : QObject(&view)
        , view_(view)
        , keys_(keys)
        , act_(std::move(act))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &view_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Masking out the keypad flag lets keypad Enter count as Enter. A key held with Shift,
        // Ctrl or Alt is left to the view.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier
            || std::find(keys_.begin(), keys_.end(), key->key()) == keys_.end())
            return false;
        const QModelIndex current = view_.currentIndex();
        if (!current.isValid())
            return false;
        // Only the first press of a held key acts; the repeats are swallowed with it.
        if (key->isAutoRepeat())
            return actedOnPress_;
        actedOnPress_ = act_(current);
        return actedOnPress_;
    }

private:
    QAbstractItemView& view_;
    std::vector<int> keys_;
    std::function<bool(const QModelIndex&)> act_;
    bool actedOnPress_ = false;
};

} // namespace

void ActOnCellKeys(
    QAbstractItemView& view, std::initializer_list<int> keys, std::function<bool(const QModelIndex&)> act)
{
    view.installEventFilter(new CellKeyFilter(view, keys, std::move(act)));
}

} // namespace sorlent
