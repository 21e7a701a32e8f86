#include "workspace/esFiles.h"

#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "support/Corpus.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sorlent {
namespace {

/// A record as the copy must deliver it: its type and its bytes.
struct RecordBytes
{
    std::string RecordType;
    Bytes Body;

    friend bool operator==(const RecordBytes&, const RecordBytes&) = default;
    friend void PrintTo(const RecordBytes& record, std::ostream* out)
    {
        *out << record.RecordType << " (" << record.Body.size() << " bytes)";
    }
};

RecordBytes BytesOf(esfile& file, std::int32_t index)
{
    file.PackRecord(index, false);
    const auto& record = file.RecordView(index);
    return { record.RecordType, Bytes(record.Data.begin(), record.Data.begin() + record.Size) };
}

/// Every real file: copying all its records but the header into the clipboard gives each record once,
/// byte for byte, in file order (a record whose type and ID an earlier one has takes that one's place),
/// and pasting the clipboard back into the file replaces every record that has an ID, or whose type the
/// file holds once, instead of adding it again.
TEST(CopyOfRealFiles, deliversEveryRecordOnceByteForByteAndPastesBackWithoutDuplicates)
{
    SORLENT_REQUIRE_CORPUS();
    const auto formatTemplate = test::ShippedTemplate();
    test::ScriptedMessageService messages;
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        esFiles files;
        files.SetConfig(formatTemplate);
        auto clipboard = files.Add("<Clipboard>");
        clipboard->Clipboard = true;
        auto source = std::make_shared<esfile>();
        source->FormatTemplate = formatTemplate;
        // A refused or partial load would leave records out of both the copy and what it is compared with.
        ASSERT_EQ(source->LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);
        ASSERT_NE(files.Add(source->FileName, source), nullptr);

        std::vector<RecordBytes> expected;
        std::map<std::pair<std::string, std::string>, std::size_t> positionOfID;
        std::int32_t withoutID = 0;
        for (std::int32_t index = 1; index <= source->RecordCount; ++index) {
            const auto id = source->RecordView(index).ID;
            auto bytes = BytesOf(*source, index);
            const auto key = std::make_pair(bytes.RecordType, ToLowerAscii(id));
            if (id.empty()) {
                // Records without an ID are added again, except those of a type a file holds once.
                if (!formatTemplate->InstrExists(bytes.RecordType, "Unique"))
                    ++withoutID;
                expected.push_back(std::move(bytes));
            } else if (const auto held = positionOfID.find(key); held != positionOfID.end()) {
                expected[held->second] = std::move(bytes);
            } else {
                positionOfID.emplace(key, expected.size());
                expected.push_back(std::move(bytes));
            }
            source->MarkForCopy(index);
        }

        std::string clipboardKey;
        bool merged = false;
        files.CopyMarked(source->FileName, clipboardKey, false, nullptr, true, merged, "", SameRecordType);

        std::vector<RecordBytes> copied;
        for (std::int32_t index = 0; index <= clipboard->RecordCount; ++index)
            copied.push_back(BytesOf(*clipboard, index));
        EXPECT_EQ(copied, expected);

        const auto countBefore = source->RecordCount;
        for (std::int32_t index = 0; index <= clipboard->RecordCount; ++index)
            clipboard->MarkForCopy(index);
        std::string sourceKey = source->FileName;
        files.CopyMarked(clipboard->FileName, sourceKey, false, nullptr, false, merged, "", SameRecordType);
        EXPECT_EQ(source->RecordCount, countBefore + withoutID);
    }
}

} // namespace
} // namespace sorlent
