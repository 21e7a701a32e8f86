/*
 * Exercises copying of marked records and subrecords between files of a workspace. Each test
 * builds small files with DataFileBuilder, opens them through CopyFixture, marks whole records or
 * single subrecords, then copies into the clipboard or merges into one selected destination
 * record. It then checks the resulting subrecord types, IDs, record counts and the marks left on
 * the source. The merge cases contrast SameRecordType with AllRecordTypes, for a pasted record of
 * the target's type and for one of another type. Later tests pin down which record a partial copy
 * joins and which bytes a copied subrecord is written with.
 */
#include "workspace/CopyFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Strings = std::vector<std::string>;

/// The keys of the record's subrecords still marked for copy.
Strings StillMarked(const esfile& file, RecordRef record)
{
    // Only subrecords whose Copy mark is nonzero are listed, in the record's own order; a record
    // view with no subrecord collection gives an empty list instead of failing.
    Strings keys;
    if (const auto& subRecords = file.RecordView(record).SubRecords)
        for (const auto& subRecord : *subRecords)
            if (subRecord->Copy)
                keys.push_back(subRecord->Key);
    return keys;
}

// ---- the paste into a selected record ----------------------------------------------------------------

struct MergeCase
{
    // Also the instance's test name, through the instantiation's name generator and PrintTo.
    const char* Name;
    const char* SourceKey; ///< BOOK1 (the target's type) or NPC_2
    Strings MarkedSubrecords; ///< empty: the record is marked whole
    PasteMergeTypes MergeType;
    Strings TargetTypes; ///< the target's subrecords afterwards
    Strings StillMarked; ///< the source record's subrecords still marked afterwards

    // Found by argument-dependent lookup, so a failing case is printed by its name instead of as
    // raw bytes.
    friend void PrintTo(const MergeCase& param, std::ostream* out) { *out << param.Name; }
};

/// BOOK1 bk_s and NPC_2 npc_s, each with a subrecord the other's type requires.
DataFileBuilder BookAndPersonToPaste()
{
    // Placed after the header, the book and the person are the clip's records 1 and 2, which the
    // merge cases name as BOOK1 and NPC_2.
    DataFileBuilder builder;
    builder.Header()
        .Record("BOOK")
        .SubZ("NAME", "bk_s")
        .SubZ("FNAM", "Source")
        .SubZ("TEXT", "source text")
        .Sub("ITEX", Fields().Text("s.tga", 32));
    builder.Record("NPC_")
        .SubZ("NAME", "npc_s")
        .SubZ("FNAM", "Someone")
        .Sub("NPCS", Fields().Text("fireball", 32))
        .Sub("ITEX", Fields().Text("n.tga", 32));
    return builder;
}

class MergeIntoASelectedRecord : public CopyFixture, public testing::WithParamInterface<MergeCase>
{ };

TEST_P(MergeIntoASelectedRecord, appendsTheSubrecordsTheMergeRulesLetThrough)
{
    const auto& param = GetParam();
    auto clip = Open("Clip.esp", BookAndPersonToPaste());
    DataFileBuilder destinationBuilder;
    // The target has NAME, FNAM and TEXT but no ITEX; whatever the merge appends shows up after
    // these three.
    destinationBuilder.Header().Record("BOOK").SubZ("NAME", "bk_t").SubZ("FNAM", "Target").SubZ("TEXT", "t");
    auto destination = Open("Dest.esp", destinationBuilder);

    // An empty list marks the whole source record; otherwise each listed subrecord is marked on
    // its own.
    if (param.MarkedSubrecords.empty())
        clip->MarkForCopy(param.SourceKey);
    for (const auto& key : param.MarkedSubrecords)
        clip->MarkForCopy(param.SourceKey, key);
    MergeInto(*clip, *destination, "BOOK1", param.MergeType);

    EXPECT_EQ(SubrecordTypes(*destination, "BOOK1"), param.TargetTypes);
    // The target keeps its own ID: a pasted NAME never replaces bk_t.
    EXPECT_EQ(destination->RecordView("BOOK1").ID, "bk_t");
    EXPECT_EQ(destination->RecordCount, 1) << "a merge adds no record";
    // The source record's own mark is cleared after the merge whichever rules applied; the next
    // check lists which subrecord marks remain.
    EXPECT_EQ(clip->RecordView(param.SourceKey).Copy, 0);
    EXPECT_EQ(StillMarked(*clip, param.SourceKey), param.StillMarked);
}

