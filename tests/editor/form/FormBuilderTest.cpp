/*
 * Tests FormBuilder, which turns a data file's records and subrecords into a flat list of form
 * entries: headings, typed data rows, paging rows and action rows. The fixture fills a small file
 * from a template. Each Builder() call makes a fresh builder over one shared entry list, one
 * shared full flag and one recording progress sink, so builders within a test append to the same
 * list until it is cleared. The tests cover the row type and limits of each field type, identity
 * fields from PropID lists, and pages that end in a More row and resume from LastShownOffset. They
 * also cover pages built from marked nodes and parent and child record blocks.
 */
#include "editor/form/FormBuilder.h"

#include "engine/TemplateStore.h"
#include "support/RecordingProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using enum FormEntryKind;

using testing::ElementsAre;

/// Books with one field of every kind, clothes whose identity list has a blank in it, records of 200
/// one-field subrecords, and regions whose sounds follow them as children.
const char* const BuilderTemplate = R"([BOOK]
PropID = NAME:ID,data:count
[BOOK.NAME]
ID = STRING,0
[BOOK.DATA]
Title = STRING,31.5
Count = LONG,4
Value = SHORT,2
Wide = LONG64,8
Ratio = SINGLE,4
Exact = DOUBLE,8
One = BYTE,1
Pair = BYTE,4
Bits = FLAGROW,4
Ref = STRING,8
File = STRING,8
Plain = STRING
[CLOT]
PropID = DATA:Value, NAME:ID
[CLOT.NAME]
ID = STRING,0
[CLOT.DATA]
Value = LONG,4
[MANY]
PropID = NAME:ID
[MANY.NAME]
ID = STRING,0
[MANY.INDX]
Value = LONG,4
[REGN]
PropID = NAME:ID
@PrecedesChildren = SNDG,Sounds
[REGN.NAME]
ID = STRING,0
[SNDG]
PropID = NAME:ID
@FollowsParent = REGN,Region
[SNDG.NAME]
ID = STRING,0
[@TEXTLOOKUP]
BOOK.DATA.Ref = BOOK
[@FILELOOKUP]
BOOK.DATA.File = Icons,*.tga
)";

// Each MANY record gets 200 INDX subrecords after its NAME, so a record holds 201 subrecords and
// cannot fit on one page; this is why the paging loops run to ManySubrecords + 1.
constexpr int ManySubrecords = 200;

/// Records by index: 1 BOOK primer, 2 BOOK atlas, 3 CLOT shirt, 4 MANY crowd, 5 MANY throng, 6 REGN
/// ascadia, 7 SNDG birds, 8 SNDG wind.
DataFileBuilder BuilderFile()
{
    DataFileBuilder builder;
    builder.Header();
    for (const char* id : { "primer", "atlas" }) {
        builder.Record("BOOK").SubZ("NAME", id);
        // Values are written in the order of the BOOK.DATA fields in the template, so each field
        // reads back its own value: Count is 7, and Pair is the four bytes 1, 2, 3, 4.
        builder.Sub("DATA",
            Fields()
                .Text("Title", 32)
                .Long(7)
                .Short(3)
                .Long64(9)
                .Single(1.5f)
                .Double(2.5)
                .Byte(1)
                .Raw({ 1, 2, 3, 4 })
                .Long(5)
                .Text("atlas", 8)
                .Text("a.tga", 8)
                .TextZ("Plain"));
    }
    builder.Record("CLOT").SubZ("NAME", "shirt").Sub("DATA", Fields().Long(4));
    for (const char* id : { "crowd", "throng" }) {
        builder.Record("MANY").SubZ("NAME", id);
        // Each INDX holds its own index, from 0 to 199.
        for (int n = 0; n < ManySubrecords; ++n)
            builder.Sub("INDX", Fields().Long(n));
    }
    builder.Record("REGN").SubZ("NAME", "ascadia");
    builder.Record("SNDG").SubZ("NAME", "birds");
    builder.Record("SNDG").SubZ("NAME", "wind");
    return builder;
}

