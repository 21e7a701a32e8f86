/*
 * Tests esFiles::CopyMarked, which copies the records and subrecords marked in one open file into
 * another file or into a clipboard file. The source and destination files are built with
 * DataFileBuilder under the copy template and opened through CopyFixture. Each test marks records,
 * calls CopyMarked, and then inspects the destination's record list, its packed bytes, its ID
 * index, its parent and child links and its tree marks. The cases cover adding or replacing by ID,
 * types a file holds only once, the parents and children of responses, collection ownership, bad
 * keys that throw before anything changes, merges, clipboard emptying, pruning of destination
 * marks and the cadence of progress reports. Each parameterised case is named after its Name
 * field, both in the generated test name and through PrintTo.
 */
#include "workspace/CopyFixture.h"

#include "model/esError.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Strings = std::vector<std::string>;

/// Appends a book: its ID, its name and, when given, its text.
DataFileBuilder& Book(
    DataFileBuilder& builder, std::string_view id, std::string_view name, std::string_view text = {})
{
    // The TEXT subrecord is written only when text is given, so a book built without text holds
    // just NAME and FNAM.
    builder.Record("BOOK").SubZ("NAME", id).SubZ("FNAM", name);
    if (!text.empty())
        builder.SubZ("TEXT", text);
    return builder;
}

/// Appends a topic followed by its responses (the load makes them its children).
DataFileBuilder& Topic(DataFileBuilder& builder, std::string_view id, const Strings& responses)
{
    // Each response is an INFO whose INAM holds its ID and whose NAME holds "said " plus that ID,
    // written right after the topic so the load makes it the topic's child.
    builder.Record("DIAL").SubZ("NAME", id);
    for (const auto& response : responses)
        builder.Record("INFO").SubZ("INAM", response).SubZ("NAME", "said " + response);
    return builder;
}

/// The record's bytes, packed first.
Bytes BytesOf(esfile& file, RecordRef record)
{
    // Packing first makes Data reflect any unpacked changes; only the first Size bytes of Data
    // belong to the record.
    file.PackRecord(record, false);
    const auto& held = file.RecordView(record);
    return Bytes(held.Data.begin(), held.Data.begin() + held.Size);
}

/// The author named in the file header's HEDR.
std::string HeaderAuthor(esfile& file)
{
    // The header record and its subrecord at position 1 are unpacked first so that their
    // properties exist. std::get throws if the Author property does not hold a string.
    file.UnPackRecord(0, false);
    EXPECT_TRUE(file.UnpackSubRecord(0, 1));
    const auto author = file.RecordView(0).SubRecords->Item(1)->Properties()->Item("Author");
    return std::get<std::string>(author->Data);
}

// ---- add or replace by ID ------------------------------------------------------------------------------

struct AddOrReplaceCase
{
    const char* Name;
    const char* DestinationBookID; ///< the ID of the destination's one book
    Strings Contents; ///< the destination afterwards
    std::int32_t CopyIndex; ///< where the copied book is
    const char* Key; ///< the copied book's key in the destination

    friend void PrintTo(const AddOrReplaceCase& param, std::ostream* out) { *out << param.Name; }
};

class AddOrReplace : public CopyFixture, public testing::WithParamInterface<AddOrReplaceCase>
{ };

// The source holds bk_a at index 1. The destination holds one book at index 1 and bk_last at index
// 2. The expected bytes are taken from the source before the copy.
TEST_P(AddOrReplace, placesTheBookByItsIDAndKeepsTheDestinationsKey)
{
    const auto& param = GetParam();
    DataFileBuilder sourceBuilder;
    Book(sourceBuilder.Header(), "bk_a", "Source Book", "source text");
    auto source = Open("Source.esp", sourceBuilder);
    DataFileBuilder destinationBuilder;
    Book(destinationBuilder.Header(), param.DestinationBookID, "Old Book");
    Book(destinationBuilder, "bk_last", "Last Book");
    auto destination = Open("Dest.esp", destinationBuilder);
    const auto expected = BytesOf(*source, 1);

    // A record key is its type followed by its index, so BOOK1 is the source's book at index 1.
    source->MarkForCopy("BOOK1");
    CopyInto(*source, *destination);

    EXPECT_EQ(Contents(*destination), param.Contents);
    EXPECT_EQ(BytesOf(*destination, param.CopyIndex), expected);
    EXPECT_EQ(destination->RecordView(param.CopyIndex).Key, param.Key);
    EXPECT_EQ(IndexOfID(*destination, "BOOK", "bk_a"), param.CopyIndex);
    const auto entry = destination->esRecArrayCatIndex->Item("BOOK")->esRecIDIndex->Item("bk_a");
    EXPECT_EQ(entry->ID(), "bk_a") << "the ID index names the record by its new ID";
    // The copy clears the source's mark.
    EXPECT_EQ(source->RecordView(1).Copy, 0);
}

