#pragma once

#include "engine/DataFileFormat.h"
#include "model/Bytes.h"
#include "model/LittleEndian.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent::test {

/// The bytes of a subrecord's fields, composed in order, numbers little-endian:
///     Fields().Short(1).Long(50).Text("Bob", 32).Single(1.5f)
class Fields
{
public:
    Fields& Byte(std::uint8_t value) { return Put(value); }
    Fields& Short(std::int16_t value) { return Put(value); }
    Fields& Long(std::int32_t value) { return Put(value); }
    Fields& Long64(std::int64_t value) { return Put(value); }
    Fields& Single(float value) { return Put(value); }
    Fields& Double(double value) { return Put(value); }
    /// The characters as they are, one byte each, no terminator.
    Fields& Text(std::string_view text)
    {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    /// The characters followed by one zero byte.
    Fields& TextZ(std::string_view text) { return Text(text).Byte(0); }
    /// Exactly `width` bytes: the characters, cut or padded with zero bytes.
    Fields& Text(std::string_view text, std::size_t width)
    {
        return Text(text.substr(0, width)).Raw(Bytes(width - std::min(width, text.size()), 0));
    }
    Fields& Raw(const Bytes& bytes)
    {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    [[nodiscard]] const Bytes& Get() const noexcept { return bytes_; }
    operator const Bytes&() const noexcept { return bytes_; }

private:
    template <class T> Fields& Put(T value)
    {
        AppendLE(bytes_, value);
        return *this;
    }

    Bytes bytes_;
};

/// Where the builder put one record in the file it built.
struct BuiltRecord
{
    std::string RecordType;
    std::string Key; ///< the record type followed by the record's array index, as a load keys it
    std::int32_t Offset = 0; ///< 1-based position of the record's header in the file
    std::int32_t Size = 0; ///< the size field written in the header
    std::int32_t Flags = 0;
    std::int32_t UnknownData = 0;
    Bytes Body; ///< the body bytes written after the header
};

/// Composes a data file in memory and writes it, computing every size field:
///
///     DataFileBuilder()
///         .Header().Master("Morrowind.esm", 79837557)
///         .Record("NPC_").SubZ("NAME", "fargoth").SubZ("FNAM", "Fargoth")
///         .Record("BOOK", 0x2000).SubZ("NAME", "bk_a").Sub("BKDT", Fields().Single(1).Long(5))
///         .Write(folder / "x.esp");
///
/// Header() makes the file header record "TES3" with a 300-byte HEDR (version 1.3, file type code, author
/// in 32 bytes, description in 256 bytes, record count); its record count is the number of records after
/// the header unless NumRecords() announces another one. Damaged files are made with SizeField(),
/// SubSizeField(), RawBody() and Trailing(), or by cutting the bytes that Build() returns.
class DataFileBuilder
{
public:
    /// Width of the header's HEDR data, and the offset of its record count inside it.
    static constexpr std::int32_t HedrSize = 300;
    static constexpr std::int32_t HedrNumRecordsOffset = 296;

    /// Starts the file header record "TES3" with its HEDR. `fileTypeCode` is the byte the file stores:
    /// 0 plug-in, 1 master file, 32 saved game.
    DataFileBuilder& Header(std::int32_t fileTypeCode = 0, std::string_view author = "",
        std::string_view description = "", float version = 1.3f)
    {
        Record(FileHeaderType);
        headerIndex_ = records_.size() - 1;
        return Sub("HEDR",
            Fields().Single(version).Long(fileTypeCode).Text(author, 32).Text(description, 256).Long(0));
    }

    /// Adds a MAST/DATA pair (zero-terminated name, 8-byte size) to the header record.
    DataFileBuilder& Master(std::string_view name, std::int64_t size)
    {
        auto& header = HeaderRecord();
        header.Subs.push_back({ "MAST", Fields().TextZ(name), std::nullopt, false });
        header.Subs.push_back({ "DATA", Fields().Long64(size), std::nullopt, false });
        return *this;
    }

    /// Makes the header announce `count` records instead of the number built.
    DataFileBuilder& NumRecords(std::int32_t count)
    {
        announced_ = count;
        return *this;
    }

    /// Starts a new record; the subrecords that follow go into it.
    DataFileBuilder& Record(std::string_view type, std::int32_t flags = 0, std::int32_t unknownData = 0)
    {
        records_.push_back({ std::string(type), flags, unknownData, {}, std::nullopt });
        return *this;
    }

    /// Appends a subrecord to the current record. Text is written as given, without a terminator.
    DataFileBuilder& Sub(std::string_view type, std::string_view text)
    {
        return Sub(type, Fields().Text(text));
    }
    DataFileBuilder& Sub(std::string_view type, const Bytes& data)
    {
        Current().Subs.push_back({ std::string(type), data, std::nullopt, false });
        return *this;
    }
    /// Appends a subrecord holding `text` and one zero byte, as the game stores most names.
    DataFileBuilder& SubZ(std::string_view type, std::string_view text)
    {
        return Sub(type, Fields().TextZ(text));
    }
    /// Appends bytes to the current record's body that are not a subrecord.
    DataFileBuilder& RawBody(const Bytes& bytes)
    {
        Current().Subs.push_back({ {}, bytes, std::nullopt, true });
        return *this;
    }

    /// Writes `size` in the current record's size field instead of its body length.
    DataFileBuilder& SizeField(std::int32_t size)
    {
        Current().SizeField = size;
        return *this;
    }
    /// Writes `size` in the last subrecord's size field instead of its data length.
    DataFileBuilder& SubSizeField(std::int32_t size)
    {
        auto& subs = Current().Subs;
        if (subs.empty() || subs.back().Raw)
            throw std::logic_error("DataFileBuilder: SubSizeField needs a subrecord before it");
        subs.back().SizeField = size;
        return *this;
    }
    /// Bytes written after the last record.
    DataFileBuilder& Trailing(const Bytes& bytes)
    {
        trailing_.insert(trailing_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    /// The records as they are laid out in the file, in file order.
    [[nodiscard]] std::vector<BuiltRecord> Records() const
    {
        std::vector<BuiltRecord> built;
        std::int64_t position = 1;
        for (std::size_t index = 0; index < records_.size(); ++index) {
            const auto& pending = records_[index];
            auto body = BodyOf(index);
            const auto size = pending.SizeField.value_or(static_cast<std::int32_t>(body.size()));
            built.push_back(
                { pending.Type, pending.Type + std::to_string(index), static_cast<std::int32_t>(position),
                    size, pending.Flags, pending.UnknownData, std::move(body) });
            position += RecordHeaderSize + static_cast<std::int64_t>(built.back().Body.size());
        }
        return built;
    }

    /// The whole file.
    [[nodiscard]] Bytes Build() const
    {
        Bytes file;
        for (const auto& record : Records()) {
            RecordHeader { record.RecordType, record.Size, record.UnknownData, record.Flags }.AppendTo(file);
            file.insert(file.end(), record.Body.begin(), record.Body.end());
        }
        file.insert(file.end(), trailing_.begin(), trailing_.end());
        return file;
    }

    /// Writes the file and returns its path.
    std::filesystem::path Write(const std::filesystem::path& file) const
    {
        const auto bytes = Build();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            throw std::runtime_error("DataFileBuilder: cannot write " + file.string());
        return file;
    }

private:
    struct PendingSub
    {
        std::string Type;
        Bytes Data;
        std::optional<std::int32_t> SizeField;
        bool Raw = false; ///< bytes written as they are, without a subrecord header
    };
    struct PendingRecord
    {
        std::string Type;
        std::int32_t Flags = 0;
        std::int32_t UnknownData = 0;
        std::vector<PendingSub> Subs;
        std::optional<std::int32_t> SizeField;
    };

    PendingRecord& Current()
    {
        if (records_.empty())
            throw std::logic_error("DataFileBuilder: start a record (Header or Record) first");
        return records_.back();
    }
    PendingRecord& HeaderRecord()
    {
        if (!headerIndex_)
            throw std::logic_error("DataFileBuilder: Master needs a Header first");
        return records_[*headerIndex_];
    }

    Bytes BodyOf(std::size_t index) const
    {
        Bytes body;
        for (const auto& sub : records_[index].Subs) {
            if (!sub.Raw)
                SubrecordHeader { sub.Type,
                    sub.SizeField.value_or(static_cast<std::int32_t>(sub.Data.size())) }
                    .AppendTo(body);
            const auto start = body.size();
            body.insert(body.end(), sub.Data.begin(), sub.Data.end());
            // The header's record count goes into its HEDR when the file is built.
            if (index == headerIndex_ && sub.Type == "HEDR" && sub.Data.size() == HedrSize) {
                const auto count
                    = announced_.value_or(static_cast<std::int32_t>(records_.size() - 1 - index));
                Bytes countBytes;
                AppendLE(countBytes, count);
                std::copy(countBytes.begin(), countBytes.end(), body.begin() + start + HedrNumRecordsOffset);
            }
        }
        return body;
    }

    std::vector<PendingRecord> records_;
    std::optional<std::size_t> headerIndex_;
    std::optional<std::int32_t> announced_;
    Bytes trailing_;
};

} // namespace sorlent::test
