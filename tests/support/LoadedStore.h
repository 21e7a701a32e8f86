#pragma once

#include "engine/DataFileFormat.h"
#include "engine/esfile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>

namespace sorlent::test {

/// Fills `file` with the records of the data file at `path` the way a load leaves them, without a format
/// template: ESFilename, Offset, the four header fields, Key (type and array index), Data, Loaded and Packed
/// True, a new ChildRecords; each record is registered in the record-key index and in its category's member
/// list, and its Category is set. IDs, parent links and the ID indices stay empty. For tests of the store
/// that must not depend on LoadFile.
inline void FillStoreAsLoaded(esfile& file, const std::filesystem::path& path)
{
    const auto bytes = ReadWholeFile(path);
    std::vector<tesRecord> records;
    std::size_t position = 0;
    while (position < bytes.size()) {
        const auto header = RecordHeader::Read(std::span(bytes).subspan(position));
        if (!header || header->Size < 0
            || bytes.size() - position - RecordHeaderSize < std::size_t(header->Size))
            throw std::runtime_error("FillStoreAsLoaded: damaged record at byte " + std::to_string(position));
        tesRecord record;
        record.ESFilename = path.string();
        record.Offset = static_cast<std::int32_t>(position + 1);
        record.RecordType = header->RecordType;
        record.Size = header->Size;
        record.UnknownData = header->UnknownData;
        record.Flags = header->Flags;
        record.Key = header->RecordType + std::to_string(records.size());
        const auto body = bytes.begin() + static_cast<std::ptrdiff_t>(position) + RecordHeaderSize;
        record.Data.assign(body, body + header->Size);
        record.Loaded = true;
        record.Packed = true;
        record.ChildRecords = std::make_shared<esChildRecordIndex>();
        records.push_back(std::move(record));
        position += RecordHeaderSize + static_cast<std::size_t>(header->Size);
    }
    if (records.empty())
        throw std::runtime_error("FillStoreAsLoaded: no record in " + path.string());

    file.FileName = path.string();
    file.ResizeRecords(static_cast<std::int32_t>(records.size()) - 1);
    for (std::size_t index = 0; index < records.size(); ++index) {
        auto& record = records[index];
        const auto i = static_cast<std::int32_t>(index);
        record.Category = record.Key.substr(0, 4);
        file.esRecArrayCatIndex->Add(record.Category);
        file.esRecArrayCatIndex->Item(record.Category)->esRecArrayCatEntries->Add(i, record.Key);
        file.esRecArrayIndex->Add(record.Key, i);
        file.ReplaceRecord(i, record);
    }
    file.RecordCount = file.RecordsUBound();
    file.FileSize = static_cast<std::int32_t>(bytes.size());
}

} // namespace sorlent::test
