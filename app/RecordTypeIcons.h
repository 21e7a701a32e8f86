#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

#include <string_view>

namespace sorlent {

/// The small pictures of record types, keyed by the four-character type, and of subrecords ("SubRecord",
/// "SubRecordRequiredGroup", "SubRecordRequiredRecord") and of unknown types ("Unknown"), 16 by 16
/// pixels. One provider serves the tree and every dialog that lists record types, so a type looks the same
/// everywhere. Needs a running QGuiApplication.
class RecordTypeIcons
{
public:
    /// The program's provider, made on first use.
    [[nodiscard]] static const RecordTypeIcons& Shared();

    /// The picture of `key`; an empty icon for a key without a picture (the entry is shown without one).
    [[nodiscard]] QIcon Icon(std::string_view key) const;
    [[nodiscard]] bool Has(std::string_view key) const;

private:
    RecordTypeIcons();

    QHash<QString, QIcon> icons_;
};

} // namespace sorlent
