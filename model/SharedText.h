#pragma once

#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace sorlent {

/// A text value in the space of one pointer. An empty text holds no memory; a copy shares the characters of
/// the text it was copied from, and since no one changes shared characters (assigning gives the text new
/// ones) every copy behaves as a value of its own.
///
/// Meant for the texts of a record that are empty in most records or the same in many (the file a record was
/// read from, the key and ID of its parent): a large file holds hundreds of thousands of records, and a
/// std::string costs 32 bytes even when empty. It converts to `const std::string&` and `std::string_view`,
/// compares with texts and joins with `+`, so a field of this type reads like a std::string field.
class SharedText
{
public:
    SharedText() noexcept = default;
    SharedText(std::string_view text);
    SharedText(const std::string& text);
    SharedText(std::string&& text);
    SharedText(const char* text);
    SharedText(const SharedText& other) noexcept;
    SharedText(SharedText&& other) noexcept;
    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    ~SharedText();

    /// The characters; an empty text gives one shared empty string.
    [[nodiscard]] const std::string& str() const noexcept;
    [[nodiscard]] std::string_view view() const noexcept { return str(); }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }

    [[nodiscard]] bool empty() const noexcept { return block_ == nullptr; }
    [[nodiscard]] std::size_t size() const noexcept { return str().size(); }
    [[nodiscard]] const char* c_str() const noexcept { return str().c_str(); }
    [[nodiscard]] std::string substr(std::size_t pos = 0, std::size_t count = std::string::npos) const
    {
        return str().substr(pos, count);
    }
    // The reading part of std::string's interface, so that a field of this type reads like one.
    [[nodiscard]] std::size_t length() const noexcept { return size(); }
    [[nodiscard]] const char* data() const noexcept { return str().data(); }
    [[nodiscard]] std::string::const_iterator begin() const noexcept { return str().begin(); }
    [[nodiscard]] std::string::const_iterator end() const noexcept { return str().end(); }
    [[nodiscard]] char operator[](std::size_t i) const noexcept { return str()[i]; }
    [[nodiscard]] char front() const noexcept { return str().front(); }
    [[nodiscard]] char back() const noexcept { return str().back(); }
    [[nodiscard]] std::size_t find(std::string_view text, std::size_t pos = 0) const noexcept
    {
        return view().find(text, pos);
    }
    [[nodiscard]] std::size_t find(char c, std::size_t pos = 0) const noexcept { return view().find(c, pos); }
    [[nodiscard]] bool starts_with(std::string_view text) const noexcept { return view().starts_with(text); }
    [[nodiscard]] bool ends_with(std::string_view text) const noexcept { return view().ends_with(text); }
    [[nodiscard]] int compare(std::string_view text) const noexcept { return view().compare(text); }
    void clear() noexcept;

    /// True when both hold the same characters by sharing them (or are both empty).
    [[nodiscard]] bool SharesWith(const SharedText& other) const noexcept { return block_ == other.block_; }

    friend bool operator==(const SharedText& a, const SharedText& b) noexcept { return a.view() == b.view(); }
    template <class Text>
    requires(
        std::is_convertible_v<const Text&, std::string_view> && !std::is_same_v<Text, SharedText>) friend bool
    operator==(const SharedText& a, const Text& b) noexcept
    {
        return a.view() == std::string_view(b);
    }

    friend auto operator<=>(const SharedText& a, const SharedText& b) noexcept
    {
        return a.view() <=> b.view();
    }
    template <class Text>
    requires(
        std::is_convertible_v<const Text&, std::string_view> && !std::is_same_v<Text, SharedText>) friend auto
    operator<=>(const SharedText& a, const Text& b) noexcept
    {
        return a.view() <=> std::string_view(b);
    }

    friend std::string operator+(const std::string& a, const SharedText& b) { return a + b.str(); }
    friend std::string operator+(std::string&& a, const SharedText& b) { return std::move(a) + b.str(); }
    friend std::string operator+(const char* a, const SharedText& b) { return a + b.str(); }
    friend std::string operator+(const SharedText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const SharedText& a, const char* b) { return a.str() + b; }

    friend std::ostream& operator<<(std::ostream& out, const SharedText& text);

private:
    /// A use count and the characters; made for a non-empty text and dropped with its last user.
    struct Block;
    Block* block_ = nullptr;

    void Release() noexcept;
};

} // namespace sorlent
