#include "controls/RawDataDump.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace sorlent::test {
namespace {

class RawDataDump : public testing::Test
{
protected:
    // The Dumps folder must exist beforehand; the last test shows that no dump is written without
    // it.
    RawDataDump() { std::filesystem::create_directory(program_ / "Dumps"); }

    [[nodiscard]] Bytes Dumped(const std::string& name) const
    {
        std::ifstream in(program_ / "Dumps" / name, std::ios::binary);
        // Reads the whole dump so that it can be compared with the bytes that were written.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    TempDir program_;
};

TEST_F(RawDataDump, writesTheBytesAloneAndReplacesAnEarlierDump)
{
    const Bytes first { 'N', 'A', 'M', 'E', 0, 7 };
    auto outcome = DumpRawBytes(program_.Path(), "Mod.esp", "BOOK2", "NAME", first);
    const auto path = program_.Path() / "Dumps" / "Mod.esp.BOOK2.NAME.bin";
    EXPECT_TRUE(outcome.Written);
    EXPECT_EQ(outcome.Message, "Raw data was dumped to file " + path.string());
    // The file holds exactly the given bytes, with no header.
    EXPECT_EQ(Dumped("Mod.esp.BOOK2.NAME.bin"), first);

    const Bytes second { 1 };
    EXPECT_TRUE(DumpRawBytes(program_.Path(), "Mod.esp", "BOOK2", "NAME", second).Written);
    // The shorter second dump replaces the first rather than being appended, so one byte remains.
    EXPECT_EQ(Dumped("Mod.esp.BOOK2.NAME.bin"), second);
}

TEST_F(RawDataDump, aWholeRecordIsNamedAll)
{
    EXPECT_EQ(SubrecordLabel(""), "ALL");
    EXPECT_EQ(SubrecordLabel("CNT_1"), "CNT_1");
    EXPECT_EQ(RawDumpPath(program_.Path(), "Mod.esp", "BOOK2", ""),
        program_.Path() / "Dumps" / "Mod.esp.BOOK2.ALL.bin");
}

TEST_F(RawDataDump, aNameFromTheFileCannotLeaveTheDumpFolder)
{
    // Each name contains "..", "/" or "\", any of which could point outside Dumps.
    for (const auto& [title, record, subrecord] : { std::tuple { "Mod.esp", "../1", "NAME" },
             std::tuple { "Mod.esp", "BOOK2", "A/../../x" }, std::tuple { "Mod.esp", "BO\\K2", "NAME" } }) {
        SCOPED_TRACE(std::string(record) + " " + subrecord);
        EXPECT_FALSE(RawDumpPath(program_.Path(), title, record, subrecord));
        const auto outcome = DumpRawBytes(program_.Path(), title, record, subrecord, Bytes { 1 });
        EXPECT_FALSE(outcome.Written);
        EXPECT_NE(outcome.Message.find("cannot name a file in the folder Dumps"), std::string::npos)
            << outcome.Message;
    }
    // None of the refused calls created a file.
    EXPECT_TRUE(std::filesystem::is_empty(program_.Path() / "Dumps"));
}

TEST_F(RawDataDump, aFailedWriteIsReportedAndLeavesWhatWasThere)
{
    // A folder stands where the dump would go.
    const auto blocked = program_.Path() / "Dumps" / "Mod.esp.BOOK2.ALL.bin";
    // A directory at the target path makes the write fail.
    std::filesystem::create_directory(blocked);
    const auto outcome = DumpRawBytes(program_.Path(), "Mod.esp", "BOOK2", "", Bytes { 1, 2 });
    EXPECT_FALSE(outcome.Written);
    // The message starts with "Cannot " and names the blocked path.
    EXPECT_EQ(outcome.Message.rfind("Cannot ", 0), 0u) << outcome.Message;
    EXPECT_NE(outcome.Message.find(blocked.string()), std::string::npos) << outcome.Message;
    EXPECT_TRUE(std::filesystem::is_directory(blocked));

    // Without the folder "Dumps" nothing is written either.
    std::filesystem::remove_all(program_.Path() / "Dumps");
    // Without the folder, the dump is refused.
    EXPECT_FALSE(DumpRawBytes(program_.Path(), "Mod.esp", "BOOK2", "NAME", Bytes { 1 }).Written);
}

} // namespace
} // namespace sorlent::test