// Holds the file under test plus the entry list, full flag and progress that every builder made
// here writes into.
class FormBuilderTest : public BuiltStoreFixture
{
protected:
    FormBuilderTest()
    {
        UseTemplate(BuilderTemplate);
        Fill(BuilderFile(), "Builder.esp");
        (void)file.CheckedNodes->Count();
    }

    // Records are 1-based, in the order listed above BuilderFile.
    std::string Key(int index) const { return file.RecordView(index).Key; }

    // LastShownOffset starts anew with each builder, while the entry list keeps whatever earlier
    // builders added.
    FormBuilder Builder() { return FormBuilder(file, file.FormatTemplate.get(), entries, full, &progress); }

    // Entry positions are 1-based, matching Item on the entry list.
    const esLLFormEntry& Entry(int position) const { return *entries.Item(position); }

    /// The entry of a property, by its key.
    const esLLFormEntry& Field(const std::string& property) const
    {
        // Returns the first match, so when two records have been built, the earlier record's field
        // wins.
        for (const auto& entry : entries) {
            if (entry->PropertyName == property)
                return *entry;
        }
        // Throws so that a missing field fails the test instead of being read.
        throw std::runtime_error("no field " + property);
    }

    std::vector<FormEntryKind> Types() const
    {
        std::vector<FormEntryKind> types;
        for (const auto& entry : entries)
            types.push_back(entry->FormEntryType);
        return types;
    }

    /// The subrecord keys of the subrecord headings, in order.
    std::vector<std::string> Units() const
    {
        // A subrecord heading carries the keys of its unit, so this lists the units in the order
        // the form shows them.
        std::vector<std::string> units;
        for (const auto& entry : entries) {
            if (entry->FormEntryType == SubrecordHeadingRow)
                units.push_back(entry->RecordKey + "." + entry->SubRecordKey);
        }
        return units;
    }

    std::string SubKey(int record, int position)
    {
        // The record is unpacked first so its subrecord list can be read; position 1 is the NAME
        // subrecord and position n + 1 is the nth INDX.
        file.UnPackRecord(Key(record), false);
        return file.RecordView(Key(record)).SubRecords->Item(position)->Key;
    }

    esLLFormEntries entries;
    bool full = false;
    RecordingProgress progress;
};

TEST_F(FormBuilderTest, eachDataTypeGivesItsRowTypeTextLimitAndWidth)
{
    // The record must be unpacked before its subrecord can be added to the form.
    file.UnPackRecord(Key(1), false);
    Builder().AddSubrecordEntry(Key(1), "DATA");

    EXPECT_EQ(Entry(1).FormEntryType, SubrecordHeadingRow);
    EXPECT_EQ(Entry(1).Caption, "  Subrecord DATA");
    struct Case
    {
        const char* property;
        FormEntryKind type;
        std::int32_t maxChars;
        std::int32_t numBytes; ///< the field's width, which bounds the numbers its row keeps
    };
    // MaxChars is set only for text-like rows (text, reference, file name); NumBytes is the
    // field's width from the template.
    const Case cases[] = {
        { "Title", TextRow, 32, 32 }, // 31.5 rounds half to even
        { "Plain", TextRow, 0, 0 }, // no width
        { "Count", LongRow, 0, 4 },
        { "Value", ShortRow, 0, 2 },
        { "Wide", Long64Row, 0, 8 },
        { "Ratio", SingleRow, 0, 4 },
        { "Exact", DoubleRow, 0, 8 },
        { "One", OneByteRow, 0, 1 },
        { "Pair", ByteArrayRow, 0, 4 },
        { "Bits", FlagRow, 0, 4 },
        { "Ref", ReferenceRow, 8, 8 },
        { "File", FileNameRow, 8, 8 },
    };
    for (const auto& c : cases) {
        const auto& entry = Field(c.property);
        EXPECT_EQ(entry.FormEntryType, c.type) << c.property;
        EXPECT_EQ(entry.MaxChars, c.maxChars) << c.property;
        EXPECT_EQ(entry.NumBytes, c.numBytes) << c.property;
        EXPECT_EQ(entry.Caption, std::string("   ") + c.property) << c.property;
        EXPECT_TRUE(entry.IsData) << c.property;
        // A freshly built row has not been edited, so its value and its original value agree.
        EXPECT_EQ(entry.Data, entry.OldData) << c.property;
        EXPECT_EQ(entry.RecordType, "BOOK");
        EXPECT_EQ(entry.SubrecordType, "DATA");
    }
    EXPECT_EQ(Field("Count").Data, PropertyValue(std::int32_t { 7 }));
    EXPECT_EQ(std::get<Bytes>(Field("Pair").Data), (Bytes { 1, 2, 3, 4 }));
    // This builder added nothing itself; the entries above came from an earlier builder.
    EXPECT_EQ(Builder().LastShownOffset(), 0) << "a fresh builder counts from nothing";
}

