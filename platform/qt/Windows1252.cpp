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

std::string ToWindows1252(const QString& text)
{
    QStringEncoder encoder(CodePage);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        // The encoder marks a missing character with its own substitute byte; encode character by
        // character instead so that each one the code page lacks becomes "?".
        bytes.clear();
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QStringEncoder single(CodePage);
            const QByteArray one = single.encode(QStringView(text).mid(i, length));
            bytes += single.hasError() ? QByteArray("?") : one;
            i += length;
        }
    }
    return bytes.toStdString();
}

} // namespace sorlent
