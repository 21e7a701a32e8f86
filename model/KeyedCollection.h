#pragma once

#include "model/TextCompare.h"
#include "model/esError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorlent {

/// What Add does when the key is already held.
enum class OnDuplicate
{
    Fail, ///< raise the duplicate-key error
    ReturnNull, ///< return no element and raise nothing
    RecordError, ///< return no element and set Errors and ErrorDesc
};

/// What Item does when no element is held under the key or at the position.
enum class OnMissing
{
    Fail, ///< raise the not-found error
    ReturnNull, ///< return no element and raise nothing
};

/// An ordered collection of shared elements, each stored under a text key.
///
/// Keys compare without regard to ASCII case, order is the order of insertion, positions are 1-based and
/// close up after a removal. The collection holds references: an element taken out and changed is changed
/// inside the collection. The element type must have a public `std::string Key`.
template <class T, OnDuplicate Duplicate = OnDuplicate::Fail, OnMissing Missing = OnMissing::Fail>
class KeyedCollection
{
public:
    using Element = T;
    using Pointer = std::shared_ptr<T>;
    using const_iterator = typename std::vector<Pointer>::const_iterator;

    KeyedCollection() = default;
    // A collection is shared through its pointer; copying one would silently split the shared state.
    KeyedCollection(const KeyedCollection&) = delete;
    KeyedCollection& operator=(const KeyedCollection&) = delete;
    virtual ~KeyedCollection() = default;

    /// Creates an element with its Key set to `Key` and appends it.
    Pointer Add(std::string_view Key)
    {
        auto element = std::make_shared<T>();
        element->Key = std::string(Key);
        return Insert(std::move(element));
    }

    /// Appends an existing element under its own Key.
    Pointer Insert(Pointer element)
    {
        if (byKey_.contains(std::string_view(element->Key))) {
            if constexpr (Duplicate == OnDuplicate::Fail) {
                RaiseDuplicateKey(element->Key);
            } else if constexpr (Duplicate == OnDuplicate::RecordError) {
                Errors = true;
                ErrorDesc = describeDuplicate_ ? describeDuplicate_(element->Key) : std::string();
            }
            return nullptr;
        }
        byKey_.emplace(element->Key, element);
        ordered_.push_back(element);
        return ordered_.back();
    }

    /// The element under `vntIndexKey`.
    [[nodiscard]] Pointer Item(std::string_view vntIndexKey) const
    {
        if (auto found = byKey_.find(vntIndexKey); found != byKey_.end())
            return found->second;
        if constexpr (Missing == OnMissing::Fail)
            RaiseKeyNotFound(vntIndexKey);
        return nullptr;
    }

    /// The element at the 1-based position `vntIndexKey`.
    [[nodiscard]] Pointer Item(std::int64_t vntIndexKey) const
    {
        if (vntIndexKey >= 1 && vntIndexKey <= Count())
            return ordered_[static_cast<std::size_t>(vntIndexKey - 1)];
        if constexpr (Missing == OnMissing::Fail)
            RaisePositionOutOfRange(vntIndexKey, Count());
        return nullptr;
    }

    [[nodiscard]] std::int32_t Count() const noexcept { return static_cast<std::int32_t>(ordered_.size()); }

    [[nodiscard]] bool Exists(std::string_view Key) const { return byKey_.contains(Key); }
    [[nodiscard]] bool Exists(std::int64_t position) const noexcept
    {
        return position >= 1 && position <= Count();
    }

    void Remove(std::string_view vntIndexKey)
    {
        auto found = byKey_.find(vntIndexKey);
        if (found == byKey_.end())
            RaiseKeyNotFound(vntIndexKey);
        EraseFromOrder(found->second.get());
        byKey_.erase(found);
    }

    void Remove(std::int64_t vntIndexKey)
    {
        if (!Exists(vntIndexKey))
            RaisePositionOutOfRange(vntIndexKey, Count());
        auto position = ordered_.begin() + (vntIndexKey - 1);
        byKey_.erase(byKey_.find(std::string_view((*position)->Key)));
        ordered_.erase(position);
    }

    /// Removes every element for which `doomed` returns true, in one pass, keeping the order of the others;
    /// returns how many went. Removing many elements one by one would move the later ones once per
    /// removal. `doomed` must not change the collection.
    template <class Predicate> std::int32_t RemoveWhere(Predicate doomed)
    {
        const auto before = ordered_.size();
        std::erase_if(ordered_, [&](const Pointer& held) {
            if (!doomed(static_cast<const T&>(*held)))
                return false;
            if (const auto found = byKey_.find(std::string_view(held->Key)); found != byKey_.end())
                byKey_.erase(found);
            return true;
        });
        return static_cast<std::int32_t>(before - ordered_.size());
    }

    void clear() noexcept
    {
        byKey_.clear();
        ordered_.clear();
    }

    [[nodiscard]] const_iterator begin() const noexcept { return ordered_.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return ordered_.end(); }

    /// For OnDuplicate::RecordError: set by a failed Add until someone clears it.
    bool Errors = false;
    /// For OnDuplicate::RecordError: the text of the last failed Add.
    std::string ErrorDesc;

protected:
    /// For OnDuplicate::RecordError: how a refused key is described in ErrorDesc.
    void SetDuplicateDescription(std::function<std::string(std::string_view)> describe)
    {
        describeDuplicate_ = std::move(describe);
    }

private:
    void EraseFromOrder(const T* element)
    {
        std::erase_if(ordered_, [element](const Pointer& held) { return held.get() == element; });
    }

    std::unordered_map<std::string, Pointer, NoCaseHash, NoCaseEqual> byKey_;
    std::vector<Pointer> ordered_;
    std::function<std::string(std::string_view)> describeDuplicate_;
};

} // namespace sorlent
