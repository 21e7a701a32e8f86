#pragma once

#include "platform/qt/KeyboardLocks.h"

#include <QObject>

#include <functional>

namespace sorlent {

/// The keyboard states the status bars show: the lock keys as the display server reports them, and the
/// program's own insert state, which each press of the Insert key toggles. One per application: it
/// watches the key events that reach the program's windows and reads the locks again after a lock key and
/// whenever the program becomes active (a lock may have changed in another program meanwhile).
class KeyboardStates final : public QObject
{
    Q_OBJECT

public:
    /// The application's one instance, made on first use and owned by the application.
    [[nodiscard]] static KeyboardStates& Instance();
    /// Replaces the reader of the lock states; an empty one restores the display server's. For tests.
    static void SetLockReader(std::function<KeyboardLocks()> reader);

    [[nodiscard]] const KeyboardLocks& Locks() const noexcept { return locks_; }
    [[nodiscard]] bool InsertOn() const noexcept { return insertOn_; }

    /// Reads the lock states again; Changed follows when one differs.
    void ReadLocks();

signals:
    /// A lock or the insert state changed.
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardStates(QObject* parent);

    KeyboardLocks locks_;
    bool insertOn_ = false;
    /// The Insert press whose shortcut check was seen: its key press, when it follows, is the same press.
    bool insertPressCounted_ = false;
};

} // namespace sorlent
