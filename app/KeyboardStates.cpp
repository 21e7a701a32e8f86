#include "app/KeyboardStates.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace sorlent {

namespace {

std::function<KeyboardLocks()>& LockReader()
{
    static std::function<KeyboardLocks()> reader;
    return reader;
}

bool SameLocks(const KeyboardLocks& a, const KeyboardLocks& b)
{
    return a.NumLock == b.NumLock && a.CapsLock == b.CapsLock && a.ScrollLock == b.ScrollLock;
}

bool IsLockKey(int key)
{
    return key == Qt::Key_NumLock || key == Qt::Key_CapsLock || key == Qt::Key_ScrollLock;
}

} // namespace

KeyboardStates& KeyboardStates::Instance()
{
    static QPointer<KeyboardStates> instance;
    if (!instance)
        instance = new KeyboardStates(QCoreApplication::instance());
    return *instance;
}

void KeyboardStates::SetLockReader(std::function<KeyboardLocks()> reader)
{
    LockReader() = std::move(reader);
}

KeyboardStates::KeyboardStates(QObject* parent)
    : QObject(parent)
{
    locks_ = LockReader() ? LockReader()() : ReadKeyboardLocks();
    if (parent)
        parent->installEventFilter(this);
}

void KeyboardStates::ReadLocks()
{
    const auto locks = LockReader() ? LockReader()() : ReadKeyboardLocks();
    if (SameLocks(locks, locks_))
        return;
    locks_ = locks;
    emit Changed();
}

bool KeyboardStates::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::ApplicationStateChange) {
        ReadLocks();
        return false;
    }
    // A key reaches a top-level window once and then travels to the focus widget and its parents; only the
    // window's copy is counted. A press is first offered as a shortcut check, then (unless a shortcut took
    // it) as a key press: the two are one press.
    if (!watched->isWindowType()
        || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert && !key->isAutoRepeat() && type != QEvent::KeyRelease) {
        const bool samePress = type == QEvent::KeyPress && insertPressCounted_;
        insertPressCounted_ = type == QEvent::ShortcutOverride;
        if (!samePress) {
            insertOn_ = !insertOn_;
            emit Changed();
        }
    } else if (type != QEvent::KeyRelease) {
        insertPressCounted_ = false;
    }
    if (IsLockKey(key->key()))
        ReadLocks();
    return false;
}

} // namespace sorlent
