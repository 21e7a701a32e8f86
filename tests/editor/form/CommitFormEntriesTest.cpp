/*
 * Tests CommitFormEntries, which writes edited form fields back into the file's records. Fields
 * come from the fixture's Field helper and are changed with Edit or SetEntryData. The tests then
 * read the record bytes, the ID index, tree captions, the reference index file, warnings, scan
 * offers and view calls. An ID edit is either carried into the record, node text and index, or
 * refused with one warning that restores every part it touched. ClearForm is checked last: it
 * commits, empties and redraws, and does nothing while ClearingForm is set.
 */
#include "FormFixture.h"

#include <gmock/gmock.h>

namespace sorlent::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Keys of the three records most tests edit, fixed by the fixture's file.
const std::string Fargoth = "NPC_3";
const std::string Vivec = "NPC_4";
const std::string Fireball = "SPEL1";

// The exact warning shown when a new ID already belongs to another record of the same type.
std::string InUse(const std::string& id)
{
    return "Warning! The ID Index could not be updated because the ID '" + id
        + "' is already in use by another record.";
}

class CommitFormEntriesTest : public FormFixture
{
protected:
    /// The ten data fields of fargoth's form, the identity field first.
    std::vector<esLLFormEntry*> FargothForm()
    {
        // The order is relied on by index below: 2 is Level, 3 Gold and 5 Wealth. The true flag
        // marks the identity field whose change renames the record.
        std::vector<esLLFormEntry*> entries { &Field(Fargoth, "NAME", "ID", TextRow, true),
            &Field(Fargoth, "FNAM", "Name") };
        for (const char* number : { "Level", "Gold", "Rank", "Wealth", "Weight", "Speed" })
            entries.push_back(&Field(Fargoth, "NPDT", number, LongRow));
        entries.push_back(&Field(Fargoth, "NPDT", "Flags", ByteArrayRow));
        entries.push_back(&Field(Fargoth, "NPCS", "SpellID", ReferenceRow));
        return entries;
    }
};

TEST_F(CommitFormEntriesTest, withoutEditsOnlyTheSharedListIsEmptied)
{
    // The form is filled but nothing is edited, so the commit should only empty the shared list
    // and finish the edit on the view.
    FargothForm();
    state_.SharedEntryList->Add(Vivec, -1);
    const auto before = file_->RecordView(Fargoth).Data;

    form_.CommitFormEntries();

    EXPECT_EQ(state_.SharedEntryList->Count(), 0);
    EXPECT_EQ(file_->RecordView(Fargoth).Data, before);
    EXPECT_FALSE(file_->Changed());
    EXPECT_FALSE(file_->RefIndexExists());
    EXPECT_THAT(viewCalls_, ElementsAre("FinishEdit"));
}

TEST_F(CommitFormEntriesTest, oneEditedFieldOfTenChangesOnlyItsBytes)
{
    const auto entries = FargothForm();
    // Gold is set to 500. The record must then equal, byte for byte, the same record in a fixture
    // file built with 500, so no other field's bytes may move.
    Edit(*entries[3], std::int32_t { 500 });

    form_.CommitFormEntries();

    const auto& record = file_->RecordView(Fargoth);
    EXPECT_TRUE(record.Packed);
    EXPECT_EQ(record.Data, FormFile(500).Records()[3].Body);
    EXPECT_TRUE(file_->Changed());
    // After a write, the form's flag and every entry's Changed flag are cleared, so a second
    // commit writes nothing.
    EXPECT_FALSE(form_.FormChanged);
    for (const auto* entry : entries)
        EXPECT_FALSE(entry->Changed) << entry->PropertyName;
    EXPECT_THAT(offers_, IsEmpty());
    EXPECT_FALSE(file_->RefIndexExists()) << "no reference field and no ID changed";
}

