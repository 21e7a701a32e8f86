#pragma once

#include "model/KeyPositions.h"
#include "model/TextCompare.h"
#include "model/esError.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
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

namespace detail {

/// What a collection keeps of a refused Add: nothing, except with OnDuplicate::RecordError.
template <OnDuplicate Duplicate> struct RefusedAdd
{ };

template <> struct RefusedAdd<OnDuplicate::RecordError>
{
    /// Set by a failed Add until someone clears it.
    bool Errors = false;
    /// The text of the last failed Add.
    std::string ErrorDesc;

protected:
    std::function<std::string(std::string_view)> describeDuplicate_;
};

} // namespace detail

/// An ordered collection of shared elements, each stored under a text key.
///
/// Keys compare without regard to ASCII case, order is the order of insertion, positions are 1-based and
/// close up after a removal. The collection holds references: an element taken out and changed is changed
/// inside the collection. The element type must have a public `std::string Key`, which must not change
/// while the collection holds the element: the look-up table is built from it.
///
/// An empty collection holds no memory besides itself (two pointers), so that the many small collections
/// of a large file (one list of children per record) cost little; a held element costs its pointer and,
/// in a collection of more than ScannedUpTo elements, about 12 bytes of look-up table. A smaller one
/// finds a key by comparing the keys in order, which for so few is as quick and needs no table. The table
/// is made by the first look-up by key that needs it, so that a large collection only ever read in order
/// (the subrecords of a record unpacked whole) never holds one.
template <class T, OnDuplicate Duplicate = OnDuplicate::Fail, OnMissing Missing = OnMissing::Fail>
class KeyedCollection : public detail::RefusedAdd<Duplicate>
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
        const auto hash = HashIfLarge(element->Key);
        if (Find(element->Key, hash) != 0) {
            if constexpr (Duplicate == OnDuplicate::Fail) {
                RaiseDuplicateKey(element->Key);
            } else if constexpr (Duplicate == OnDuplicate::RecordError) {
                this->Errors = true;
                this->ErrorDesc
                    = this->describeDuplicate_ ? this->describeDuplicate_(element->Key) : std::string();
            }
            return nullptr;
        }
        return Append(std::move(element), hash);
    }

    /// Appends an element whose key the caller knows this collection does not hold, without looking
    /// for it: for keys made unique by their making (a type followed by a number never handed out
    /// before). Appending a held key this way breaks the collection.
    Pointer InsertNew(Pointer element) { return Append(std::move(element), std::nullopt); }

    /// Exists and InsertNew for a key whose KeyPositions::Hash the caller has computed already, so that a
    /// key looked up in several collections is hashed once.
    [[nodiscard]] bool Exists(std::string_view Key, std::uint32_t hash) const { return Find(Key, hash) != 0; }
    Pointer InsertNew(Pointer element, std::uint32_t hash) { return Append(std::move(element), hash); }

    /// The element under `vntIndexKey`.
    [[nodiscard]] Pointer Item(std::string_view vntIndexKey) const
    {
        if (const auto position = Find(vntIndexKey))
            return held_->Ordered[position - 1];
        if constexpr (Missing == OnMissing::Fail)
            RaiseKeyNotFound(vntIndexKey);
        return nullptr;
    }

    /// The element at the 1-based position `vntIndexKey`.
    [[nodiscard]] Pointer Item(std::int64_t vntIndexKey) const
    {
        if (vntIndexKey >= 1 && vntIndexKey <= Count())
            return held_->Ordered[static_cast<std::size_t>(vntIndexKey - 1)];
        if constexpr (Missing == OnMissing::Fail)
            RaisePositionOutOfRange(vntIndexKey, Count());
        return nullptr;
    }

    [[nodiscard]] std::int32_t Count() const noexcept
    {
        return held_ ? static_cast<std::int32_t>(held_->Ordered.size()) : 0;
    }

    [[nodiscard]] bool Exists(std::string_view Key) const { return Find(Key) != 0; }
    [[nodiscard]] bool Exists(std::int64_t position) const noexcept
    {
        return position >= 1 && position <= Count();
    }

    void Remove(std::string_view vntIndexKey)
    {
        const auto position = Find(vntIndexKey);
        if (position == 0)
            RaiseKeyNotFound(vntIndexKey);
        RemoveAt(position);
    }

    void Remove(std::int64_t vntIndexKey)
    {
        if (!Exists(vntIndexKey))
            RaisePositionOutOfRange(vntIndexKey, Count());
        RemoveAt(static_cast<std::uint32_t>(vntIndexKey));
    }

    /// Removes every element for which `doomed` returns true and keeps the order of the others, in one
    /// pass over the elements and one over the look-up table; returns how many went. Removing many
    /// elements one by one would renumber the table once per removal. Every element is judged before any
    /// goes, so a `doomed` that fails changes nothing.
    template <class Predicate> std::int32_t RemoveWhere(Predicate doomed)
    {
        if (!held_)
            return 0;
        auto& ordered = held_->Ordered;
        // The new 1-based position of each element, 0 for one that goes.
        std::vector<std::uint32_t> renumbered(ordered.size());
        std::uint32_t kept = 0;
        for (std::size_t i = 0; i < ordered.size(); ++i)
            renumbered[i] = doomed(static_cast<const T&>(*ordered[i])) ? 0 : ++kept;
        const auto removed = static_cast<std::int32_t>(ordered.size() - kept);
        if (removed == 0)
            return 0;
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            if (renumbered[i] != 0 && renumbered[i] - 1 != i)
                ordered[renumbered[i] - 1] = std::move(ordered[i]);
        }
        ordered.resize(kept);
        if (held_->Positions.HasSlots())
            held_->Positions.Renumber(renumbered);
        return removed;
    }

    /// Removes every element whose key is one of `keys` (compared without regard to ASCII case) in one
    /// pass, as RemoveWhere does; keys it does not hold are passed over. Returns how many went.
    std::int32_t RemoveKeys(const std::vector<std::string>& keys)
    {
        if (keys.empty())
            return 0;
        const std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> gone(keys.begin(), keys.end());
        return RemoveWhere([&gone](const T& element) { return gone.contains(element.Key); });
    }

    void clear() noexcept { held_.reset(); }

    /// Makes room for `count` elements in all, so that adding them moves none; the look-up table, when it
    /// is made, has room for them too.
    void Reserve(std::size_t count)
    {
        if (!held_)
            held_ = std::make_unique<Held>();
        held_->Ordered.reserve(count);
        if (held_->Positions.HasSlots())
            held_->Positions.Reserve(count);
    }

    [[nodiscard]] const_iterator begin() const noexcept
    {
        return held_ ? held_->Ordered.cbegin() : NoElements().cbegin();
    }
    [[nodiscard]] const_iterator end() const noexcept
    {
        return held_ ? held_->Ordered.cend() : NoElements().cend();
    }

