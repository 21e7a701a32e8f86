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

std::string ToWindows1252(const QString& text)
{
    if (auto whole = ToWindows1252Checked(text))
        return std::move(*whole);
    // The encoder marks a missing character with its own substitute byte; encode character by character
    // instead so that each one the code page lacks becomes "?".
    std::string bytes;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        bytes += ToWindows1252Checked(text.mid(i, length)).value_or("?");
        i += length;
    }
    return bytes;
}

} // namespace sorlent