TEST_F(CommitFormEntriesTest, anEditedReferenceRebuildsTheReferenceIndexWhereverItStandsInTheForm)
{
    for (const bool referenceFirst : { true, false }) {
        SCOPED_TRACE(referenceFirst ? "reference before a plain field" : "reference after a plain field");
        // Each pass starts from an empty form and no reference index file. Any error from removing
        // the file is ignored, as the file may not exist yet.
        form_.FormEntries.clear();
        std::error_code ignored;
        std::filesystem::remove(file_->RefIndexPath(), ignored);
        esLLFormEntry* reference = nullptr;
        esLLFormEntry* plain = nullptr;
        if (referenceFirst) {
            reference = &Field(Fargoth, "NPCS", "SpellID", ReferenceRow);
            plain = &Field(Fargoth, "FNAM", "Name");
        } else {
            plain = &Field(Fargoth, "FNAM", "Name");
            reference = &Field(Fargoth, "NPCS", "SpellID", ReferenceRow);
        }
        // Both fields are edited, so the check fails if the plain field's write hides the
        // reference edit in either order.
        Edit(*reference, std::string("frostbite"));
        Edit(*plain, std::string("Fargoth the Elder"));

        form_.CommitFormEntries();

        EXPECT_TRUE(file_->RefIndexExists());
    }
}

TEST_F(CommitFormEntriesTest, recordsStayUnpackedOnlyWhenTheOptionSaysSo)
{
    for (const bool leaveUnpacked : { false, true }) {
        state_.Options.LeaveRecordsUnpacked = leaveUnpacked;
        form_.FormEntries.clear();
        Edit(Field(Fargoth, "FNAM", "Name"), std::string("Fargoth the Elder"));

        form_.CommitFormEntries();

        // With the option on, the record is left unpacked after the write. Either way the new name
        // must be readable.
        EXPECT_EQ(file_->RecordView(Fargoth).Packed, !leaveUnpacked) << leaveUnpacked;
        EXPECT_TRUE(SameValue(Value(Fargoth, "FNAM", "Name"), std::string("Fargoth the Elder")));
        // The record is repacked so the next pass starts from the same packed state.
        file_->PackRecord(Fargoth, false);
    }
}

TEST_F(CommitFormEntriesTest, a64BitNumberKeepsEveryBitThroughAnotherEdit)
{
    const auto entries = FargothForm();
    // Wealth plus 3 needs all 64 bits. Level is edited as a 16-bit value in the same commit.
    Edit(*entries[5], Wealth + 3);
    Edit(*entries[2], std::int16_t { 4 });
    form_.CommitFormEntries();

    // A second commit writes only Gold, which must not truncate the stored Wealth.
    Edit(*entries[3], std::int32_t { 7 });
    form_.CommitFormEntries();

    EXPECT_TRUE(SameValue(Value(Fargoth, "NPDT", "Wealth"), Wealth + 3));
    EXPECT_TRUE(SameValue(Value(Fargoth, "NPDT", "Gold"), std::int32_t { 7 }));
}

TEST_F(CommitFormEntriesTest, aFreeNewIdRenamesTheNodeAndTheIndexAndRebuildsTheReferenceIndex)
{
    auto& id = Field(Fargoth, "NAME", "ID", TextRow, true);
    Edit(id, std::string("fargoth_the_elder"));

    form_.CommitFormEntries();

    EXPECT_EQ(file_->RecordView(Fargoth).ID, "fargoth_the_elder");
    EXPECT_EQ(NodeText(Fargoth), "NPC_ fargoth_the_elder");
    EXPECT_EQ(IndexedRecord("NPC_", "fargoth_the_elder"), Fargoth);
    EXPECT_EQ(IndexedRecord("NPC_", "fargoth"), "");
    EXPECT_THAT(offers_, IsEmpty()) << "no rule refers to people";
    // One entry is left in the shared list after this commit, because no scan was offered.
    EXPECT_EQ(state_.SharedEntryList->Count(), 1) << "kept for the next commit when no scan was offered";
    EXPECT_TRUE(file_->RefIndexExists());
    EXPECT_THAT(messages_.Texts(), IsEmpty());
}

TEST_F(CommitFormEntriesTest, aRenamedTargetOfAReferenceRuleOffersTheScanOnce)
{
    auto& id = Field(Fireball, "NAME", "ID", TextRow, true);
    Edit(id, std::string("flame"));

    form_.CommitFormEntries();

    // offers_ holds one list of record keys per offer. Renaming the spell yields a single offer
    // naming it.
    EXPECT_THAT(offers_, ElementsAre(ElementsAre(Fireball)));
    EXPECT_EQ(NodeText(Fireball), "SPEL flame");
    EXPECT_EQ(IndexedRecord("SPEL", "flame"), Fireball);
    EXPECT_TRUE(file_->RefIndexExists());

    // The ID was carried over: a later edit of the same form does not offer the scan again.
    auto& other = Field(Fargoth, "FNAM", "Name");
    // The second commit edits a field of a different record, fargoth, and must not offer the scan
    // again.
    Edit(other, std::string("Fargoth the Elder"));
    form_.CommitFormEntries();
    EXPECT_EQ(offers_.size(), 1u);
}