// With no matching ID, bk_a is appended at index 3 under the key BOOK3. With a matching ID it
// replaces index 1 and keeps the key BOOK1. The ID match ignores case, and afterwards the record
// and the index entry both carry the copied bk_a.
INSTANTIATE_TEST_SUITE_P(CopyMarked, AddOrReplace,
    testing::Values(AddOrReplaceCase { "added", "bk_other",
                        { "TES3:", "BOOK:bk_other", "BOOK:bk_last", "BOOK:bk_a" }, 3, "BOOK3" },
        AddOrReplaceCase { "replaced", "bk_a", { "TES3:", "BOOK:bk_a", "BOOK:bk_last" }, 1, "BOOK1" },
        AddOrReplaceCase {
            "replacedWhatDiffersInCase", "BK_A", { "TES3:", "BOOK:bk_a", "BOOK:bk_last" }, 1, "BOOK1" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CopyFixture, pastingTheClipboardTwiceAddsNothingTheSecondTime)
{
    DataFileBuilder sourceBuilder;
    Book(Book(sourceBuilder.Header(), "bk_a", "A"), "bk_b", "B");
    auto source = Open("Source.esp", sourceBuilder);
    DataFileBuilder destinationBuilder;
    Book(destinationBuilder.Header(), "bk_b", "Old B");
    auto destination = Open("Dest.esp", destinationBuilder);

    source->MarkForCopy("BOOK1");
    source->MarkForCopy("BOOK2");
    std::string clipboardKey;
    bool merged = false;
    Clipboard();
    // With an empty destination key and replaceClipboard true, the key comes back filled with the
    // clipboard's file name.
    files.CopyMarked(source->FileName, clipboardKey, false, nullptr, true, merged, "", SameRecordType);
    ASSERT_EQ(clipboardKey, "<Clipboard>");
    // The clipboard holds no file header, so its records start at index 0.
    EXPECT_EQ(Contents(*Clipboard()), (Strings { "BOOK:bk_a", "BOOK:bk_b" }));

    MarkAll(*Clipboard());
    CopyInto(*Clipboard(), *destination);
    // On the first paste bk_b replaces the destination's book in place and bk_a is appended. On
    // the second, both IDs match and replace themselves, so the contents do not change.
    const Strings once { "TES3:", "BOOK:bk_b", "BOOK:bk_a" };
    EXPECT_EQ(Contents(*destination), once);

    MarkAll(*Clipboard());
    CopyInto(*Clipboard(), *destination);
    EXPECT_EQ(Contents(*destination), once);
}

// A pasted record holds the bytes its source read: they outlive the source file, which is closed before the
// destination is saved.
TEST_F(CopyFixture, aPastedRecordIsSavedWholeAfterItsSourceFileWasClosed)
{
    DataFileBuilder sourceBuilder;
    Book(Book(sourceBuilder.Header(), "bk_a", "A", "first text"), "bk_b", "B", "second text");
    auto source = Open("Source.esp", sourceBuilder);
    DataFileBuilder destinationBuilder;
    Book(destinationBuilder.Header(), "bk_c", "C");
    auto destination = Open("Dest.esp", destinationBuilder);
    // Records()[2] is bk_b, after the header at 0 and bk_a at 1.
    const auto pastedBody = sourceBuilder.Records()[2].Body;

    source->MarkForCopy("BOOK2");
    std::string clipboardKey;
    bool merged = false;
    Clipboard();
    files.CopyMarked(source->FileName, clipboardKey, false, nullptr, true, merged, "", SameRecordType);
    MarkAll(*Clipboard());
    CopyInto(*Clipboard(), *destination);
    // The source is removed from the workspace and the test's own handle is dropped before the
    // destination is saved.
    files.Remove(source->FileName);
    source.reset();

    const auto saved = folder / "Saved.esp";
    ASSERT_TRUE(destination->Save(saved.string(), "", false, nullptr));
    std::vector<Bytes> bodies;
    const auto bytes = ReadWholeFile(saved);
    // Walks the saved file one record at a time: a header of RecordHeaderSize bytes followed by
    // Size body bytes.
    for (std::size_t position = 0; position + RecordHeaderSize <= bytes.size();) {
        const auto header = *RecordHeader::Read(std::span(bytes).subspan(position));
        const auto body = bytes.begin() + static_cast<std::ptrdiff_t>(position + RecordHeaderSize);
        bodies.emplace_back(body, body + header.Size);
        position += RecordHeaderSize + static_cast<std::size_t>(header.Size);
    }
    // The saved file holds the header, bk_c and the pasted bk_b.
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[2], pastedBody);
    EXPECT_EQ(bodies[1], destinationBuilder.Records()[1].Body);
}

TEST_F(CopyFixture, aRecordMarkedWithCancelCopyIsNotCopiedButIsUnmarked)
{
    DataFileBuilder builder;
    Book(builder.Header(), "bk_a", "A");
    auto source = Open("Source.esp", builder);
    auto marked = source->Record(1);
    // A Copy value of 2 is what MarkForCopy on a whole record leaves (see BadKeys). The cancel
    // modifier must override it.
    marked.Copy = 2;
    marked.CopyModifier = aieCancelCopy;
    source->ReplaceRecord(1, marked);

    CopyInto(*source, *Clipboard());

    // A RecordCount of -1 means no records at all, because records run from index 0 to
    // RecordCount.
    EXPECT_EQ(Clipboard()->RecordCount, -1);
    // Even a cancelled mark is cleared.
    EXPECT_EQ(source->RecordView(1).Copy, 0);
}

TEST_F(CopyFixture, recordsWithoutAnIDAreNeverTakenForOneAnother)
{
    DataFileBuilder builder;
    builder.Header().Record("LAND").Sub("INTV", Fields().Long(1).Long(2));
    builder.Record("LAND").Sub("INTV", Fields().Long(3).Long(4));
    auto source = Open("Source.esp", builder);
    auto destination = Open("Dest.esp", DataFileBuilder().Header());
    const auto first = BytesOf(*source, 1);
    const auto second = BytesOf(*source, 2);

    MarkAll(*source);
    // Unmarks the header so that only the two LAND records are copied.
    source->SetRecordCopyLevel(0, 0);
    CopyInto(*source, *destination);

    // LAND has no ID property in the template, so neither record replaces the other and both are
    // added.
    ASSERT_EQ(Contents(*destination), (Strings { "TES3:", "LAND:", "LAND:" }));
    EXPECT_EQ(BytesOf(*destination, 1), first);
    EXPECT_EQ(BytesOf(*destination, 2), second);
    // The records without an ID leave no empty-ID entry in the index.
    EXPECT_FALSE(destination->esRecArrayCatIndex->Item("LAND")->esRecIDIndex->Exists(""));
}

// ---- "Unique" record types -----------------------------------------------------------------------------

struct UniqueCase
{
    const char* Name;
    std::function<void(DataFileBuilder&)> SourceRecord; ///< appended after the source's header
    std::function<void(DataFileBuilder&)> DestinationRecord; ///< the destination's one record of the type
    const char* Key; ///< the source record marked whole
    const char* RecordType;
    std::int32_t ReplacedIndex; ///< the destination's record of the type
    const char* GoneID; ///< the ID the destination's record had, which leaves the ID index

    friend void PrintTo(const UniqueCase& param, std::ostream* out) { *out << param.Name; }
};

class UniqueTypes : public CopyFixture, public testing::WithParamInterface<UniqueCase>
{ };

// The source header's author is "source" and the destination's is "destination". bk_last follows
// the destination's unique record, and its bytes are kept in order to catch a replacement written
// into the last slot instead.
TEST_P(UniqueTypes, replaceTheDestinationsOneRecordOfTheTypeAndLeaveItsLastRecordAlone)
{
    const auto& param = GetParam();
    DataFileBuilder sourceBuilder;
    sourceBuilder.Header(0, "source");
    param.SourceRecord(sourceBuilder);
    auto source = Open("Source.esp", sourceBuilder);
    DataFileBuilder destinationBuilder;
    destinationBuilder.Header(0, "destination");
    param.DestinationRecord(destinationBuilder);
    Book(destinationBuilder, "bk_last", "Last");
    auto destination = Open("Dest.esp", destinationBuilder);
    const auto countBefore = destination->RecordCount;
    const auto expected = BytesOf(*source, param.Key);
    const auto lastBefore = BytesOf(*destination, countBefore);

    source->MarkForCopy(param.Key);
    CopyInto(*source, *destination);

    EXPECT_EQ(destination->RecordCount, countBefore);
    EXPECT_EQ(BytesOf(*destination, countBefore), lastBefore) << "the last record is not overwritten";
    // The category still holds exactly one record after the copy.
    EXPECT_EQ(destination->esRecArrayCatIndex->Item(param.RecordType)->esRecArrayCatEntries->Count(), 1);
    // The header is checked through its HEDR author instead of its bytes.
    if (std::string_view(param.RecordType) == "TES3") {
        EXPECT_EQ(HeaderAuthor(*destination), "source");
    } else {
        EXPECT_EQ(BytesOf(*destination, param.ReplacedIndex), expected);
        EXPECT_EQ(
            IndexOfID(*destination, param.RecordType, source->RecordView(param.Key).ID), param.ReplacedIndex);
    }
    // GoneID is an empty string in the header case, which has no ID to check.
    if (*param.GoneID) {
        EXPECT_EQ(IndexOfID(*destination, param.RecordType, param.GoneID), -1);
    }
}

// The header is copied under key TES30 at index 0. The player record replaces the destination's
// even though the IDs differ, because PLYR is unique; the old ID, hero, then leaves the index.
INSTANTIATE_TEST_SUITE_P(CopyMarked, UniqueTypes,
    testing::Values(
        UniqueCase { "fileHeader", [](DataFileBuilder&) {}, [](DataFileBuilder&) {}, "TES30", "TES3", 0, "" },
        UniqueCase { "playerWithAnotherID",
            [](DataFileBuilder& builder) { builder.Record("PLYR").SubZ("NAME", "player"); },
            [](DataFileBuilder& builder) { builder.Record("PLYR").SubZ("NAME", "hero"); }, "PLYR1", "PLYR", 1,
            "hero" }),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- parents -------------------------------------------------------------------------------------------

struct ParentCase
{
    const char* Name;
    std::function<void(DataFileBuilder&)> Destination; ///< the destination after its header
    bool ParentInSource; ///< false: the response names a topic the source does not hold
    Strings Contents; ///< the destination afterwards
    const char* ParentKey; ///< the copied response's parent in the destination
    const char* ParentID;

    friend void PrintTo(const ParentCase& param, std::ostream* out) { *out << param.Name; }
};

class ParentOfACopiedRecord : public CopyFixture, public testing::WithParamInterface<ParentCase>
{ };

// The source holds the topic greet at DIAL1 and its response i1 at INFO2. Only the response is
// marked.
TEST_P(ParentOfACopiedRecord, isTheDestinationsRecordWithTheParentsID)
{
    const auto& param = GetParam();
    DataFileBuilder sourceBuilder;
    Topic(sourceBuilder.Header(), "greet", { "i1" });
    auto source = Open("Source.esp", sourceBuilder);
    // Points the response at a key and an ID that neither file holds.
    if (!param.ParentInSource) {
        auto response = source->Record("INFO2");
        response.ParentRecord = "DIAL7";
        response.ParentID = "gone";
        source->ReplaceRecord(2, response);
    }
    DataFileBuilder destinationBuilder;
    destinationBuilder.Header();
    param.Destination(destinationBuilder);
    auto destination = Open("Dest.esp", destinationBuilder);

    source->MarkForCopy("INFO2");
    CopyInto(*source, *destination);

    ASSERT_EQ(Contents(*destination), param.Contents);
    // The copied response is found through the destination's ID index, since its index differs
    // from case to case.
    const auto index = IndexOfID(*destination, "INFO", "i1");
    const auto& response = destination->RecordView(index);
    EXPECT_EQ(response.ParentRecord, param.ParentKey);
    EXPECT_EQ(response.ParentID, param.ParentID);
    // When the response has a parent, the parent's child list holds only that response's key.
    if (*param.ParentKey) {
        EXPECT_EQ(ChildrenOf(*destination, param.ParentKey), Strings { response.Key });
    }
}

// In the first case the response is linked to greet at DIAL2 by ID, not to DIAL1 by key, and the
// topic is not copied. In the second the destination lacks greet, so the topic comes from the
// source first and lands at DIAL2 after the book. In the third the response is added with no
// parent.
INSTANTIATE_TEST_SUITE_P(CopyMarked, ParentOfACopiedRecord,
    testing::Values(
        // The source's key of the topic, DIAL1, names another topic in the destination.
        ParentCase { "heldByTheDestination",
            [](DataFileBuilder& builder) { Topic(Topic(builder, "other", {}), "greet", {}); }, true,
            { "TES3:", "DIAL:other", "DIAL:greet", "INFO:i1" }, "DIAL2", "greet" },
        ParentCase { "copiedFromTheSourceFirst", [](DataFileBuilder& builder) { Book(builder, "bk", "B"); },
            true, { "TES3:", "BOOK:bk", "DIAL:greet", "INFO:i1" }, "DIAL2", "greet" },
        ParentCase { "heldByNeither", [](DataFileBuilder& builder) { Book(builder, "bk", "B"); }, false,
            { "TES3:", "BOOK:bk", "INFO:i1" }, "", "" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CopyFixture, aReplacedRecordTakesItsParentInTheDestinationAndLeavesItsOldOne)
{
    DataFileBuilder sourceBuilder;
    Topic(sourceBuilder.Header(), "greet", { "i1" });
    auto source = Open("Source.esp", sourceBuilder);
    // The destination's i1 answers "other", at the key the source's topic has.
    DataFileBuilder destinationBuilder;
    // The destination holds other at DIAL1, its i1 at INFO2 and greet at DIAL3.
    Topic(Topic(destinationBuilder.Header(), "other", { "i1" }), "greet", {});
    auto destination = Open("Dest.esp", destinationBuilder);
    ASSERT_EQ(destination->RecordView("INFO2").ParentRecord, "DIAL1");

    source->MarkForCopy("INFO2");
    CopyInto(*source, *destination);

    // i1 is replaced in place at index 2, so it now sits between other and greet.
    ASSERT_EQ(Contents(*destination), (Strings { "TES3:", "DIAL:other", "INFO:i1", "DIAL:greet" }));
    EXPECT_EQ(destination->RecordView("INFO2").ParentRecord, "DIAL3");
    EXPECT_EQ(destination->RecordView("INFO2").ParentID, "greet");
    // The replaced response moves to greet's child list and leaves other's.
    EXPECT_EQ(ChildrenOf(*destination, "DIAL3"), Strings { "INFO2" });
    EXPECT_EQ(ChildrenOf(*destination, "DIAL1"), Strings {});
}

// ---- children ------------------------------------------------------------------------------------------

TEST_F(CopyFixture, aTopicTakesEachOfItsResponsesOnceLinkedToItsNewKey)
{
    DataFileBuilder builder;
    // The source holds greet at 1, i1 at 2, i2 at 3, bye at 4 and i3 at 5. i2 is marked both on
    // its own and through its topic, yet the copy holds it only once.
    Topic(Topic(builder.Header(), "greet", { "i1", "i2" }), "bye", { "i3" });
    auto source = Open("Source.esp", builder);
    source->MarkForCopy("DIAL1");
    source->MarkForCopy("INFO3");

    CopyInto(*source, *Clipboard());

    const auto& clipboard = *Clipboard();
    ASSERT_EQ(Contents(clipboard), (Strings { "DIAL:greet", "INFO:i1", "INFO:i2" }));
    // The child keys are the clipboard's new keys, not the source's INFO2 and INFO3.
    EXPECT_EQ(ChildrenOf(clipboard, "DIAL0"), (Strings { "INFO1", "INFO2" }));
    for (const auto* key : { "INFO1", "INFO2" }) {
        EXPECT_EQ(clipboard.RecordView(key).ParentRecord, "DIAL0") << key;
        EXPECT_EQ(clipboard.RecordView(key).ParentID, "greet") << key;
    }
    for (std::int32_t index = 0; index <= source->RecordCount; ++index)
        EXPECT_EQ(source->RecordView(index).Copy, 0) << index;
    // The source's child list is unchanged, and the clipboard's topic holds a separate list
    // object.
    EXPECT_EQ(ChildrenOf(*source, "DIAL1"), (Strings { "INFO2", "INFO3" }));
    EXPECT_NE(clipboard.RecordView("DIAL0").ChildRecords, source->RecordView("DIAL1").ChildRecords);
}

TEST_F(CopyFixture, aTopicReplacedByIDKeepsTheDestinationsOwnResponses)
{
    DataFileBuilder sourceBuilder;
    Topic(sourceBuilder.Header(), "greet", { "new" });
    auto source = Open("Source.esp", sourceBuilder);
    DataFileBuilder destinationBuilder;
    Topic(destinationBuilder.Header(), "greet", { "old" });
    auto destination = Open("Dest.esp", destinationBuilder);

    source->MarkForCopy("DIAL1");
    CopyInto(*source, *destination);

    // The topic is replaced by ID, the destination's response old stays its child, and new is
    // added after it.
    EXPECT_EQ(Contents(*destination), (Strings { "TES3:", "DIAL:greet", "INFO:old", "INFO:new" }));
    EXPECT_EQ(ChildrenOf(*destination, "DIAL1"), (Strings { "INFO2", "INFO3" }));
}

TEST_F(CopyFixture, pastedResponsesAreSavedAfterTheirTopic)
{
    DataFileBuilder sourceBuilder;
    Topic(sourceBuilder.Header(), "greet", { "i1", "i2" });
    auto source = Open("Source.esp", sourceBuilder);
    DataFileBuilder destinationBuilder;
    Topic(Topic(destinationBuilder.Header(), "other", { "o1" }), "last", {});
    auto destination = Open("Dest.esp", destinationBuilder);

    source->MarkForCopy("DIAL1");
    CopyInto(*source, *destination);
    ASSERT_TRUE(destination->Save((folder / "Saved.esp").string(), "Saved.esp", false, nullptr));

    esfile saved;
    saved.FormatTemplate = formatTemplate;
    // Reloading makes each INFO a child of the topic before it. A ParentID of greet therefore
    // shows that both responses were written after greet and not after last.
    ASSERT_EQ(saved.LoadFile((folder / "Saved.esp").string(), true, false, nullptr), esfile::LoadSucceeded);
    const auto i1 = IndexOfID(saved, "INFO", "i1");
    const auto i2 = IndexOfID(saved, "INFO", "i2");
    ASSERT_GE(i1, 0);
    ASSERT_GE(i2, 0);
    EXPECT_EQ(saved.RecordView(i1).ParentID, "greet");
    EXPECT_EQ(saved.RecordView(i2).ParentID, "greet");
}

// ---- ownership -----------------------------------------------------------------------------------------

TEST_F(CopyFixture, aCopiedRecordSharesNoCollectionWithItsSource)
{
    DataFileBuilder builder;
    Book(builder.Header(), "bk_a", "A", "text");
    auto source = Open("Source.esp", builder);
    // Unpacks the source record so that it holds subrecord collections. Taking its bytes packs it,
    // so it is unpacked again before the copy.
    source->UnPackSubHeaders(1, "NAME", 1);
    source->UnPackRecord(1, false);
    const auto sourceBytes = BytesOf(*source, 1);
    source->UnPackRecord(1, false);
    source->MarkForCopy("BOOK1");

    CopyInto(*source, *Clipboard());

    const auto& copy = Clipboard()->RecordView(0);
    // The copy arrives packed, with no subrecord or header collections, but with a child list of
    // its own.
    EXPECT_EQ(copy.SubRecords, nullptr);
    EXPECT_EQ(copy.SubRecHeaders, nullptr);
    ASSERT_NE(copy.ChildRecords, nullptr);
    EXPECT_NE(copy.ChildRecords, source->RecordView(1).ChildRecords);
    (void)Clipboard()->AddSubrecord(0, "ITEX");
    EXPECT_EQ(BytesOf(*source, 1), sourceBytes);
    EXPECT_EQ(SubrecordTypes(*Clipboard(), 0), (Strings { "NAME", "FNAM", "TEXT", "ITEX" }));
}

// ---- keys, the clipboard and the caller's arguments ------------------------------------------------------

struct BadKeyCase
{
    const char* Name;
    const char* SourceKey; ///< empty: the source file's
    const char* DestinationKey; ///< empty: the clipboard; "-": the destination file's
    bool OpenClipboard;
    const char* DestRecordKey;
    bool ReplaceClipboard;

    friend void PrintTo(const BadKeyCase& param, std::ostream* out) { *out << param.Name; }
};

class BadKeys : public CopyFixture, public testing::WithParamInterface<BadKeyCase>
{ };

TEST_P(BadKeys, raiseBeforeEitherFileChanges)
{
    const auto& param = GetParam();
    DataFileBuilder builder;
    Book(builder.Header(), "bk_a", "A", "text");
    auto source = Open("Source.esp", builder);
    auto destination = Open("Dest.esp", DataFileBuilder().Header());
    if (param.OpenClipboard) {
        DataFileBuilder clipBuilder;
        Book(clipBuilder.Header(), "bk_clip", "C");
        auto clip = Open("Clip.esp", clipBuilder);
        clip->Clipboard = true;
    }
    source->MarkForCopy("BOOK1");
    // The file opened third is the clip file marked as a clipboard.
    const auto clipboardBefore = param.OpenClipboard ? Contents(*files.Item(3)) : Strings {};

    std::string destKey
        = std::string_view(param.DestinationKey) == "-" ? destination->FileName : param.DestinationKey;
    const std::string sourceKey = *param.SourceKey ? param.SourceKey : source->FileName;
    bool merged = false;
    // Every case must throw esError.
    EXPECT_THROW(files.CopyMarked(sourceKey, destKey, false, nullptr, param.ReplaceClipboard, merged,
                     param.DestRecordKey, AllRecordTypes),
        esError);

    // After the throw the source keeps its mark, the destination and the clipboard are unchanged
    // and merged stays false.
    EXPECT_EQ(source->RecordView(1).Copy, 2);
    EXPECT_EQ(Contents(*destination), Strings { "TES3:" });
    if (param.OpenClipboard) {
        EXPECT_EQ(Contents(*files.Item(3)), clipboardBefore);
    }
    EXPECT_FALSE(merged);
}

// In order, the cases are: a source key that is not open, a destination key that is not open, an
// empty destination key with no clipboard open, a merge into BOOK9, which the destination lacks,
// and a merge into the clipboard's BOOK1, which exists now but would go when the clipboard is
// emptied.
INSTANTIATE_TEST_SUITE_P(CopyMarked, BadKeys,
    testing::Values(BadKeyCase { "sourceNotOpen", "/nowhere/x.esp", "-", false, "", false },
        BadKeyCase { "destinationNotOpen", "", "NewFile007", false, "", false },
        BadKeyCase { "noClipboardOpen", "", "", false, "", false },
        BadKeyCase { "mergeIntoAMissingRecord", "", "-", false, "BOOK9", false },
        BadKeyCase { "mergeIntoAClipboardRecordAboutToBeEmptied", "", "", true, "BOOK1", true }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CopyFixture, anEmptyDestinationKeyNamesTheFirstClipboardWhichReplaceClipboardEmptiesFirst)
{
    DataFileBuilder builder;
    Book(Book(builder.Header(), "bk_a", "A"), "bk_b", "B");
    auto source = Open("Source.esp", builder);
    Clipboard();
    // With two clipboards open, an empty key names the first one, and the second stays empty
    // (RecordCount -1).
    auto second = files.Add("<Clipboard1>");
    second->Clipboard = true;
    source->MarkForCopy("BOOK1");
    std::string key;
    bool merged = false;
    files.CopyMarked(source->FileName, key, false, nullptr, true, merged, "", SameRecordType);
    EXPECT_EQ(key, "<Clipboard>");
    EXPECT_FALSE(merged);

    source->MarkForCopy("BOOK2");
    key.clear();
    // Each copy empties the clipboard first, so only bk_b remains after the second one.
    files.CopyMarked(source->FileName, key, false, nullptr, true, merged, "", SameRecordType);
    EXPECT_EQ(Contents(*Clipboard()), Strings { "BOOK:bk_b" });
    EXPECT_EQ(second->RecordCount, -1);
}

TEST_F(CopyFixture, copyingTheClipboardsMarksIntoItselfDoesNotEmptyItFirst)
{
    DataFileBuilder builder;
    Book(Book(builder.Header(), "bk_a", "A"), "bk_b", "B");
    auto source = Open("Source.esp", builder);
    source->MarkForCopy("BOOK1");
    source->MarkForCopy("BOOK2");
    CopyInto(*source, *Clipboard());
    const auto before = BytesOf(*Clipboard(), 0);

    Clipboard()->MarkForCopy("BOOK0");
    std::string key;
    bool merged = false;
    // With the clipboard as its own source, replaceClipboard does not empty it, and bk_a replaces
    // itself by ID.
    files.CopyMarked(Clipboard()->FileName, key, false, nullptr, true, merged, "", SameRecordType);

    EXPECT_EQ(Contents(*Clipboard()), (Strings { "BOOK:bk_a", "BOOK:bk_b" }));
    EXPECT_EQ(BytesOf(*Clipboard(), 0), before);
}

TEST_F(CopyFixture, aMergeByIDAppendsToTheRecordWithTheIDAndAddsTheOthersWhole)
{
    DataFileBuilder mine;
    Book(mine.Header(), "bk_a", "Mine", "my text").Sub("ITEX", Fields().Text("icon", 32));
    auto destination = Open("Mine.esp", mine);
    DataFileBuilder theirs;
    Book(Book(theirs.Header(), "bk_a", "Theirs", "their text"), "bk_b", "New");
    auto source = Open("Theirs.esp", theirs);
    source->MarkForCopy("BOOK1");
    source->MarkForCopy("BOOK2");

    std::string destKey = destination->FileName;
    // Merge is requested, and the flag is still true afterwards.
    bool merge = true;
    files.CopyMarked(source->FileName, destKey, false, nullptr, false, merge, "", SameRecordType);

    EXPECT_TRUE(merge);
    EXPECT_EQ(Contents(*destination), (Strings { "TES3:", "BOOK:bk_a", "BOOK:bk_b" }));
    // Its own name stays (one is allowed); the required ID is not added twice; the text is appended.
    EXPECT_EQ(SubrecordTypes(*destination, "BOOK1"), (Strings { "NAME", "FNAM", "TEXT", "ITEX", "TEXT" }));
    // bk_b has no counterpart in the destination, so it is added whole.
    EXPECT_EQ(SubrecordTypes(*destination, "BOOK2"), (Strings { "NAME", "FNAM" }));
    EXPECT_EQ(source->RecordView("BOOK1").Copy, 0);
    EXPECT_EQ(source->RecordView("BOOK2").Copy, 0);
}

TEST_F(CopyFixture, aMergeByIDIntoTheSourceFileItselfLeavesEveryRecordAsItWas)
{
    DataFileBuilder builder;
    Book(Book(builder.Header(), "bk_a", "A", "text"), "bk_b", "B");
    auto file = Open("Source.esp", builder);
    const auto before = BytesOf(*file, 1);
    MarkAll(*file);

    std::string destKey = file->FileName;
    bool merge = true;
    // Merging every record of a file into itself finds each record by its own ID and changes no
    // byte.
    files.CopyMarked(file->FileName, destKey, false, nullptr, false, merge, "", AllRecordTypes);

    EXPECT_EQ(Contents(*file), (Strings { "TES3:", "BOOK:bk_a", "BOOK:bk_b" }));
    EXPECT_EQ(SubrecordTypes(*file, "BOOK1"), (Strings { "NAME", "FNAM", "TEXT" }));
    EXPECT_EQ(BytesOf(*file, 1), before);
}

TEST_F(CopyFixture, withNothingMarkedNothingIsCopiedOrEmptiedAndTheCallersMergeFlagStays)
{
    DataFileBuilder builder;
    Book(builder.Header(), "bk_a", "A");
    auto source = Open("Source.esp", builder);
    source->MarkForCopy("BOOK1");
    // This copy clears BOOK1's mark, so the call below finds nothing marked.
    CopyInto(*source, *Clipboard());
    Clipboard()->CheckedNodes->Add("BOOK0", EditNone);
    ProgressLog log;

    std::string key = Clipboard()->FileName;
    bool merged = true;
    // Even with replaceClipboard true, the clipboard keeps its record and its mark, merged stays
    // true, no "Rebuilding" text is reported and the log still ends with Done.
    files.CopyMarked(source->FileName, key, false, &log, true, merged, "", SameRecordType);

    EXPECT_TRUE(merged);
    EXPECT_EQ(Contents(*Clipboard()), Strings { "BOOK:bk_a" });
    EXPECT_TRUE(Clipboard()->CheckedNodes->Exists("BOOK0"));
    EXPECT_TRUE(log.Texts("Rebuilding").empty());
    EXPECT_EQ(log.Calls.back(), "Done");
}

// ---- marks of the destination ---------------------------------------------------------------------------

TEST_F(CopyFixture, marksOfTheDestinationKeepOnlyWhatItStillHolds)
{
    DataFileBuilder clipBuilder;
    clipBuilder.Header().Record("BOOK").SubZ("NAME", "bk_old").SubZ("FNAM", "Old").SubZ("TEXT", "t");
    clipBuilder.Record("NPC_").SubZ("NAME", "npc").SubZ("FNAM", "N");
    DataFileBuilder sourceBuilder;
    Book(sourceBuilder.Header(), "bk_new", "New");
    auto source = Open("Source.esp", sourceBuilder);
    // The clipboard starts with a book and a person, both marked in its tree.
    auto clip = Clipboard();
    auto old = Open("Old.esp", clipBuilder);
    MarkAll(*old);
    // Unmarks the header so that the clipboard receives only the book and the person.
    old->SetRecordCopyLevel(0, 0);
    CopyInto(*old, *clip);
    ASSERT_EQ(Contents(*clip), (Strings { "BOOK:bk_old", "NPC_:npc" }));
    const Strings marks { "BOOK", "NPC_", "BOOK0", "NPC_1", "BOOK0.NAME", "BOOK0.TEXT" };
    for (const auto& mark : marks)
        clip->CheckedNodes->Add(mark, EditNone);

    source->MarkForCopy("BOOK1");
    // The clipboard is emptied first, and bk_new lands at BOOK0.
    CopyInto(*source, *clip, nullptr, true);

    ASSERT_EQ(Contents(*clip), Strings { "BOOK:bk_new" });
    const auto kept = KeysOf(*clip->CheckedNodes);
    // The BOOK category, the BOOK0 record and its NAME still exist. The new book has no TEXT, and
    // the NPC_ category and NPC_1 are gone, so those marks are dropped.
    EXPECT_EQ(kept, (Strings { "BOOK", "BOOK0", "BOOK0.NAME" }));
    EXPECT_TRUE(clip->RecordView("BOOK0").Packed) << "the record unpacked for the check is packed again";
}

// A category's mark names something only while the category holds records. The category a delete emptied
// stays; its mark goes with the next paste, so that the books pasted after it are not marked through it.
TEST_F(CopyFixture, theMarkOfACategoryADeleteEmptiedGoesWithTheNextPaste)
{
    DataFileBuilder pluginBuilder;
    Book(pluginBuilder.Header(), "bk_only", "Only");
    pluginBuilder.Record("NPC_").SubZ("NAME", "npc").SubZ("FNAM", "N");
    auto plugin = Open("Plugin.esp", pluginBuilder);
    plugin->MarkAsDeleted("BOOK1");
    // Deleting bk_only leaves the BOOK category in place with no records, as the asserts confirm.
    plugin->DeleteMarked(false, nullptr);
    const auto books = plugin->esRecArrayCatIndex->Item("BOOK");
    ASSERT_TRUE(books);
    ASSERT_EQ(books->esRecArrayCatEntries->Count(), 0);
    plugin->Mark("BOOK");
    DataFileBuilder sourceBuilder;
    sourceBuilder.Header().Record("NPC_").SubZ("NAME", "jiub").SubZ("FNAM", "Jiub");
    Book(sourceBuilder, "bk_later", "Later");
    auto source = Open("Source.esp", sourceBuilder);

    source->MarkForCopy("NPC_1");
    // The paste drops the BOOK mark, even though it pasted a person.
    CopyInto(*source, *plugin);
    EXPECT_EQ(KeysOf(*plugin->CheckedNodes), Strings {});

    source->MarkForCopy("BOOK2");
    CopyInto(*source, *plugin);
    // The person keeps index 1 after the delete, and the pasted records follow it.
    EXPECT_EQ(Contents(*plugin), (Strings { "TES3:", "NPC_:npc", "NPC_:jiub", "BOOK:bk_later" }));
    EXPECT_EQ(KeysOf(*plugin->CheckedNodes), Strings {}) << "the later book is not marked";
}

// ---- progress --------------------------------------------------------------------------------------------

struct ProgressCase
{
    const char* Name;
    std::function<void(esfile&)> Mark; ///< marks of the source: a header and 119 books bk_1 ... bk_119
    int Marks; ///< the clipboard holds the marks NPC_1 ... NPC_<Marks>, in that order
    Strings Reported; ///< the operation's own texts, in order

    friend void PrintTo(const ProgressCase& param, std::ostream* out) { *out << param.Name; }
};

class CopyProgressReports : public CopyFixture, public testing::WithParamInterface<ProgressCase>
{ };

TEST_P(CopyProgressReports, reportTheFirstItemAndThenEvery51st)
{
    const auto& param = GetParam();
    DataFileBuilder builder;
    builder.Header();
    // Each book has an ID, a name and a text, so the source holds the header at index 0 and bk_1
    // to bk_119 at indexes 1 to 119.
    for (int number = 1; number <= 119; ++number)
        Book(builder, "bk_" + std::to_string(number), "B", "t");
    auto source = Open("Source.esp", builder);
    param.Mark(*source);
    for (int number = 1; number <= param.Marks; ++number)
        Clipboard()->CheckedNodes->Add("NPC_" + std::to_string(number), EditNone);
    ProgressLog log;

    CopyInto(*source, *Clipboard(), &log);

    Strings reported;
    // Gathers the operation's own texts by prefix, checking first, then copying, then marks.
    for (const auto* prefix : { "Checking Record ", "Copying ", "Updating Marked Entries " })
        for (const auto& text : log.Texts(prefix))
            reported.push_back(text);
    EXPECT_EQ(reported, param.Reported);
    Strings expectedTail;
    // The run must end with one report for each percent from 10 to 100, each without text,
    // followed by Done.
    for (int percent = 10; percent <= 100; ++percent)
        expectedTail.push_back(std::to_string(percent) + " ");
    expectedTail.push_back("Done");
    ASSERT_GE(log.Calls.size(), expectedTail.size());
    const Strings tail(log.Calls.end() - static_cast<std::ptrdiff_t>(expectedTail.size()), log.Calls.end());
    EXPECT_EQ(tail, expectedTail);
}

// The reports fall on the first item and then on every 51st. In the last case nothing is marked:
// the header and the 119 books take steps 0 to 119, and the clipboard's 34 marks are processed
// from the last, taking steps 120 to 153. Since 153 = 3 × 51, the report lands on NPC_1.
INSTANTIATE_TEST_SUITE_P(CopyMarked, CopyProgressReports,
    testing::Values(
        ProgressCase { "checkingUpToTheOnlyMarkedRecord", [](esfile& file) { file.MarkForCopy(119); }, 0,
            { "Checking Record TES3 ", "Checking Record BOOK bk_51", "Checking Record BOOK bk_102" } },
        ProgressCase { "oneCounterForCheckingAndCopying",
            [](esfile& file) {
                for (int index = 1; index <= 119; ++index)
                    file.MarkForCopy(index);
            },
            0, { "Checking Record TES3 ", "Copying Record BOOK bk_50", "Copying Record BOOK bk_101" } },
        ProgressCase { "partialRecordsAndTheirSubrecords",
            [](esfile& file) {
                file.MarkForCopy(50, "FNAM");
                file.MarkForCopy(50, "TEXT");
            },
            0, { "Checking Record TES3 ", "Copying Partial Record BOOK bk_50" } },
        ProgressCase { "subrecordsCountOnTheSameCounter",
            [](esfile& file) {
                file.MarkForCopy(49, "FNAM");
                file.MarkForCopy(49, "TEXT");
            },
            0, { "Checking Record TES3 ", "Copying Subrecord BOOK/FNAM(bk_49)" } },
        ProgressCase { "marksFromTheLastToTheFirst", [](esfile&) {}, 34,
            { "Checking Record TES3 ", "Checking Record BOOK bk_51", "Checking Record BOOK bk_102",
                "Updating Marked Entries NPC_1" } }),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace sorlent::test
