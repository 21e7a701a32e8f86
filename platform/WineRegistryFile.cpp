/*
 * Reads the text of a Wine registry file into a map from normalized key paths to case-insensitive
 * maps of values. Parse takes one line at a time from Lines. A section line opens a key through
 * KeyEntry, and under it ReadEscaped reads each value's name and ReadValueData its data, pulling
 * further lines from the same Lines for continued hexadecimal data. Strings are read as UTF-16 and
 * stored as UTF-16LE bytes with a closing NUL, while names become UTF-8. KeyExists and FindValue
 * normalize their key the same way before looking it up.
 */
#include "platform/WineRegistryFile.h"

#include "model/LittleEndian.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

namespace sorlent {

namespace {

// ----- text ----------------------------------------------------------------------------------------

void AppendUtf8(std::string& out, char32_t c)
{
    // Example: U+00E9 takes the two-byte branch and gives 0xC3 0xA9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000) {
            // Example: the pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both
            // units are consumed.
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

Bytes Utf16LeWithNul(std::u16string_view text)
{
    Bytes data;
    data.reserve(text.size() * 2 + 2);
    for (const char16_t unit : text)
        AppendLE(data, static_cast<std::uint16_t>(unit));
    AppendLE(data, std::uint16_t { 0 });
    return data;
}

/// A key path with single backslashes between its names and no empty names, so that "A\\B\\" and
/// "A\\\\B" name the same key as "A\\B".
std::string NormalKey(std::string_view key)
{
    std::string normal;
    std::size_t start = 0;
    // As in SplitWindowsPath, `<=` lets the last name be taken. Empty stretches between
    // backslashes are skipped, so "\\A\\\\B\\" becomes "A\\B".
    while (start <= key.size()) {
        std::size_t end = key.find('\\', start);
        if (end == std::string_view::npos)
            end = key.size();
        if (end > start) {
            if (!normal.empty())
                normal += '\\';
            normal += key.substr(start, end - start);
        }
        start = end + 1;
    }
    return normal;
}

// ----- the file's syntax ---------------------------------------------------------------------------

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The letters of the escapes for control characters, and the characters they stand for.
constexpr std::string_view ControlLetters = "abefnrtv";
// Matches ControlLetters by position: 'e' at index 3 gives 0x1B.
constexpr std::u16string_view ControlCharacters = u"\a\b\x1B\f\n\r\t\v";

/// Reads an escaped string from the front of `text` up to the unescaped `end` character and consumes
/// both. Escapes: \a \b \e \f \n \r \t \v, \x with up to four hexadecimal digits (one UTF-16 unit), up
/// to three octal digits, and a backslash before any other character for that character. Bytes stand
/// for themselves. Nothing when `end` never comes.
std::optional<std::u16string> ReadEscaped(std::string_view& text, char end)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size() && text[i] != end) {
        const char c = text[i++];
        // A backslash that is the text's last character has nothing to escape and is kept as
        // itself.
        if (c != '\\' || i == text.size()) {
            out += static_cast<char16_t>(static_cast<unsigned char>(c));
            continue;
        }
        const char e = text[i++];
        if (const auto letter = ControlLetters.find(e); letter != std::string_view::npos) {
            out += ControlCharacters[letter];
        } else if (e == 'x' && i < text.size() && HexDigit(text[i]) >= 0) {
            char16_t unit = 0;
            for (int digits = 0; digits < 4 && i < text.size() && HexDigit(text[i]) >= 0; ++digits)
                unit = static_cast<char16_t>(unit * 16 + HexDigit(text[i++]));
            out += unit;
        } else if (e >= '0' && e <= '7') {
            auto unit = static_cast<char16_t>(e - '0');
            for (int digits = 1; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits)
                unit = static_cast<char16_t>(unit * 8 + (text[i++] - '0'));
            out += unit;
        } else {
            out += static_cast<char16_t>(static_cast<unsigned char>(e));
        }
    }
    // Without the closing character the string is unterminated, and `text` is left unchanged.
    if (i == text.size())
        return std::nullopt;
    text.remove_prefix(i + 1);
    return out;
}

bool ConsumePrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

/// A hexadecimal number at the front of `text`, consumed.
std::optional<std::uint32_t> ReadHexNumber(std::string_view& text)
{
    std::uint32_t number = 0;
    // from_chars stops at the first non-hexadecimal character, leaving the rest (such as "):") in
    // `text`. It takes no "0x" prefix, and a number beyond 32 bits fails with result_out_of_range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return number;
}

/// The lines of the file, each without its line break, handed out one at a time.
class Lines
{
public:
    explicit Lines(std::string_view text)
        : rest_(text)
    { }