TEST_F(CommitFormEntriesTest, anIdInUseIsRefusedWithOneWarningAndEverythingReturns)
{
    auto& id = Field(Fargoth, "NAME", "ID", TextRow, true);
    Edit(id, std::string("VIVEC"));

    form_.CommitFormEntries();

    // VIVEC differs in case from vivec's ID yet is still taken as in use. That shows the ID check
    // ignores case.
    EXPECT_THAT(messages_.Texts(), ElementsAre(InUse("VIVEC")));
    EXPECT_EQ(file_->RecordView(Fargoth).ID, "fargoth");
    EXPECT_EQ(NodeText(Fargoth), "NPC_ fargoth");
    EXPECT_EQ(IndexedRecord("NPC_", "fargoth"), Fargoth);
    EXPECT_EQ(IndexedRecord("NPC_", "vivec"), Vivec);
    EXPECT_TRUE(SameValue(Value(Fargoth, "NAME", "ID"), std::string("fargoth")));
    EXPECT_TRUE(SameValue(id.Data, std::string("fargoth")));
    EXPECT_FALSE(id.Changed);
    // "Show 1" is the redraw of page 1 after the refused value is put back into the form.
    EXPECT_THAT(viewCalls_, ElementsAre("FinishEdit", "Show 1"));
    EXPECT_EQ(state_.SharedEntryList->Count(), 0);
    EXPECT_THAT(offers_, IsEmpty());

    // Nothing is left that a later commit would write or refuse again.
    form_.FormChanged = true;
    form_.CommitFormEntries();
    EXPECT_EQ(messages_.Texts().size(), 1u);
}

TEST_F(CommitFormEntriesTest, anEmptiedIdIsRefusedAndNoReferenceIsOfferedForRewriting)
{
    auto& id = Field(Fireball, "NAME", "ID", TextRow, true);
    // An empty string is refused like an ID in use, with its own warning text.
    Edit(id, std::string());

    form_.CommitFormEntries();

    EXPECT_THAT(messages_.Texts(),
        ElementsAre(
            "Warning! The ID Index could not be updated because the new ID is empty. The record keeps "
            "the ID 'fireball'."));
    EXPECT_EQ(file_->RecordView(Fireball).ID, "fireball");
    EXPECT_EQ(NodeText(Fireball), "SPEL fireball");
    EXPECT_EQ(IndexedRecord("SPEL", "fireball"), Fireball);
    EXPECT_TRUE(SameValue(Value(Fireball, "NAME", "ID"), std::string("fireball")));
    EXPECT_TRUE(SameValue(id.Data, std::string("fireball")));
    EXPECT_THAT(viewCalls_, ElementsAre("FinishEdit", "Show 1"));
    EXPECT_THAT(offers_, IsEmpty()) << "a spell that people know is not offered for the scan";
    EXPECT_EQ(state_.SharedEntryList->Count(), 0);
}

TEST_F(CommitFormEntriesTest, aRefusedIdLeavesTheFileChangedOnlyWhenSomethingElseChangedIt)
{
    const struct
    {
        const char* Name;
        std::string Id;
        bool ChangedBefore;
        bool OtherEdit;
        bool ChangedAfter;
    } cases[] = {
        { "an ID in use alone", "vivec", false, false, false },
        { "an emptied ID alone", "", false, false, false },
        { "an ID in use beside a kept edit", "vivec", false, true, true },
        { "an ID in use in a file changed before", "vivec", true, false, true },
    };
    // Each case resets the file's saved state and the form, then edits through SetEntryData, which
    // marks the file changed. After the commit, the file stays changed only if it was changed
    // before or another edit was kept. For example, "vivec" alone on a saved file ends unchanged.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        form_.FormEntries.clear();
        if (each.ChangedBefore)
            file_->MarkChanged();
        else
            file_->MarkSaved();
        (void)Field(Fargoth, "NAME", "ID", TextRow, true);
        (void)Field(Fargoth, "FNAM", "Name");
        // Through the fields' own store, which marks the file as the user types.
        form_.SetEntryData(1, each.Id);
        if (each.OtherEdit)
            form_.SetEntryData(2, std::string("Fargoth the Elder"));
        EXPECT_TRUE(file_->Changed());

        form_.CommitFormEntries();

        EXPECT_EQ(file_->RecordView(Fargoth).ID, "fargoth");
        EXPECT_EQ(file_->Changed(), each.ChangedAfter);
    }
}