// Traced for the whole book under SameRecordType: of NAME, FNAM, TEXT and ITEX, only TEXT and ITEX
// are appended after the target's three, NAME stays marked and FNAM is dropped without a mark. A
// person's ITEX enters the book only when marked by hand under AllRecordTypes. Under
// SameRecordType nothing of the person is appended: a whole-record mark then leaves no subrecord
// marked, while hand-marked NPCS and ITEX stay marked.
INSTANTIATE_TEST_SUITE_P(CopyMarked, MergeIntoASelectedRecord,
    testing::Values(
        // NAME is required in every book and the target has one; FNAM is "Unique" and the target has one.
        MergeCase { "sameTypeWhole", "BOOK1", {}, SameRecordType, { "NAME", "FNAM", "TEXT", "TEXT", "ITEX" },
            { "NAME" } },
        MergeCase { "sameTypeWholeAllTypes", "BOOK1", {}, AllRecordTypes,
            { "NAME", "FNAM", "TEXT", "TEXT", "ITEX" }, { "NAME" } },
        MergeCase { "sameTypePartial", "BOOK1", { "FNAM", "TEXT" }, SameRecordType,
            { "NAME", "FNAM", "TEXT", "TEXT" }, {} },
        // NAME and ITEX are required in every book: not offered. FNAM is required in every person, and the
        // target has one.
        MergeCase { "otherTypeWholeAllTypes", "NPC_2", {}, AllRecordTypes, { "NAME", "FNAM", "TEXT", "NPCS" },
            { "FNAM" } },
        MergeCase { "otherTypePartialAllTypes", "NPC_2", { "ITEX", "NPCS" }, AllRecordTypes,
            { "NAME", "FNAM", "TEXT", "NPCS", "ITEX" }, {} },
        MergeCase { "otherTypeWholeSameType", "NPC_2", {}, SameRecordType, { "NAME", "FNAM", "TEXT" }, {} },
        MergeCase { "otherTypePartialSameType", "NPC_2", { "ITEX", "NPCS" }, SameRecordType,
            { "NAME", "FNAM", "TEXT" }, { "NPCS", "ITEX" } }),
    [](const auto& info) { return std::string(info.param.Name); });

// Merging a record into itself appends one more TEXT and nothing else, so subrecords appended
// during the merge are not offered again; NAME and FNAM are refused as in sameTypeWhole.
TEST_F(CopyFixture, aRecordMergedIntoItselfTakesItsOwnSubrecordsOnce)
{
    DataFileBuilder builder;
    builder.Header().Record("BOOK").SubZ("NAME", "bk_a").SubZ("FNAM", "A").SubZ("TEXT", "a");
    auto file = Open("Book.esp", builder);
    file->MarkForCopy("BOOK1");

    MergeInto(*file, *file, "BOOK1", SameRecordType);

    EXPECT_EQ(SubrecordTypes(*file, "BOOK1"), (Strings { "NAME", "FNAM", "TEXT", "TEXT" }));
}

// ---- marked subrecords of a record ---------------------------------------------------------------------

TEST_F(CopyFixture, markedSubrecordsGoToARecordMadeForThemAndLaterOnesJoinIt)
{
    DataFileBuilder builder;
    builder.Header().Record("BOOK").SubZ("NAME", "bk_s").SubZ("FNAM", "S").SubZ("TEXT", "s");
    auto source = Open("Source.esp", builder);

    // NAME is marked after TEXT, yet the clipboard record holds NAME before TEXT: the copy follows
    // the source's subrecord order, not the order of marking.
    source->MarkForCopy("BOOK1", "TEXT");
    source->MarkForCopy("BOOK1", "NAME");
    CopyInto(*source, *Clipboard());
    // The second copy appends FNAM to the record the first copy made instead of making a second
    // record.
    source->MarkForCopy("BOOK1", "FNAM");
    CopyInto(*source, *Clipboard());

    const auto& clipboard = *Clipboard();
    ASSERT_EQ(Contents(clipboard), Strings { "BOOK:bk_s" });
    EXPECT_EQ(SubrecordTypes(clipboard, 0), (Strings { "NAME", "TEXT", "FNAM" }));
    // The clipboard's ID lookup knows the record made for the partial copy.
    EXPECT_EQ(IndexOfID(clipboard, "BOOK", "bk_s"), 0);
    // The source record is left unpacked after the copy, with its record mark and every subrecord
    // mark cleared.
    EXPECT_FALSE(source->RecordView(1).Packed);
    EXPECT_EQ(source->RecordView(1).Copy, 0);
    EXPECT_EQ(StillMarked(*source, 1), Strings {});
}

