#include "platform/qt/Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace sorlent {

namespace {

constexpr const char* CodePage = "windows-1252";

} // namespace

QString FromWindows1252(std::string_view bytes)
{
    QStringDecoder decoder(CodePage);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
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
