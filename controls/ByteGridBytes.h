#pragma once

#include "model/Bytes.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace sorlent {

/// What a commit of an edited byte did.
struct ByteCommit
{
    enum class Outcome
    {
        Stored, ///< `Value` was stored.
        Empty, ///< Nothing was typed: nothing stored.
        Refused, ///< Not a byte, or no byte at that offset: nothing stored.
    };
    Outcome Result = Outcome::Empty;
    std::uint8_t Value = 0;

    [[nodiscard]] bool Stored() const noexcept { return Result == Outcome::Stored; }
};

/// The bytes of the byte grid and the rules of editing them, without a window. A load keeps the bytes
/// whole for Undo and edits only the first MaxBytes; every edit goes through a commit that says whether
/// a byte was stored.
class ByteGridBytes
{
public:
    static constexpr std::size_t MaxBytes = 65536;

    /// Replaces the bytes: all of them are kept for Undo, the first MaxBytes are shown and edited.
    void Load(Bytes bytes);
    /// Goes back to the bytes of the last Load, cut as Load cut them.
    void Undo();

    [[nodiscard]] const Bytes& Current() const noexcept { return current_; }
    [[nodiscard]] const Bytes& Loaded() const noexcept { return loaded_; }
    [[nodiscard]] std::int64_t Size() const noexcept { return static_cast<std::int64_t>(current_.size()); }
    [[nodiscard]] int RowCount() const noexcept;
    /// Whether `offset` addresses a byte (cells past the last byte hold none).
    [[nodiscard]] bool Holds(std::int64_t offset) const noexcept { return offset >= 0 && offset < Size(); }

    /// A decimal value typed for the byte at `offset`: empty stores nothing, a value above 255 stores
    /// 255, anything but digits is refused.
    ByteCommit CommitDecimal(std::int64_t offset, std::string_view text);
    /// A character typed for the byte at `offset`, as its windows-1252 bytes: the first one is stored,
    /// empty text stores 0; none (a character the code page lacks) is refused.
    ByteCommit CommitCharacter(std::int64_t offset, std::optional<std::string_view> encoded);
    /// Stores 0 at `offset` (Backspace and Delete).
    ByteCommit StoreZero(std::int64_t offset);

    /// The character code shown for a byte: a zero byte shows as a blank.
    [[nodiscard]] static std::uint8_t ShownCode(std::uint8_t byte) noexcept { return byte == 0 ? ' ' : byte; }

private:
    ByteCommit Store(std::int64_t offset, std::uint8_t value);

    Bytes current_;
    Bytes loaded_;
};

} // namespace sorlent