TEST_F(CopyFixture, subrecordsWithoutTheIDJoinTheRecordMadeForTheirRecord)
{
    DataFileBuilder builder;
    builder.Header().Record("BOOK").SubZ("NAME", "bk_s").SubZ("FNAM", "S").SubZ("TEXT", "s");
    auto source = Open("Source.esp", builder);

    source->MarkForCopy("BOOK1", "TEXT");
    CopyInto(*source, *Clipboard());
    source->MarkForCopy("BOOK1", "FNAM");
    CopyInto(*source, *Clipboard());

    // Without NAME the clipboard record has no ID to be found by, yet the second copy still joins
    // it; RecordCount is the highest index, so 0 means one record.
    ASSERT_EQ(Clipboard()->RecordCount, 0);
    EXPECT_EQ(SubrecordTypes(*Clipboard(), 0), (Strings { "TEXT", "FNAM" }));
}

TEST_F(CopyFixture, aPartialCopyWithNothingToAppendLeavesNoEmptyRecord)
{
    DataFileBuilder builder;
    builder.Header().Record("BOOK").SubZ("NAME", "bk_s").SubZ("FNAM", "S");
    auto source = Open("Source.esp", builder);
    // A copy level of 1 with no subrecord marked gives a partial copy with nothing to append.
    source->SetRecordCopyLevel("BOOK1", 1);

    CopyInto(*source, *Clipboard());

    // A highest index of -1: the clipboard holds no record, not even an empty one made for the
    // copy.
    EXPECT_EQ(Clipboard()->RecordCount, -1);
    EXPECT_EQ(source->RecordView(1).Copy, 0);
}

// ---- what a copied subrecord carries ---------------------------------------------------------------------

struct CopiedFieldCase
{
    const char* Name;
    const char* NewIcon; ///< empty: the field is not edited before the copy
    Bytes IconBytes; ///< the copy's ITEX data once packed

    friend void PrintTo(const CopiedFieldCase& param, std::ostream* out) { *out << param.Name; }
};

class CopiedSubrecord : public CopyFixture, public testing::WithParamInterface<CopiedFieldCase>
{ };

TEST_P(CopiedSubrecord, isWrittenAsTheSourceWouldWriteIt)
{
    const auto& param = GetParam();
    // The icon's field keeps bytes after its terminator that a fresh encoding would not write; the text
    // subrecord's type is stored in lower case.
    DataFileBuilder builder;
    // TextZ writes icon.tga with its terminator, 9 bytes, and the 23 bytes after it bring the
    // field to the 32 the ITEX header declares; the lower-case text subrecord holds body plus
    // terminator, 5 bytes.
    builder.Header()
        .Record("BOOK")
        .SubZ("NAME", "bk_s")
        .Sub("ITEX", Fields().TextZ("icon.tga").Text(std::string(23, 'x')))
        .SubZ("text", "body");
    auto source = Open("Source.esp", builder);
    // Unpacking the record and then its ITEX parses the Icon field, so an edited value can be set
    // on it.
    source->UnPackRecord(1, false);
    ASSERT_TRUE(source->UnpackSubRecord(1, "ITEX"));
    // An empty NewIcon leaves the parsed field untouched.
    if (*param.NewIcon)
        source->RecordView(1).SubRecords->Item("ITEX")->Properties()->Item("Icon")->Data
            = std::string(param.NewIcon);
    source->MarkForCopy("BOOK1", "ITEX");
    // Marked under its stored lower-case type.
    source->MarkForCopy("BOOK1", "text");

    CopyInto(*source, *Clipboard());
    // Packing the clipboard record encodes its subrecords, so Data holds the bytes as they would
    // be written.
    Clipboard()->PackRecord(0, false);

    Bytes expected;
    SubrecordHeader { "ITEX", 32 }.AppendTo(expected);
    expected.insert(expected.end(), param.IconBytes.begin(), param.IconBytes.end());
    SubrecordHeader { "text", 5 }.AppendTo(expected);
    const Bytes body = Fields().TextZ("body");
    expected.insert(expected.end(), body.begin(), body.end());
    const auto& copy = Clipboard()->RecordView(0);
    // Data is compared up to Size only.
    EXPECT_EQ(Bytes(copy.Data.begin(), copy.Data.begin() + copy.Size), expected);
}

