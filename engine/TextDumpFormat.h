#pragma once

#include "model/esProperty.h"
#include "model/esSubRecord.h"
#include "model/tesRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sorlent {

/// The pieces of text a text dump is made of, for one choice of layout and detail. In the tabular layout
/// the separator is a TAB and the indent empty; in the indented layout the separator is a LF and the
/// indent a TAB.
class TextDumpFormat
{
public:
    /// At most this many byte values of one record, or of one subrecord, when values are trimmed.
    static constexpr std::size_t RecordValueLimit = 255;
    static constexpr std::size_t SubrecordValueLimit = 253;

    TextDumpFormat(bool bFormatTab, bool bDumpHeaders, bool bDumpBytes, bool bTrimData) noexcept;

    [[nodiscard]] bool Tabular() const noexcept { return tabular_; }
    [[nodiscard]] std::string_view Separator() const noexcept { return tabular_ ? "\t" : "\n"; }
    [[nodiscard]] std::string_view Indent() const noexcept { return tabular_ ? "" : "\t"; }

    /// A record: its type, or with headers "Record Name:" type " Size:" size " Header1:" header field
    /// " Flags:" flags, numbers in signed decimal.
    [[nodiscard]] std::string RecordText(const tesRecord& record) const;
    /// A subrecord: the first four letters of its type, or with headers "SUBRECORD Name:" those letters
    /// " Size:" its size.
    [[nodiscard]] std::string SubrecordText(const esSubRecord& subRecord) const;
    /// A field: its value as text (ValueText), with headers behind "PROPERTY " caption ":", LF, ESC and CR
    /// replaced as in Readable.
    [[nodiscard]] std::string PropertyText(const esProperty& property) const;

    /// Appends raw bytes to `out`: as text (Readable), or as three-digit values each followed by a TAB.
    /// Values let the event loop run after each one and stop after the one at which `cancelled` is found
    /// set, or at `valueLimit` values when values are trimmed.
    void AppendData(std::string& out, std::span<const std::uint8_t> bytes, std::size_t valueLimit,
        const bool& cancelled) const;

    /// `text` with every LF written "<LINEFEED>", every ESC "<ESCAPE>" and every CR "<ENTER>"; every other
    /// byte, NUL included, as it is.
    [[nodiscard]] static std::string Readable(std::string_view text);

private:
    bool tabular_;
    bool headers_;
    bool byteValues_;
    bool trimmed_;
};

} // namespace sorlent