TEST_F(FormBuilderTest, aKeyOfAnotherTypeCaptionsBothAndItsMissingLimitsReadZero)
{
    // The DATA subrecord retyped NAME: its fields have no variables in the BOOK.NAME group.
    file.UnPackRecord(Key(1), false);
    // Only after the subrecord is unpacked can its type be changed in place.
    ASSERT_TRUE(file.UnpackSubRecord(Key(1), "DATA"));
    file.RecordView(Key(1)).SubRecords->Item("DATA")->SubRecordType = "NAME";
    auto builder = Builder();
    builder.AddSubrecordEntry(Key(1), "DATA");

    EXPECT_EQ(Entry(1).Caption, "  Subrecord DATA (NAME)");
    EXPECT_EQ(Field("Title").MaxChars, 0);
    EXPECT_EQ(Field("File").FormEntryType, FileNameRow) << "the build goes on past the missing limits";
    // One unit was shown, so the offset is 1.
    EXPECT_EQ(builder.LastShownOffset(), 1);
}

TEST_F(FormBuilderTest, identityFieldsAreTheIdListsElementsAsWritten)
{
    file.UnPackRecord(Key(1), false);
    file.UnPackRecord(Key(3), false);
    auto builder = Builder();
    builder.AddSubrecordEntry(Key(1), "NAME");
    builder.AddSubrecordEntry(Key(1), "DATA");
    builder.AddSubrecordEntry(Key(3), "NAME");
    builder.AddSubrecordEntry(Key(3), "DATA");

    struct Case
    {
        int record;
        const char* property;
        bool identity;
    };
    const Case cases[] = {
        { 1, "ID", true }, { 1, "Count", true }, // "data:count" in other letters
        { 1, "Title", false }, { 3, "Value", true },
        { 3, "ID", false }, // " NAME:ID" names a subrecord " NAME"
    };
    for (const auto& c : cases) {
        // Both records have an ID field, so the match also checks the record key.
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry->RecordKey == Key(c.record) && entry->PropertyName == c.property;
        });
        ASSERT_NE(it, entries.end()) << c.property;
        EXPECT_EQ((*it)->IDEntry, c.identity) << Key(c.record) << " " << c.property;
    }
}