// Unedited, the copy keeps the 23 bytes after the terminator; edited, ITEX is encoded afresh from
// new.tga at the fixed width of 32, matching the declared size either way.
INSTANTIATE_TEST_SUITE_P(CopyMarked, CopiedSubrecord,
    testing::Values(CopiedFieldCase { "uneditedKeepsItsBytes", "",
                        Fields().TextZ("icon.tga").Text(std::string(23, 'x')) },
        CopiedFieldCase { "editedIsWrittenFromItsValue", "new.tga", Fields().Text("new.tga", 32) }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CopyFixture, aCutSubrecordArrivesWithoutItsDeletionMark)
{
    DataFileBuilder builder;
    builder.Header().Record("BOOK").SubZ("NAME", "bk_s").SubZ("TEXT", "s");
    auto source = Open("Source.esp", builder);
    // The subrecord is marked deleted before it is marked for copy.
    source->MarkAsDeleted("BOOK1", "TEXT");
    source->MarkForCopy("BOOK1", "TEXT");

    CopyInto(*source, *Clipboard());
    // Purging the clipboard's deletion marks leaves TEXT in place, so the copy did not carry the
    // source's deletion mark.
    Clipboard()->DeleteMarked(false, nullptr);

    EXPECT_EQ(SubrecordTypes(*Clipboard(), 0), Strings { "TEXT" });
}

TEST_F(CopyFixture, aPasteIntoTheSelectedRecordAsTheMainWindowAsksLeavesTheRecordsOfThePastedIDAlone)
{
    // The main window asks for a merge by ID along with the paste into a record: the record it names
    // takes the subrecords, as without that request, and the destination's record of the pasted ID none.
    const std::pair<const char*, Strings> cases[] = {
        { "BOOK1", { "NAME", "FNAM", "TEXT", "TEXT", "ITEX" } },
        { "NPC_2", { "NAME", "FNAM", "TEXT", "NPCS" } },
    };
    // Each pass opens its own clip and destination under names made from the source key, so the
    // two cases share no file.
    for (const auto& [sourceKey, targetTypes] : cases) {
        SCOPED_TRACE(sourceKey);
        const std::string name = sourceKey;
        auto clip = Open("Clip" + name + ".esp", BookAndPersonToPaste());
        DataFileBuilder destinationBuilder;
        destinationBuilder.Header()
            .Record("BOOK")
            .SubZ("NAME", "bk_t")
            .SubZ("FNAM", "Target")
            .SubZ("TEXT", "t");
        // The destination also holds records with the clip's IDs bk_s and npc_s, as BOOK2 and
        // NPC_3; a merge by ID would pick them.
        destinationBuilder.Record("BOOK").SubZ("NAME", "bk_s").SubZ("FNAM", "Same ID").SubZ("TEXT", "s");
        destinationBuilder.Record("NPC_").SubZ("NAME", "npc_s").SubZ("FNAM", "Same ID");
        auto destination = Open("Dest" + name + ".esp", destinationBuilder);

        clip->MarkForCopy(sourceKey);
        std::string destKey = destination->FileName;
        bool merged = true;
        // Merged is requested, and BOOK1 is named as the record to paste into, under
        // AllRecordTypes.
        files.CopyMarked(clip->FileName, destKey, false, nullptr, false, merged, "BOOK1", AllRecordTypes);

        // The expected types match the whole-record AllRecordTypes merge cases above, for the book
        // and for the person.
        EXPECT_EQ(SubrecordTypes(*destination, "BOOK1"), targetTypes);
        EXPECT_EQ(SubrecordTypes(*destination, "BOOK2"), (Strings { "NAME", "FNAM", "TEXT" }));
        EXPECT_EQ(SubrecordTypes(*destination, "NPC_3"), (Strings { "NAME", "FNAM" }));
        EXPECT_EQ(destination->RecordCount, 3) << "a merge adds no record";
        // The merge flag still reads true after the call.
        EXPECT_TRUE(merged);
    }
}

} // namespace
} // namespace sorlent::test
