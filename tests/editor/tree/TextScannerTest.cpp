/*
 * Tests TextScanner, which walks an esfile's records and subrecords from a SearchPosition and
 * stops at the first text field that meets the SearchCriteria. The fixture builds a file with four
 * records and a template that tells which fields are text. Scan wraps one pass: it returns the hit
 * as "RECORD/SUB" and leaves the position where the next pass should start. The tests cover the
 * matching rules, case folding in the code page, how the position advances and wraps, end limits,
 * positions beyond the data, packing records again afterwards, progress reports and cancelling.
 */
#include "editor/tree/TextScanner.h"

#include "editor/tree/TreeTestFiles.h"
#include "engine/TemplateStore.h"
#include "platform/YieldHook.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sorlent::test {
namespace {

/// Text fields in every subrecord but the weapons' WPDT, whose weight is a number.
const char* const ScanTemplate = "[WEAP.NAME]\nID = STRING,0\n[WEAP.FNAM]\nName = STRING,0\n"
                                 "[WEAP.WPDT]\nWeight = LONG,4\n"
                                 "[MISC.NAME]\nID = STRING,0\n[MISC.FNAM]\nName = STRING,0\n"
                                 "[INFO.NAME]\nText = STRING,0\n";

/// The header, then WEAP1 "Iron Dagger" (weight 1234), MISC2 "iron" named misc_iron, WEAP3 "IRON" and
/// INFO4 "a child holds iron", a child record of MISC2.
class TextScannerTest : public testing::Test
{
protected:
    TextScannerTest()
    {
        // The header becomes record 0, and the four records follow as WEAP1, MISC2, WEAP3 and
        // INFO4.
        DataFileBuilder builder;
        builder.Header();
        builder.Record("WEAP")
            .SubZ("NAME", "dagger_01")
            .SubZ("FNAM", "Iron Dagger")
            .Sub("WPDT", Fields().Long(1234));
        builder.Record("MISC").SubZ("NAME", "misc_iron").SubZ("FNAM", "iron");
        builder.Record("WEAP").SubZ("NAME", "w_big").SubZ("FNAM", "IRON");
        builder.Record("INFO").SubZ("NAME", "a child holds iron");
        file_ = StoreOf(builder, folder_);
        file_->FileTitle = "Plugin.esp";
        // The template decides which fields count as text; WPDT's Weight is a LONG, which is why a
        // search for 1234 never finds it.
        file_->FormatTemplate = TemplateFromText(ScanTemplate);
        // Making INFO4 a child of MISC2 is what keeps its text out of every scan.
        file_->SetParentRecord("INFO4", "MISC2");
    }

    /// One pass from `position` (changed as the scan leaves it) up to `end`; the hit as "RECORD/SUB".
    std::string Scan(const SearchCriteria& criteria, SearchPosition& position,
        std::optional<SearchPosition> end = std::nullopt, bool leaveUnpacked = false)
    {
        // A new scanner is made for each pass; the cancel test relies on the scanner seeing
        // changes made to cancelled_ during the pass.
        TextScanner scanner(*file_, leaveUnpacked, &progress_, cancelled_);
        const auto hit = scanner.Scan(criteria, position, end);
        // An empty string stands for no hit.
        return hit ? hit->RecordKey + "/" + hit->SubRecordKey : std::string();
    }
    std::string ScanFromStart(const SearchCriteria& criteria)
    {
        SearchPosition position;
        return Scan(criteria, position);
    }

    [[nodiscard]] std::vector<bool> Packed() const
    {
        std::vector<bool> packed;
        // The bound is inclusive because RecordCount is the last record's index, with the header
        // at 0; here that gives 5 flags.
        for (std::int32_t record = 0; record <= file_->RecordCount; ++record)
            packed.push_back(file_->RecordView(record).Packed);
        return packed;
    }