TEST_F(FormBuilderTest, recordPagesEndInMoreAndTheNextBeginsWithTheFirstUnitNotShownWhole)
{
    // Page one: Selected Entry, record heading, NAME heading and field (entries 1 to 4), then 62
    // INDX units in entries 5 to 128. That shows subrecords 1 to 63 whole, so the offset is 63 and
    // entry 129 is the More row.
    const std::string crowd = Key(4);
    auto first = Builder();
    first.SelectedRecordPage(crowd, 1);

    // Selected Entry, the record, NAME with its field, then INDX units of two entries each.
    ASSERT_EQ(entries.Count(), FormBuilder::PageCapacity + 1);
    EXPECT_TRUE(full);
    EXPECT_EQ(Entry(1).Caption, "Selected Entry");
    EXPECT_EQ(Entry(2).Caption, "Record MANY crowd");
    EXPECT_EQ(Entry(128).FormEntryType, LongRow);
    EXPECT_EQ(Entry(129).FormEntryType, MoreRow);
    EXPECT_EQ(first.LastShownOffset(), 63);
    // Subrecord 100 lies beyond the page, so it is never unpacked.
    EXPECT_TRUE(FindSubRecord(file.RecordView(crowd), 100)->Packed()) << "the walk stops at a full page";

    entries.clear();
    full = false;
    auto second = Builder();
    // Page two: its own two heading entries and a FirstPageRow fill entries 1 to 3. Subrecords 64
    // to 125 fill entries 4 to 127, and the heading of 126 lands in entry 128 without its field,
    // so 126 is left for the next page.
    second.SelectedRecordPage(crowd, first.LastShownOffset() + 1);

    EXPECT_EQ(Entry(1).Caption, "Selected Entry");
    EXPECT_EQ(Entry(2).FormEntryType, RecordHeadingRow);
    EXPECT_EQ(Entry(3).FormEntryType, FirstPageRow);
    EXPECT_EQ(Entry(4).SubRecordKey, SubKey(4, 64));
    // The page is cut between a heading and its field: that unit is not counted.
    EXPECT_EQ(Entry(128).FormEntryType, SubrecordHeadingRow);
    EXPECT_EQ(Entry(128).SubRecordKey, SubKey(4, 126));
    EXPECT_EQ(Entry(129).FormEntryType, MoreRow);
    EXPECT_EQ(second.LastShownOffset(), 125);

    // Paging on from each page's LastShownOffset shows every unit whole exactly once, in order.
    std::vector<std::string> shownWhole;
    std::vector<std::string> all;
    for (std::int32_t position = 1; position <= ManySubrecords + 1; ++position)
        all.push_back(SubKey(4, position));
    // Each page resumes one past the last subrecord it showed whole.
    for (std::int32_t offset = 1; offset <= ManySubrecords + 1;) {
        entries.clear();
        full = false;
        auto page = Builder();
        page.SelectedRecordPage(crowd, offset);
        // A unit counts as shown whole only when its heading is followed by a data entry.
        for (std::int32_t position = 1; position < entries.Count(); ++position) {
            const auto& next = Entry(position + 1);
            if (Entry(position).FormEntryType == SubrecordHeadingRow && next.IsData)
                shownWhole.push_back(next.SubRecordKey);
        }
        // Guards the loop: a page that showed nothing would never advance the offset.
        ASSERT_GT(page.LastShownOffset(), offset - 1) << "every page shows a unit";
        offset = page.LastShownOffset() + 1;
    }
    EXPECT_EQ(shownWhole, all);
}

TEST_F(FormBuilderTest, eachSubrecordHeadingCountsItsPlaceAmongItsTypeInTheWholeRecord)
{
    const std::string crowd = Key(4);
    // Numbering is per subrecord type, so NAME is 1 and the INDX units count 1, 2 and so on from
    // entry 5.
    Builder().SelectedRecordPage(crowd, 1);
    EXPECT_EQ(Entry(3).SubrecordType, "NAME");
    EXPECT_EQ(Entry(3).TypeNumber, 1);
    EXPECT_EQ(Entry(5).SubrecordType, "INDX");
    EXPECT_EQ(Entry(5).TypeNumber, 1);
    EXPECT_EQ(Entry(7).TypeNumber, 2);

    // A later page goes on counting where the record's subrecords are, not where the page begins.
    entries.clear();
    full = false;
    // Subrecord 64 is the 63rd INDX, because the NAME subrecord comes first.
    Builder().SelectedRecordPage(crowd, 64);
    ASSERT_EQ(Entry(4).FormEntryType, SubrecordHeadingRow);
    EXPECT_EQ(Entry(4).TypeNumber, 63);
}

TEST_F(FormBuilderTest, aPageOfAGoneRecordStillEndsTheProgress)
{
    // A missing record throws esError, yet the progress still counts one finished run, for record
    // pages and for child pages alike.
    EXPECT_THROW(Builder().SelectedRecordPage("BOOK99", 1), esError);
    EXPECT_EQ(progress.DoneCount, 1);
    EXPECT_THROW(Builder().ChildRecordsPage("REGN99", 1), esError);
    EXPECT_EQ(progress.DoneCount, 2);
}