protected:
    /// For OnDuplicate::RecordError: how a refused key is described in ErrorDesc.
    void SetDuplicateDescription(std::function<std::string(std::string_view)> describe)
    {
        this->describeDuplicate_ = std::move(describe);
    }

private:
    /// The elements in order and where each key is; made with the first element. The table is made by the
    /// first look-up that needs it, also in a const one.
    struct Held
    {
        std::vector<Pointer> Ordered;
        mutable KeyPositions Positions;
    };

    static const std::vector<Pointer>& NoElements() noexcept
    {
        static const std::vector<Pointer> none;
        return none;
    }

    /// Collections of up to this many elements have no look-up table.
    static constexpr std::size_t ScannedUpTo = 16;

    /// Appends `element`, whose key is not held, entering it into the look-up table when there is one.
    Pointer Append(Pointer element, std::optional<std::uint32_t> hash)
    {
        if (!held_)
            held_ = std::make_unique<Held>();
        auto& ordered = held_->Ordered;
        ordered.push_back(std::move(element));
        if (held_->Positions.HasSlots())
            held_->Positions.Add(hash ? *hash : KeyPositions::Hash(ordered.back()->Key),
                static_cast<std::uint32_t>(ordered.size()));
        return ordered.back();
    }

    /// The hash of `key` when a look-up in this collection goes through the table; nothing when the keys
    /// are compared in order.
    [[nodiscard]] std::optional<std::uint32_t> HashIfLarge(std::string_view key) const
    {
        if (held_ && held_->Ordered.size() > ScannedUpTo)
            return KeyPositions::Hash(key);
        return std::nullopt;
    }

    /// Enters every held element into the look-up table, made with room for as many as the order has.
    void IndexPositions() const
    {
        auto& positions = held_->Positions;
        const auto& ordered = held_->Ordered;
        positions.Reserve(std::max(ordered.capacity(), ordered.size()));
        for (std::uint32_t position = 1; position <= ordered.size(); ++position)
            positions.Add(KeyPositions::Hash(ordered[position - 1]->Key), position);
    }

    /// The 1-based position of the element under `key`; 0 when none.
    [[nodiscard]] std::uint32_t Find(std::string_view key) const { return Find(key, std::nullopt); }

    /// Find, given the key's hash when it is known already.
    [[nodiscard]] std::uint32_t Find(std::string_view key, std::optional<std::uint32_t> hash) const
    {
        if (!held_)
            return 0;
        const auto& ordered = held_->Ordered;
        if (!held_->Positions.HasSlots()) {
            if (ordered.size() <= ScannedUpTo) {
                for (std::size_t i = 0; i < ordered.size(); ++i) {
                    if (EqualsNoCase(ordered[i]->Key, key))
                        return static_cast<std::uint32_t>(i + 1);
                }
                return 0;
            }
            IndexPositions();
        }
        return held_->Positions.Find(
            key, hash ? *hash : KeyPositions::Hash(key),
            [&ordered](std::uint32_t position) -> std::string_view { return ordered[position - 1]->Key; },
            [](std::string_view a, std::string_view b) { return EqualsNoCase(a, b); });
    }

    void RemoveAt(std::uint32_t position)
    {
        auto& ordered = held_->Ordered;
        if (held_->Positions.HasSlots()) {
            held_->Positions.Erase(KeyPositions::Hash(ordered[position - 1]->Key), position);
            if (position < ordered.size())
                held_->Positions.CloseUp(position);
        }
        ordered.erase(ordered.begin() + (position - 1));
    }

    std::unique_ptr<Held> held_;
};

} // namespace sorlent