    std::optional<std::string_view> Next()
    {
        if (rest_.empty())
            return std::nullopt;
        // find gives npos when there is no line break, and min turns that into the end of the
        // text, so the last line needs no break.
        const std::size_t end = std::min(rest_.find('\n'), rest_.size());
        std::string_view line = rest_.substr(0, end);
        // end + 1 skips the break, and min keeps the last line from removing past the end.
        rest_.remove_prefix(std::min(end + 1, rest_.size()));
        // Dropping the carriage return lets files with CRLF line ends parse the same as those with
        // LF.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        return line;
    }

private:
    std::string_view rest_;
};

/// `text` without leading and trailing spaces and tabs.
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

/// Hexadecimal bytes separated by commas; a backslash at the end of a line continues the list on the
/// next line.
std::optional<Bytes> ReadHexBytes(std::string_view text, Lines& lines)
{
    Bytes data;
    for (;;) {
        text = TrimBlanks(text);
        // The continuation backslash is checked after trimming, so blanks after it do not hide it.
        const bool continued = text.ends_with('\\');
        if (continued)
            text.remove_suffix(1);
        while (!text.empty()) {
            text = TrimBlanks(text);
            if (ConsumePrefix(text, ","))
                continue;
            // Each byte needs exactly two digits; a lone digit or any other character makes the
            // whole value unreadable, e.g. "01,2".
            if (text.size() < 2 || HexDigit(text[0]) < 0 || HexDigit(text[1]) < 0)
                return std::nullopt;
            data.push_back(static_cast<std::uint8_t>(HexDigit(text[0]) * 16 + HexDigit(text[1])));
            text.remove_prefix(2);
        }
        if (!continued)
            return data;
        const auto next = lines.Next();
        // A continuation on the file's last line ends the list with the bytes read so far.
        if (!next)
            return data;
        text = *next;
    }
}

/// The data after "=" of a value line.
std::optional<WineRegistryFile::Value> ReadValueData(std::string_view text, Lines& lines)
{
    WineRegistryFile::Value value;
    // Text is the type unless a "str(n):" prefix or one of the data kinds below sets another. For
    // example, str(2):"x" keeps type 2 with UTF-16 data.
    value.Type = RegTypeText;
    if (ConsumePrefix(text, "str(")) {
        const auto type = ReadHexNumber(text);
        if (!type || !ConsumePrefix(text, "):"))
            return std::nullopt;
        value.Type = *type;
    }
    if (ConsumePrefix(text, "\"")) {
        const auto string = ReadEscaped(text, '"');
        if (!string)
            return std::nullopt;
        value.Data = Utf16LeWithNul(*string);
        return value;
    }
    if (ConsumePrefix(text, "dword:")) {
        const auto number = ReadHexNumber(text);
        if (!number)
            return std::nullopt;
        // A dword always has the number type, whatever a str() prefix said. Its data are the
        // number's four little-endian bytes: dword:0000002a becomes 2A 00 00 00.
        value.Type = RegTypeNumber;
        AppendLE(value.Data, *number);
        return value;
    }
    if (ConsumePrefix(text, "hex:")) {
        value.Type = 3;
    } else if (ConsumePrefix(text, "hex(")) {
        const auto type = ReadHexNumber(text);
        if (!type || !ConsumePrefix(text, "):"))
            return std::nullopt;
        value.Type = *type;
    } else {
        return std::nullopt;
    }
    auto data = ReadHexBytes(text, lines);
    if (!data)
        return std::nullopt;
    value.Data = std::move(*data);
    return value;
}

} // namespace

std::string WineRegistryFile::Value::Text() const
{
    std::u16string text;
    // i + 1 < size ignores a trailing odd byte. Reading stops at the first zero unit, so the
    // closing NUL and anything after it are dropped.
    for (std::size_t i = 0; i + 1 < Data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(ReadLE<std::uint16_t>(Data, i));
        if (unit == 0)
            break;
        text += unit;
    }
    return Utf16ToUtf8(text);
}

WineRegistryFile WineRegistryFile::Parse(std::string_view text)
{
    WineRegistryFile registry;
    Lines lines(text);
    Values* key = nullptr;
    while (const auto next = lines.Next()) {
        std::string_view line = TrimBlanks(*next);
        // A section line without its closing bracket leaves `key` null, so its value lines are
        // skipped until the next readable section.
        if (ConsumePrefix(line, "[")) {
            const auto name = ReadEscaped(line, ']');
            key = name ? &registry.KeyEntry(Utf16ToUtf8(*name)) : nullptr;
            continue;
        }
        // Lines before the first section, and those under an unreadable one, are skipped here.
        if (!key)
            continue;
        std::optional<std::u16string> name;
        // "@" names the default value and is stored under the empty name, so FindValue reaches it
        // with an empty name.
        if (ConsumePrefix(line, "@"))
            name.emplace();
        else if (ConsumePrefix(line, "\""))
            name = ReadEscaped(line, '"');
        line = TrimBlanks(line);
        // Comment lines, option lines and anything else not of the form name=data end here.
        if (!name || !ConsumePrefix(line, "="))
            continue;
        // A later line with the same value name replaces the earlier value; unreadable data leaves
        // any earlier one in place.
        if (auto value = ReadValueData(TrimBlanks(line), lines))
            (*key)[Utf16ToUtf8(*name)] = std::move(*value);
    }
    return registry;
}

WineRegistryFile WineRegistryFile::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text);
}

bool WineRegistryFile::KeyExists(std::string_view key) const
{
    return keys_.contains(NormalKey(key));
}

const WineRegistryFile::Value* WineRegistryFile::FindValue(std::string_view key, std::string_view name) const
{
    const auto entry = keys_.find(NormalKey(key));
    if (entry == keys_.end())
        return nullptr;
    const auto value = entry->second.find(name);
    return value == entry->second.end() ? nullptr : &value->second;
}

WineRegistryFile::Values& WineRegistryFile::KeyEntry(std::string_view key)
{
    const std::string normal = NormalKey(key);
    // Every parent prefix gets an entry too, so after a section for "A\\B" alone, KeyExists("A")
    // is true. try_emplace leaves an existing parent's values untouched. Example: "A\\B\\C" adds
    // "A" and "A\\B" and returns the entry of "A\\B\\C".
    for (std::size_t end = normal.find('\\'); end != std::string::npos; end = normal.find('\\', end + 1))
        keys_.try_emplace(normal.substr(0, end));
    return keys_[normal];
}

} // namespace sorlent
