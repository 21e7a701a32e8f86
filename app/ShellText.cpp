/*
 * Turns core text into a QString by trying strict UTF-8 first and falling back to windows-1252,
 * and passes keys through as raw bytes in both directions.
 */
#include "app/ShellText.h"

#include "platform/qt/Windows1252.h"

#include <QStringDecoder>

namespace sorlent {

QString ShellText(std::string_view text)
{
    // Stateless, so each call decodes its text alone.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (utf8.hasError())
        return FromWindows1252(text);
    return decoded;
}

QByteArray KeyBytes(std::string_view key)
{
    return QByteArray(key.data(), static_cast<qsizetype>(key.size()));
}

std::string KeyText(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace sorlent