TEST_F(CommitFormEntriesTest, aParentChosenBesideARefusedIdKeepsTheFileChanged)
{
    (void)Field(Fargoth, "NAME", "ID", TextRow, true);
    form_.SetEntryData(1, std::string("vivec"));
    // Marking the file changed apart from the ID edit keeps it changed after the ID is refused.
    form_.MarkFileChanged();

    form_.CommitFormEntries();

    EXPECT_TRUE(file_->Changed());
}

TEST_F(CommitFormEntriesTest, aTwoPartIdInUseGivesOneWarningAndBothPartsReturn)
{
    const std::string land = "LAND5";
    const auto oldID = file_->RecordView(land).ID;
    // GridX and GridY together form this record's ID, so both are marked as identity fields.
    auto& x = Field(land, "INTV", "GridX", LongRow, true);
    auto& y = Field(land, "INTV", "GridY", LongRow, true);
    Edit(x, std::int32_t { 3 });
    Edit(y, std::int32_t { 4 });

    form_.CommitFormEntries();

    // Moving the record to 3, 4 clashes with LAND6. That gives one warning naming LAND6's ID, and
    // both coordinates return to 1 and 2.
    EXPECT_THAT(messages_.Texts(), ElementsAre(InUse(file_->RecordView("LAND6").ID)));
    EXPECT_TRUE(SameValue(Value(land, "INTV", "GridX"), std::int32_t { 1 }));
    EXPECT_TRUE(SameValue(Value(land, "INTV", "GridY"), std::int32_t { 2 }));
    EXPECT_EQ(file_->RecordView(land).ID, oldID);
    EXPECT_EQ(IndexedRecord("LAND", oldID), land);
    EXPECT_EQ(state_.SharedEntryList->Count(), 0);
}

TEST_F(CommitFormEntriesTest, anEntryWhoseRecordOrSubrecordIsGoneIsSkipped)
{
    auto& gone = Field(Fargoth, "FNAM", "Name");
    // Two copies of the Name field are pointed at a missing record and a missing subrecord. Their
    // edits must be skipped without stopping the third, valid edit.
    gone.RecordKey = "NPC_99";
    Edit(gone, std::string("nobody"));
    auto& noSubrecord = Field(Fargoth, "FNAM", "Name");
    noSubrecord.SubRecordKey = "XXXX";
    Edit(noSubrecord, std::string("nobody"));
    Edit(Field(Fargoth, "FNAM", "Name"), std::string("Fargoth the Elder"));

    form_.CommitFormEntries();

    EXPECT_TRUE(SameValue(Value(Fargoth, "FNAM", "Name"), std::string("Fargoth the Elder")));
    EXPECT_TRUE(file_->RecordView(Fargoth).Packed);
    EXPECT_FALSE(form_.FormChanged);
}

TEST_F(CommitFormEntriesTest, clearFormCommitsEmptiesAndDrawsAndIgnoresItselfWhileRunning)
{
    Edit(Field(Fargoth, "FNAM", "Name"), std::string("Fargoth the Elder"));
    form_.FormFull = true;

    // While ClearingForm is set, ClearForm returns at once. The entry stays and the view is not
    // called.
    form_.ClearingForm = true;
    form_.ClearForm(true);
    EXPECT_EQ(form_.FormEntries.Count(), 1);
    EXPECT_THAT(viewCalls_, IsEmpty());

    form_.ClearingForm = false;
    form_.ClearForm(true);
    EXPECT_EQ(form_.FormEntries.Count(), 0);
    EXPECT_FALSE(form_.FormFull);
    EXPECT_FALSE(form_.ClearingForm);
    // The pending edit is committed before the entries go, then the view finishes the edit and
    // draws with progress.
    EXPECT_THAT(viewCalls_, ElementsAre("FinishEdit", "Draw progress"));
    EXPECT_TRUE(SameValue(Value(Fargoth, "FNAM", "Name"), std::string("Fargoth the Elder")));
}

} // namespace
} // namespace sorlent::test