    TempDir folder_;
    ScriptedMessageService messages_;
    std::shared_ptr<esfile> file_;
    RecordingProgress progress_;
    bool cancelled_ = false;
};

SearchCriteria TextOf(std::string text, bool matchCase = false, bool wholePhrase = false)
{
    // Empty record and subrecord types put no limit on either.
    return { "", "", std::move(text), matchCase, wholePhrase };
}

TEST_F(TextScannerTest, theFirstTextFieldThatMatchesIsTheHit)
{
    struct Case
    {
        const char* Name;
        SearchCriteria Criteria;
        const char* Hit;
    };
    // Record order decides which hit comes first. With any case, "Iron Dagger" in WEAP1 is found
    // first. With exact case, "iron" first appears inside MISC2's NAME, "misc_iron". Whole field
    // with any case needs a field equal to "iron", which is MISC2's FNAM. Record and subrecord
    // types are compared with their letter case.
    const Case cases[] = {
        { "any case, anywhere", TextOf("iron"), "WEAP1/FNAM" },
        { "exact case, anywhere", TextOf("iron", true), "MISC2/NAME" },
        { "any case, whole field", TextOf("iron", false, true), "MISC2/FNAM" },
        { "exact case, whole field", TextOf("IRON", true, true), "WEAP3/FNAM" },
        { "a text in upper case", TextOf("IRON DAGGER"), "WEAP1/FNAM" },
        { "a number is never compared", TextOf("1234"), "" },
        { "a child record is never searched", TextOf("child"), "" },
        { "record type", { "WEAP", "", "iron", true, false }, "" },
        { "record type exact", { "MISC", "", "iron", true, false }, "MISC2/NAME" },
        { "record type letter case counts", { "weap", "", "iron", false, false }, "" },
        { "subrecord type with text", { "", "NAME", "iron", false, false }, "MISC2/NAME" },
        { "subrecord type alone", { "", "FNAM", "", false, false }, "WEAP1/FNAM" },
        { "subrecord type letter case counts", { "", "fnam", "", false, false }, "" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(ScanFromStart(test.Criteria), test.Hit);
    }
}

TEST_F(TextScannerTest, theLettersOfTheCodePageMatchTheirOtherCaseAndNothingElse)
{
    // Windows-1252 bytes: each letter and its other case, and signs one case step apart that are no letters.
    const struct
    {
        const char* Name;
        const char* Upper;
        const char* Lower;
        bool Match;
    } pairs[] = {
        { "A/a", "A", "a", true },
        { "S caron", "\x8A", "\x9A", true },
        { "OE", "\x8C", "\x9C", true },
        { "Z caron", "\x8E", "\x9E", true },
        { "Y diaeresis", "\x9F", "\xFF", true },
        { "A grave", "\xC0", "\xE0", true },
        { "E acute", "\xC9", "\xE9", true },
        { "O diaeresis", "\xD6", "\xF6", true },
        { "O stroke", "\xD8", "\xF8", true },
        { "thorn", "\xDE", "\xFE", true },
        { "a word", "\xC9P\xC9\x45", "\xE9p\xE9\x65", true },
        { "times and division sign", "\xD7", "\xF7", false },
        { "brackets", "[", "{", false },
    };
    for (const auto& pair : pairs) {
        // Each pair is tried both ways round, so the folding must work from either case.
        for (const auto& [stored, sought] :
            { std::pair { pair.Upper, pair.Lower }, std::pair { pair.Lower, pair.Upper } }) {
            SCOPED_TRACE(std::string(pair.Name)
                + (stored == pair.Upper ? ", upper case stored" : ", lower case stored"));
            DataFileBuilder builder;
            builder.Header();
            // Each case gets a new one-record file, so MISC1/NAME is the only place a hit can be.
            builder.Record("MISC").SubZ("NAME", stored);
            file_ = StoreOf(builder, folder_, "Letters.esp");
            file_->FormatTemplate = TemplateFromText(ScanTemplate);
            EXPECT_EQ(ScanFromStart(TextOf(sought)), pair.Match ? "MISC1/NAME" : "");
            // With Match Case the two forms differ, so no pair gives a hit, not even one that
            // folds.
            EXPECT_EQ(ScanFromStart(TextOf(sought, true)), "") << "with Match Case";
        }
    }
}

TEST_F(TextScannerTest, eachPassGoesOnAfterTheLastHitAndStartsAgainAfterTheEnd)
{
    SearchPosition position;
    const SearchCriteria fnam { "", "FNAM", "", false, false };
    EXPECT_EQ(Scan(fnam, position), "WEAP1/FNAM");
    // The position points just past the hit: FNAM is WEAP1's second subrecord, so the next pass
    // starts at its third, WPDT.
    EXPECT_EQ(position, (SearchPosition { 1, 3 }));
    EXPECT_EQ(Scan(fnam, position), "MISC2/FNAM");
    // MISC2 has only NAME and FNAM, so the position just past FNAM becomes the next record's first
    // subrecord.
    EXPECT_EQ(position, (SearchPosition { 3, 1 })) << "after a record's last subrecord, the next record";
    EXPECT_EQ(Scan(fnam, position), "WEAP3/FNAM");
    EXPECT_EQ(position, (SearchPosition { 4, 1 }));
    // From {4,1} only INFO4, a child record, is left, so the pass ends without a hit and the
    // position wraps to the start.
    EXPECT_EQ(Scan(fnam, position), "");
    EXPECT_EQ(position, (SearchPosition { 0, 1 })) << "after the file's last record, its start";
    EXPECT_EQ(Scan(fnam, position), "WEAP1/FNAM");
}

TEST_F(TextScannerTest, aHitInTheFilesLastSubrecordLeavesThePositionPastTheEnd)
{
    DataFileBuilder builder;
    builder.Header();
    builder.Record("MISC").SubZ("NAME", "only");
    file_ = StoreOf(builder, folder_, "One.esp");
    file_->FormatTemplate = TemplateFromText(ScanTemplate);
    SearchPosition position;
    // MISC1 has one subrecord, so just past the hit is {2,1}, beyond the file's last record.
    EXPECT_EQ(Scan(TextOf("only"), position), "MISC1/NAME");
    EXPECT_EQ(position, (SearchPosition { 2, 1 })) << "not the start, where the same hit would come again";
    EXPECT_EQ(Scan(TextOf("only"), position), "");
    EXPECT_EQ(position, (SearchPosition { 0, 1 }));
}

TEST_F(TextScannerTest, aPassWithAnEndStopsThereAndGoesOnAfterIt)
{
    SearchPosition position;
    // An end of {2,1} takes in MISC2's NAME but stops before its FNAM, and the position is left at
    // {2,2} for the next pass.
    EXPECT_EQ(Scan(TextOf("iron", false, true), position, SearchPosition { 2, 1 }), "")
        << "MISC2's FNAM lies after the end";
    EXPECT_EQ(position, (SearchPosition { 2, 2 }));
    position = {};
    EXPECT_EQ(Scan(TextOf("iron", false, true), position, SearchPosition { 2, 2 }), "MISC2/FNAM")
        << "the end is scanned";
}

TEST_F(TextScannerTest, aPositionADeleteLeftBehindCountsAsTheEndOfItsRecordOrFile)
{
    // WEAP1 has three subrecords, so subrecord 40 lies past its end and the scan moves on to
    // MISC2.
    SearchPosition position { 1, 40 };
    EXPECT_EQ(Scan(TextOf("iron"), position), "MISC2/NAME") << "the rest of WEAP1 is passed over";
    // Record 40 lies past the last record, so the pass ends at once and the position wraps to
    // {0,1}.
    position = { 40, 1 };
    EXPECT_EQ(Scan(TextOf("iron"), position), "");
    EXPECT_EQ(position, (SearchPosition { 0, 1 }));
    position = {};
    EXPECT_EQ(Scan(TextOf("nowhere"), position, SearchPosition { 40, 3 }), "")
        << "an end past the records is the end of the file";
    EXPECT_EQ(position, (SearchPosition { 0, 1 }));
}

TEST_F(TextScannerTest, recordsArePackedAgainUnlessRecordsStayUnpacked)
{
    // Five flags: the header and the four records.
    const std::vector<bool> allPacked(5, true);
    ASSERT_EQ(Packed(), allPacked);
    // The scan must unpack WEAP1 and MISC2 to reach WEAP3, yet every flag reads packed again
    // afterwards.
    EXPECT_EQ(ScanFromStart(TextOf("IRON", true, true)), "WEAP3/FNAM");
    EXPECT_EQ(Packed(), allPacked);

    SearchPosition position;
    EXPECT_EQ(Scan(TextOf("nowhere"), position, std::nullopt, true), "");
    // Indexes 0 to 3, the header and the three top-level records, were examined and stay unpacked.
    EXPECT_EQ(Packed(), (std::vector<bool> { false, false, false, false, true }))
        << "the records examined stay unpacked; the child record was never unpacked";
}

TEST_F(TextScannerTest, aRecordUnpackedBeforeTheScanKeepsItsUnpackedFields)
{
    // As the record the form shows: unpacked, one field decoded.
    file_->UnPackRecord("WEAP1", false);
    ASSERT_TRUE(file_->UnpackSubRecord("WEAP1", "FNAM"));
    EXPECT_EQ(ScanFromStart(TextOf("IRON", true, true)), "WEAP3/FNAM");
    const tesRecord& weapon = file_->RecordView("WEAP1");
    EXPECT_FALSE(weapon.Packed);
    EXPECT_FALSE(weapon.SubRecords->Item("FNAM")->Packed());
    EXPECT_TRUE(weapon.SubRecords->Item("NAME")->Packed()) << "unpacked for its test only";
}

TEST_F(TextScannerTest, aRecordTypeSkipsTheOtherRecordsWithoutUnpackingThem)
{
    SearchPosition position;
    // Only index 2, MISC2, is unpacked; the header and the records of other types are passed over
    // by their type alone.
    EXPECT_EQ(Scan({ "MISC", "", "nowhere", false, false }, position, std::nullopt, true), "");
    EXPECT_EQ(Packed(), (std::vector<bool> { true, true, false, true, true }));
}

TEST_F(TextScannerTest, eachSubrecordIsAnnouncedAndThePassEndsTheProgress)
{
    SearchPosition position;
    EXPECT_EQ(Scan({ "MISC", "", "nowhere", false, false }, position), "");
    // One report is made for each MISC2 subrecord examined, and the first one carries -1 instead
    // of a percentage.
    ASSERT_EQ(progress_.Calls.size(), 2U);
    EXPECT_EQ(progress_.Calls[0].Percent, -1);
    EXPECT_EQ(progress_.Calls[0].Action, "Scanning File Plugin.esp Record MISC / Subrecord NAME");
    EXPECT_EQ(progress_.Calls[1].Action, "Scanning File Plugin.esp Record MISC / Subrecord FNAM");
    EXPECT_EQ(progress_.DoneCount, 1);
}

TEST_F(TextScannerTest, aCancelStopsThePassWithoutAHitAndKeepsLaterPassesFromLooking)
{
    int yields = 0;
    // The hook runs at each yield, and the first yield sets the cancel flag.
    const ScopedYieldHook cancel([&] {
        if (++yields == 1)
            cancelled_ = true;
    });
    // The cancel comes before any subrecord is announced, so the progress recorder holds no calls.
    EXPECT_EQ(ScanFromStart(TextOf("iron")), "") << "cancelled while the header was being unpacked";
    EXPECT_EQ(yields, 1);
    EXPECT_TRUE(progress_.Calls.empty());

    // cancelled_ stays set, so this pass stops before it reaches a single yield.
    EXPECT_EQ(ScanFromStart(TextOf("iron")), "");
    EXPECT_EQ(yields, 1) << "nothing is examined while the flag is set";
    // Every record ends packed, even though the first pass was cut off in the middle of an unpack.
    EXPECT_EQ(Packed(), std::vector<bool>(5, true));
}

} // namespace
} // namespace sorlent::test