TEST_F(FormBuilderTest, aFullFormRefusesEverythingAfterOneMoreEntry)
{
    auto builder = Builder();
    // Fills the form to PageCapacity with plain entries, each of which is accepted.
    for (int n = 0; n < FormBuilder::PageCapacity; ++n)
        ASSERT_TRUE(builder.AddToForm({ .Type = MainHeadingRow }));
    // Past capacity both calls return false, and the list ends with exactly one non-data More row
    // after the full page.
    EXPECT_FALSE(builder.AddToForm({ .Type = MainHeadingRow }));
    EXPECT_FALSE(builder.AddToForm({ .Type = MoreRow }, true));
    EXPECT_EQ(entries.Count(), FormBuilder::PageCapacity + 1);
    EXPECT_EQ(Entry(129).FormEntryType, MoreRow);
    EXPECT_FALSE(Entry(129).IsData);
}

TEST_F(FormBuilderTest, aSubrecordFormShowsItsRecordBlockAndOneUnit)
{
    // Shows the heading, the record's block, and only the chosen subrecord's unit.
    Builder().SelectedSubrecordForm(Key(2), "DATA");
    EXPECT_EQ(Entry(1).Caption, "Selected Subrecord");
    EXPECT_EQ(Entry(2).Caption, "Record BOOK atlas");
    EXPECT_THAT(Units(), ElementsAre(Key(2) + ".DATA"));
}

TEST_F(FormBuilderTest, marksGiveEachSubrecordOnceInTheOrderFirstReached)
{
    // A record, then its whole category, then a subrecord of the first record of the category.
    for (const std::string& mark : { Key(2), std::string("BOOK"), Key(1) + ".NAME" })
        ASSERT_NE(file.CheckedNodes->Add(mark, EditNone), nullptr);
    // The marks are the atlas record, the whole BOOK category (primer and atlas), and primer's
    // NAME. Atlas is reached first and is not repeated through the category, and primer.NAME is
    // already covered by primer, so four distinct units result.
    auto builder = Builder();
    builder.MarkedPage(1);

    EXPECT_THAT(Units(), ElementsAre(Key(2) + ".NAME", Key(2) + ".DATA", Key(1) + ".NAME", Key(1) + ".DATA"));
    EXPECT_EQ(Entry(1).Caption, "Marked Entries");
    EXPECT_EQ(Entry(2).Caption, "Record BOOK atlas");
    const auto headings = std::count_if(entries.begin(), entries.end(),
        [](const auto& entry) { return entry->FormEntryType == RecordHeadingRow; });
    EXPECT_EQ(headings, 2) << "one block per record";
    // The offset counts the four units shown.
    EXPECT_EQ(builder.LastShownOffset(), 4);
    for (const auto& call : progress.Calls)
        EXPECT_EQ(call.Action, "") << "a short list is not named";
    EXPECT_EQ(progress.DoneCount, 1);
}

