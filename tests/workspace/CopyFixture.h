#pragma once

#include "engine/DataFileFormat.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "support/DataFileBuilder.h"
#include "support/KeysOf.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "workspace/esFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent::test {

/// Books, people, topics with their responses, a one-of-a-kind player record and the file header: the
/// layouts the copy tests need, shaped like the shipped template's.
inline std::shared_ptr<Config> CopyTemplate()
{
    return TemplateFromText(R"([TES3]
@Unique = True
[TES3.HEDR]
@Requirement = 2
@Unique = True
Version = SINGLE,4
FileType = LONG,4
Author = STRING,32
Description = STRING,256
NumRecords = LONG,4
[BOOK]
PropID = NAME:ID
PropDesc = FNAM,Name
[BOOK.NAME]
@Requirement = 2
@Unique = True
ID = STRING,0
[BOOK.FNAM]
@Unique = True
Name = STRING,0
[BOOK.TEXT]
Text = STRING,0
[BOOK.ITEX]
@Requirement = 2
Icon = STRING,32
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
@Requirement = 2
@Unique = True
ID = STRING,0
[NPC_.FNAM]
@Requirement = 2
Name = STRING,0
[NPC_.NPCS]
SpellID = STRING,32
[DIAL]
@PrecedesChildren = INFO
PropID = NAME:ID
[DIAL.NAME]
@Requirement = 2
ID = STRING,0
[INFO]
@FollowsParent = DIAL,Dialogue Topic
PropID = INAM:ID
[INFO.INAM]
@Requirement = 2
ID = STRING,0
[INFO.NAME]
Response = STRING,0
[PLYR]
@Unique = True
PropID = NAME:ID
[PLYR.NAME]
@Requirement = 2
ID = STRING,0
[LAND]
[LAND.INTV]
X = LONG,4
Y = LONG,4
[@FILESEQUENCE]
TES3
NOSEQUENCE
INFO
DIAL
)");
}

/// A progress window that writes every call into one list: "-1 Copying Record BOOK bk_a", "57 " for a
/// percent without text, "Done" for DoneWaiting.
class ProgressLog final : public ProgressCallback
{
public:
    void Waiting(std::int32_t Percent, const std::string& Action) override
    {
        Calls.push_back(std::to_string(Percent) + " " + Action);
    }
    void DoneWaiting() override { Calls.push_back("Done"); }

    /// The texts of the calls that begin with `prefix` after the percent, in order.
    [[nodiscard]] std::vector<std::string> Texts(std::string_view prefix) const
    {
        std::vector<std::string> texts;
        for (const auto& call : Calls) {
            const auto text = std::string_view(call).substr(call.find(' ') + 1);
            if (call != "Done" && text.starts_with(prefix))
                texts.emplace_back(text);
        }
        return texts;
    }

    std::vector<std::string> Calls;
};

/// The subrecord types of a record as they would be written, in order, read without changing the record:
/// from its bytes when it is packed, from its subrecords when it is not.
inline std::vector<std::string> SubrecordTypes(const esfile& file, RecordRef record)
{
    std::vector<std::string> types;
    const auto& held = file.RecordView(record);
    if (!held.Packed) {
        if (held.SubRecords)
            for (const auto& subRecord : *held.SubRecords)
                types.emplace_back(subRecord->WrittenType());
        return types;
    }
    for (std::size_t position = 0; position + SubrecordHeaderSize <= std::size_t(held.Size);) {
        const auto header = SubrecordHeader::Read(std::span(held.Data).subspan(position));
        types.push_back(header->SubRecordType);
        position += SubrecordHeaderSize + std::size_t(header->Size);
    }
    return types;
}

/// Each record of the file from index 0 to RecordCount as "TYPE:ID".
inline std::vector<std::string> Contents(const esfile& file)
{
    std::vector<std::string> contents;
    for (std::int32_t index = 0; index <= file.RecordCount; ++index) {
        const auto& record = file.RecordView(index);
        contents.push_back(record.RecordType + ":" + record.ID);
    }
    return contents;
}

/// A workspace with the copy template, a clipboard file and the data files a test opens.
class CopyFixture : public testing::Test
{
protected:
    CopyFixture() { files.SetConfig(formatTemplate); }

    /// Writes the file `builder` composes under `name`, loads it (a response follows the topic before it)
    /// and opens it in the workspace.
    std::shared_ptr<esfile> Open(const std::string& name, const DataFileBuilder& builder)
    {
        auto file = std::make_shared<esfile>();
        file->FormatTemplate = formatTemplate;
        builder.Write(folder / name);
        EXPECT_EQ(file->LoadFile((folder / name).string(), true, false, nullptr), esfile::LoadSucceeded);
        EXPECT_NE(files.Add(file->FileName, file), nullptr);
        return file;
    }

    /// The workspace's clipboard file, made on first use.
    std::shared_ptr<esfile> Clipboard()
    {
        if (!clipboard_) {
            clipboard_ = files.Add("<Clipboard>");
            clipboard_->Clipboard = true;
        }
        return clipboard_;
    }

    /// CopyMarked from `source` into `destination` without a merge.
    void CopyInto(const esfile& source, const esfile& destination, ProgressCallback* window = nullptr,
        bool replaceClipboard = false)
    {
        std::string destKey = destination.FileName;
        bool merged = false;
        files.CopyMarked(
            source.FileName, destKey, false, window, replaceClipboard, merged, "", AllRecordTypes);
    }

    /// CopyMarked from `source` into the record `recordKey` of `destination`.
    void MergeInto(const esfile& source, const esfile& destination, const std::string& recordKey,
        PasteMergeTypes mergeType)
    {
        std::string destKey = destination.FileName;
        bool merged = false;
        files.CopyMarked(source.FileName, destKey, false, nullptr, false, merged, recordKey, mergeType);
    }

    /// Marks every record of the file whole, as the paste of a clipboard without tree marks does.
    static void MarkAll(esfile& file)
    {
        for (std::int32_t index = 0; index <= file.RecordCount; ++index)
            file.MarkForCopy(index);
    }

    /// The index the destination's ID index gives for `id` of `recordType`; -1 when it holds none.
    static std::int32_t IndexOfID(const esfile& file, std::string_view recordType, std::string_view id)
    {
        const auto category = file.esRecArrayCatIndex->Item(recordType);
        if (!category || !category->esRecIDIndex->Exists(id))
            return -1;
        return category->esRecIDIndex->Item(id)->IndexNumber;
    }

    /// The keys in the record's child list, in order.
    static std::vector<std::string> ChildrenOf(const esfile& file, RecordRef record)
    {
        const auto& children = file.RecordView(record).ChildRecords;
        return children ? KeysOf(*children) : std::vector<std::string> {};
    }

    ScriptedMessageService messages;
    TempDir folder;
    std::shared_ptr<Config> formatTemplate = CopyTemplate();
    esFiles files;

private:
    std::shared_ptr<esfile> clipboard_;
};

} // namespace sorlent::test
