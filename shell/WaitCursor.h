#pragma once

#include <QApplication>

namespace sorlent {

/// Shows the wait cursor for its lifetime and restores the arrow cursor when it goes, however the scope
/// ends.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace sorlent