TEST_F(FormBuilderTest, aMarkOfWhatTheFileDoesNotHoldAddsNothingAndTheOtherMarksAreShown)
{
    const struct
    {
        const char* Name;
        std::string Mark;
    } cases[] = {
        { "a category without records", "CREA" },
        { "a gone subrecord", Key(3) + ".GONE" },
        { "a gone record", "BOOK99" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        entries.clear();
        file.CheckedNodes->clear();
        progress.DoneCount = 0;
        // The bad mark sits between good ones, so any units after it must still appear in mark
        // order.
        for (const std::string& mark : { Key(3) + ".NAME", each.Mark, Key(1) + ".NAME", Key(2) })
            ASSERT_NE(file.CheckedNodes->Add(mark, EditNone), nullptr);
        auto builder = Builder();
        builder.MarkedPage(1);
        EXPECT_THAT(
            Units(), ElementsAre(Key(3) + ".NAME", Key(1) + ".NAME", Key(2) + ".NAME", Key(2) + ".DATA"));
        // The bad mark adds no unit, so four are shown and the progress finishes once.
        EXPECT_EQ(builder.LastShownOffset(), 4);
        EXPECT_EQ(progress.DoneCount, 1);
    }
}

TEST_F(FormBuilderTest, longMarkedBuildsNameTheirUnitsAfterTheFirstSeventy)
{
    // Marking the MANY category takes in both crowd and throng: 2 × 201 = 402 units.
    ASSERT_NE(file.CheckedNodes->Add("MANY", EditNone), nullptr);
    Builder().MarkedPage(1);

    std::vector<std::string> named;
    for (const auto& call : progress.Calls) {
        if (!call.Action.empty())
            named.push_back(call.Action);
    }
    const int units = 2 * (ManySubrecords + 1);
    // The first QuietUnits units are built without a named action; each unit after them names its
    // record and subrecord key.
    ASSERT_GE(named.size(), static_cast<std::size_t>(units - FormBuilder::QuietUnits));
    EXPECT_EQ(
        named.front(), "Building Temporary List " + Key(4) + "." + SubKey(4, FormBuilder::QuietUnits + 1));
    // The last named build step is throng's 201st subrecord. The very next named action starts the
    // adding phase, with crowd's NAME.
    EXPECT_EQ(named[units - FormBuilder::QuietUnits - 1],
        "Building Temporary List " + Key(5) + "." + SubKey(5, 201));
    EXPECT_EQ(named[units - FormBuilder::QuietUnits], "Adding Form Entries " + Key(4) + ".NAME");
}

TEST_F(FormBuilderTest, childRecordsFollowTheParentBlockEachWithItsOwnBlock)
{
    // Birds and wind are made children of ascadia for this test only.
    for (int child : { 7, 8 })
        file.Record(Key(6)).ChildRecords->Add(Key(child));
    auto builder = Builder();
    builder.ChildRecordsPage(Key(6), 1);

    // The parent block is followed by one block per child, each holding a ParentReferenceRow and
    // the child's single NAME unit.
    EXPECT_THAT(Types(),
        ElementsAre(MainHeadingRow, RecordHeadingRow, ShowParentRow, RecordHeadingRow, ParentReferenceRow,
            SubrecordHeadingRow, TextRow, RecordHeadingRow, ParentReferenceRow, SubrecordHeadingRow,
            TextRow));
    EXPECT_EQ(Entry(1).Caption, "Child Records");
    EXPECT_EQ(Entry(2).Caption, "Parent Record REGN ascadia");
    // The caption comes from SNDG's FollowsParent entry in the template, not from REGN.
    EXPECT_EQ(Entry(3).Caption, "Show Region") << "the children's type describes the parent";
    EXPECT_EQ(Entry(4).Caption, "Record SNDG birds");
    EXPECT_EQ(Entry(5).Caption, "Region");
    // Two child records were shown.
    EXPECT_EQ(builder.LastShownOffset(), 2);
}

TEST_F(FormBuilderTest, recordBlocksOfferTheChildrenOrTheParent)
{
    auto builder = Builder();
    // With false, a REGN heading offers its children, captioned from its PrecedesChildren entry.
    // With true, the BOOK heading is captioned as a parent and offers to show the parent record.
    builder.AddRecordHeading(Key(6), false);
    builder.AddRecordHeading(Key(1), true);
    // Appends a heading followed by the marked-entries action row.
    builder.AddMarkedActions();

    EXPECT_THAT(Types(),
        ElementsAre(RecordHeadingRow, ShowChildrenRow, RecordHeadingRow, ShowParentRow, MainHeadingRow,
            MarkedActionsRow));
    EXPECT_EQ(Entry(2).Caption, "Sounds");
    EXPECT_EQ(Entry(2).RecordKey, Key(6));
    EXPECT_EQ(Entry(3).Caption, "Parent Record BOOK primer");
    EXPECT_EQ(Entry(4).Caption, "Show Parent Record") << "a type without children has no description of it";
    EXPECT_EQ(Entry(5).Caption, "Marked Entry Actions");
}

} // namespace
} // namespace sorlent::test
