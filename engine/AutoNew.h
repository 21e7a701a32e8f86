#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace sorlent {

/// An object property that is "made when none": reading it while it holds nothing first creates an empty
/// T, as the property's Get does. It can be given another object (its Set) or
/// emptied with nullptr; the next read then creates a fresh one. Copies share the object held.
template <class T> class AutoNew
{
public:
    AutoNew() = default;
    AutoNew(std::nullptr_t) noexcept { }
    AutoNew(std::shared_ptr<T> object) noexcept
        : held_(std::move(object))
    { }

    AutoNew& operator=(std::shared_ptr<T> object) noexcept
    {
        held_ = std::move(object);
        return *this;
    }
    AutoNew& operator=(std::nullptr_t) noexcept
    {
        held_.reset();
        return *this;
    }

    /// The object held, created empty when none is held.
    [[nodiscard]] const std::shared_ptr<T>& Get() const
    {
        if (!held_)
            held_ = std::make_shared<T>();
        return held_;
    }
    T* operator->() const { return Get().get(); }
    T& operator*() const { return *Get(); }
    operator std::shared_ptr<T>() const { return Get(); }

    /// Whether an object is held, without creating one.
    [[nodiscard]] bool IsHeld() const noexcept { return held_ != nullptr; }

private:
    mutable std::shared_ptr<T> held_;
};

} // namespace sorlent
