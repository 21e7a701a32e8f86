#include "platform/qt/Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace sorlent {

namespace {

constexpr const char* CodePage = "windows-1252";

} // namespace

QString FromWindows1252(std::string_view bytes)
{
    // Every byte of the code page decodes to one UTF-16 character, so the decoder is asked once for each
    // byte value and the text is converted through that table: the text of a whole file converts in a
    // fraction of the decoder's time.
    static const std::array<char16_t, 256> characters = [] {
        std::array<char16_t, 256> table {};
        QStringDecoder decoder(CodePage);
        for (std::size_t value = 0; value < table.size(); ++value) {
            const char byte = static_cast<char>(value);
            const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
            table[value]
                = decoded.size() == 1 ? decoded.front().unicode() : char16_t { QChar::ReplacementCharacter };
        }
        return table;
    }();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        *out++ = characters[static_cast<unsigned char>(byte)];
    return text;
}

std::optional<std::string> ToWindows1252Checked(const QString& text)
{
    QStringEncoder encoder(CodePage);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}

namespace {

/// Hands each character of `text` (a surrogate pair is one) to `use` with its bytes in the code page,
/// none when the code page lacks it.
template <class Use> void EncodeEachCharacter(const QString& text, Use&& use)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        use(character, ToWindows1252Checked(character));
        i += length;
    }
}

} // namespace

std::string ToWindows1252(const QString& text)
{
    if (auto whole = ToWindows1252Checked(text))
        return std::move(*whole);
    // The encoder marks a missing character with its own substitute byte; encode character by character
    // instead so that each one the code page lacks becomes "?".
    std::string bytes;
    EncodeEachCharacter(text, [&bytes](const QString&, const std::optional<std::string>& encoded) {
        bytes += encoded.value_or("?");
    });
    return bytes;
}

QStringList CharactersNotInWindows1252(const QString& text)
{
    QStringList missing;
    if (ToWindows1252Checked(text))
        return missing;
    EncodeEachCharacter(
        text, [&missing](const QString& character, const std::optional<std::string>& encoded) {
            if (!encoded && !missing.contains(character))
                missing.append(character);
        });
    return missing;
}

std::string Windows1252RefusalMessage(const QString& text)
{
    QStringList named;
    for (const QString& character : CharactersNotInWindows1252(text)) {
        const QString code = QString::number(character.toUcs4().value(0), 16).toUpper();
        named.append(
            character + QStringLiteral(" (U+") + code.rightJustified(4, QLatin1Char('0')) + QLatin1Char(')'));
    }
    return "The text was not changed: the file's code page (windows-1252) has no "
        + named.join(QStringLiteral(", ")).toStdString() + ".";
}

} // namespace sorlent
