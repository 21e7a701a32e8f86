#pragma once

#include <utility>

namespace sorlent {

/// Sets a flag (a busy or loading marker) for as long as it lives and gives it back the value it had
/// before, also when the scope ends by an exception.
class ScopedFlag
{
public:
    explicit ScopedFlag(bool& flag) noexcept
        : flag_(flag)
        , previous_(std::exchange(flag, true))
    { }
    ~ScopedFlag() { flag_ = previous_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool previous_;
};

} // namespace sorlent
