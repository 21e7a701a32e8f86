/*
 * Paints every record-type and subrecord picture once, when the shared provider is first used,
 * into a hash keyed by picture key. Each family string lists four-character types separated by
 * single blanks; the constructor walks it and gives each type a badge in the family's colour
 * carrying the type's first letter. The subrecord and unknown keys get pictures of their own, and
 * lookups turn the key into a Latin-1 QString before searching the hash.
 */
#include "app/RecordTypeIcons.h"

#include "app/PictureKeys.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace sorlent {

namespace {

/// Record types of one kind share a badge colour; the badge carries the type's first letter.
struct Family
{
    QColor Colour;
    std::string_view Types;
};

const std::array<Family, 9> Families { {
    { QColor(96, 112, 140), "TES3 GMST GLOB" },
    { QColor(54, 128, 64), "CLAS FACT RACE SKIL BSGN NPC_ BODY" },
    { QColor(120, 72, 160), "MGEF SPEL ENCH ALCH INGR APPA" },
    { QColor(200, 110, 20), "SCPT SSCR SOUN SNDG" },
    { QColor(130, 90, 50), "REGN LTEX STAT DOOR CELL LAND PGRD ACTI LIGH CONT" },
    { QColor(40, 96, 180), "MISC WEAP ARMO CLOT REPA LOCK PROB BOOK LEVI" },
    { QColor(180, 40, 40), "CREA LEVC" },
    { QColor(20, 130, 140), "DIAL INFO QUES JOUR" },
    { QColor(90, 90, 90), "CNTC CREC NPCC STLN FMAP SPLM REFR GAME KLST PCDT" },
} };

constexpr int IconSize = 16;

/// Draws one picture in a 16 by 16 square.
using Painter = void (*)(QPainter&, const QColor&, QChar);

void PaintBadge(QPainter& painter, const QColor& colour, QChar letter)
{
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    // The half-pixel offset puts the one-pixel outline on pixel centres, so antialiasing does not
    // smear it over two pixels.
    painter.drawRoundedRect(QRectF(0.5, 0.5, IconSize - 1, IconSize - 1), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, IconSize, IconSize), Qt::AlignCenter, QString(letter));
}

/// A subrecord: a small square, emptier the less the format requires it.
void PaintSubRecord(QPainter& painter, const QColor& fill, QChar)
{
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(fill);
    painter.drawRect(QRectF(3.5, 3.5, 9, 9));
}

/// The picture at its size and at twice its size, so it stays sharp on dense screens.
QIcon MakeIcon(Painter paint, const QColor& colour, QChar letter)
{
    QIcon icon;
    for (const int scale : { 1, 2 }) {
        QPixmap pixmap(IconSize * scale, IconSize * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Scaling the painter lets each paint function draw in 16-unit coordinates at both sizes.
        painter.scale(scale, scale);
        paint(painter, colour, letter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QString KeyString(std::string_view key)
{
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

const RecordTypeIcons& RecordTypeIcons::Shared()
{
    // Made on the first call, so the pictures are painted only then, and kept until the program
    // ends.
    static const RecordTypeIcons icons;
    return icons;
}

RecordTypeIcons::RecordTypeIcons()
{
    for (const Family& family : Families) {
        // Steps of five cover four characters and one blank: "TES3 GMST GLOB" gives offsets 0, 5
        // and 10, and the last type needs no trailing blank.
        for (std::size_t at = 0; at < family.Types.size(); at += 5) {
            const std::string_view type = family.Types.substr(at, 4);
            // QLatin1Char of the first byte, so "NPC_" gets an "N" badge.
            icons_.insert(KeyString(type), MakeIcon(PaintBadge, family.Colour, QLatin1Char(type.front())));
        }
    }
    icons_.insert(KeyString(UnknownImage), MakeIcon(PaintBadge, QColor(150, 150, 150), QLatin1Char('?')));
    icons_.insert(KeyString(SubRecordImage), MakeIcon(PaintSubRecord, Qt::white, {}));
    icons_.insert(
        KeyString(SubRecordRequiredGroupImage), MakeIcon(PaintSubRecord, QColor(150, 180, 220), {}));
    icons_.insert(KeyString(SubRecordRequiredRecordImage), MakeIcon(PaintSubRecord, QColor(30, 70, 150), {}));
}

QIcon RecordTypeIcons::Icon(std::string_view key) const
{
    // value() gives a default-constructed, empty QIcon for a key not in the hash.
    return icons_.value(KeyString(key));
}

bool RecordTypeIcons::Has(std::string_view key) const
{
    return icons_.contains(KeyString(key));
}

} // namespace sorlent
