/*
 * Checks the Scan References dialog, which rewrites the fields that still refer to a renamed
 * record and lists each field it changed. The fixture opens a small spell file in the workspace.
 * Each test calls Rename before Load, so that SharedEntryList already names the records whose ID
 * changed when the dialog is built. Tests then drive the dialog with QTest keys and clicks, and
 * read back its grid, buttons, timer and bar, and the referring fields in the file.
 * ScopedYieldHook runs a test's code at each yield of a running scan, which is how Esc and the
 * close box are tried while it works.
 */
#include "search/frmScanReferences.h"

#include "app/ApplicationState.h"
#include "engine/FieldCodec.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "platform/YieldHook.h"
#include "support/DataFileBuilder.h"
#include "support/QtPrinting.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "workspace/esFiles.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Lines = std::vector<std::string>;

/// A spell and the people who refer to it by ID: fargoth knows it (NPCS), vivec favours it through a field
/// whose name holds a comma, and guard refers to nothing.
const char* const SpellTemplate = R"([SPEL]
PropID = NAME:ID
[SPEL.NAME]
@Requirement = 2
ID = STRING,0
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
@StartGroup = MAINRECORD
@Requirement = 2
ID = STRING,0
[NPC_.NPCS]
SpellID = STRING,32
[NPC_.FAVS]
Favourite, spell = STRING,32
[@TEXTLOOKUP]
NPC_.NPCS.SpellID = SPEL
NPC_.FAVS.Favourite, spell = SPEL
)";

/// 1 SPEL fireball, 2 SPEL frostbite; 3 NPC_ fargoth knows fireball; 4 NPC_ vivec favours fireball; 5 NPC_
/// guard.
DataFileBuilder Spells()
{
    // The header comes first, so the tests' record keys follow this order: the spells are SPEL1
    // and SPEL2, and fargoth and vivec are NPC_3 and NPC_4.
    DataFileBuilder builder;
    builder.Header().Record("SPEL").SubZ("NAME", "fireball").Record("SPEL").SubZ("NAME", "frostbite");
    // The width 32 matches the STRING,32 that the template gives SpellID and the favourite field.
    builder.Record("NPC_").SubZ("NAME", "fargoth").Sub("NPCS", Fields().Text("fireball", 32));
    builder.Record("NPC_").SubZ("NAME", "vivec").Sub("FAVS", Fields().Text("fireball", 32));
    builder.Record("NPC_").SubZ("NAME", "guard");
    return builder;
}

/// The program's state with one open file, whose records a test renames as the record form's commit does,
/// and the dialog loaded over it.
class ScanReferencesTest : public testing::Test
{
protected:
    ScanReferencesTest()
    {
        // The template is parsed before LoadBuilt reads the built file. The workspace gets the
        // same template, and CurrentFileKey names the file the dialog scans.
        file_ = std::make_shared<esfile>();
        file_->FormatTemplate = TemplateFromText(SpellTemplate);
        file_->FileTitle = "Spells.esp";
        LoadBuilt(*file_, Spells(), folder_ / "Spells.esp");
        files_->SetConfig(file_->FormatTemplate);
        state_.CurrentFileKey = file_->FileName;
        EXPECT_NE(files_->Add(state_.CurrentFileKey, file_), nullptr);
    }

    /// Gives the record `recordKey` the ID `newID` as the commit does (its NAME changes, GetID keeps the
    /// previous ID in OldID) and lists it in SharedEntryList.
    void Rename(const std::string& recordKey, const std::string& newID)
    {
        // The record and its NAME subrecord must be unpacked before their properties can be set.
        // PackRecord afterwards stores the new ID back in the record.
        file_->UnPackRecord(recordKey, false);
        ASSERT_TRUE(file_->UnpackSubRecord(recordKey, "NAME"));
        file_->Record(recordKey).SubRecords->Item("NAME")->Properties()->Item("ID")->Data = newID;
        // GetID is called after NAME changes, so that OldID holds fireball while the ID becomes
        // the new value.
        file_->GetID(recordKey);
        file_->PackRecord(recordKey, false);
        ASSERT_NE(state_.SharedEntryList->Add(recordKey, -1), nullptr);
    }

    /// The field's value as text.
    std::string Field(
        const std::string& recordKey, const std::string& subRecordKey, const std::string& property)
    {
        // Each read unpacks again, because the scan may have packed the record after changing it.
        file_->UnPackRecord(recordKey, false);
        EXPECT_TRUE(file_->UnpackSubRecord(recordKey, subRecordKey));
        return ValueText(
            file_->Record(recordKey).SubRecords->Item(subRecordKey)->Properties()->Item(property)->Data);
    }

    /// The references to the spell: fargoth's known spell and vivec's favourite.
    Lines SpellFields()
    {
        // Fargoth's field comes first and vivec's second; the expected pairs in the tests rely on
        // that order.
        return { Field("NPC_3", "NPCS", "SpellID"), Field("NPC_4", "FAVS", "Favourite, spell") };
    }

    /// Loads the dialog and shows it.
    frmScanReferences& Load()
    {
        // The wait for an active window is needed so that later key clicks such as Esc and Alt+O
        // reach the dialog.
        dialog_ = std::make_unique<frmScanReferences>(state_);
        dialog_->show();
        dialog_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        return *dialog_;
    }

    template <class T> T* Child(const char* name) const
    {
        // A missing child fails the test with its object name.
        auto* child = dialog_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    /// Every row of the result grid, each row's cells joined by "|".
    Lines Rows() const
    {
        const auto* grid = Child<QTableWidget>("sggRelatives");
        Lines rows;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            // A cell without an item reads as empty text rather than being dereferenced.
            for (int column = 0; column < grid->columnCount(); ++column)
                cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
            rows.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
        return rows;
    }

    /// The dialog shows the end of the scan: the results and "OK ".
    void ExpectDone() const
    {
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_TRUE(Child<QTableWidget>("sggRelatives")->isVisible());
        // The ampersand makes Alt+O the button's mnemonic, which a later test presses.
        EXPECT_EQ(Child<QPushButton>("cmdScan")->text(), QStringLiteral("&OK "));
        EXPECT_TRUE(Child<QPushButton>("cmdScan")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>("cmdCancel")->isEnabled());
        EXPECT_FALSE(Child<QTimer>("TimerProgress")->isActive());
        EXPECT_EQ(Child<QProgressBar>("Progress1")->value(), 0);
    }

    ScriptedMessageService messages_;
    TempDir folder_;
    std::shared_ptr<esFiles> files_ = std::make_shared<esFiles>();
    ApplicationState state_ { folder_.Path(), files_ };
    std::shared_ptr<esfile> file_;
    std::unique_ptr<frmScanReferences> dialog_;
};

// Each row gives the record type, subrecord and field that changed, then two spaces, then the ID
// of the referring record.
const Lines BothRenamed = { "NPC_/NPCS/SpellID  fargoth", "NPC_/FAVS/Favourite, spell  vivec" };

// With one renamed record the heading shows its new ID. With two it reads "Multiple Records".
TEST_F(ScanReferencesTest, offersTheScanUnderAHeadingOfTheRecordsListed)
{
    const struct
    {
        const char* Name;
        Lines Renamed;
        const char* Heading;
    } cases[] = {
        { "one record", { "SPEL1" }, "Scan References: firestorm" },
        { "two records", { "SPEL1", "SPEL2" }, "Scan References: Multiple Records" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        // The loop reuses the fixture, so each case empties the list before renaming its own
        // records.
        state_.SharedEntryList->clear();
        for (const auto& key : each.Renamed)
            Rename(key, key == "SPEL1" ? "firestorm" : "frostbolt");
        auto& dialog = Load();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Scan References"));
        EXPECT_EQ(Child<QPushButton>("cmdRecordHeading")->text(), QString::fromLatin1(each.Heading));
        EXPECT_EQ(Child<QPushButton>("cmdScan")->text(), QStringLiteral("  Scan References"));
        EXPECT_TRUE(Child<QPushButton>("cmdCancel")->isEnabled());
        EXPECT_FALSE(Child<QTableWidget>("sggRelatives")->isVisible());
        EXPECT_FALSE(Child<QTimer>("TimerProgress")->isActive());
        const auto explanation = Child<QLabel>("lblProgress")->text();
        EXPECT_TRUE(explanation.startsWith(QStringLiteral(" You have changed an ID value")))
            << explanation.toStdString();
        // Exactly two blank-line breaks means the explanation has three paragraphs.
        EXPECT_EQ(explanation.count(QStringLiteral("\n\n")), 2) << explanation.toStdString();
        EXPECT_TRUE(explanation.endsWith(QStringLiteral("\n\n Scan for descendants (referring records) and "
                                                        "change the references?")))
            << explanation.toStdString();
        // The old dialog is dropped, so the next Load builds a new one from the new list.
        dialog_.reset();
    }
}

// A 300-character ID must appear whole in the heading. Even so, the window stays at most 560
// pixels wide and both buttons lie inside it.
TEST_F(ScanReferencesTest, aLongIdIsCutInTheHeadingAndTheWindowStaysItsOwnSize)
{
    const std::string id(300, 'x');
    Rename("SPEL1", id);
    auto& dialog = Load();
    const QString heading = QStringLiteral("Scan References: ") + QString::fromStdString(id);
    EXPECT_EQ(Child<QPushButton>("cmdRecordHeading")->text(), heading) << "read whole by screen readers";
    EXPECT_LE(dialog.minimumSizeHint().width(), 560);
    EXPECT_LE(dialog.width(), 560) << "the window opens at its designed width, not the heading's";
    for (const char* button : { "cmdScan", "cmdCancel" }) {
        const QWidget* shown = Child<QPushButton>(button);
        EXPECT_TRUE(dialog.rect().contains(QRect(shown->mapTo(&dialog, QPoint(0, 0)), shown->size())))
            << button;
    }
}

// Each of the three ways of closing must reject the dialog, empty the list and leave both spell
// fields at fireball, without showing a message.
TEST_F(ScanReferencesTest, closingBeforeTheScanChangesNothingAndEmptiesTheList)
{
    const struct
    {
        const char* Name;
        std::function<void(frmScanReferences&)> Close;
    } cases[] = {
        { "Esc", [](frmScanReferences& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); } },
        { "Cancel",
            [](frmScanReferences& dialog) {
                QTest::mouseClick(
                    dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
            } },
        { "close box", [](frmScanReferences& dialog) { dialog.close(); } },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        state_.SharedEntryList->clear();
        // Each case gives SPEL1 its own new ID, so no case repeats an earlier rename.
        Rename("SPEL1", std::string("firestorm") + each.Name);
        auto& dialog = Load();
        each.Close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(state_.SharedEntryList->Count(), 0);
        EXPECT_EQ(SpellFields(), (Lines { "fireball", "fireball" }));
        EXPECT_FALSE(files_->Busy());
        dialog_.reset();
    }
    EXPECT_TRUE(messages_.Messages.empty());
}

// One click on Scan rewrites both referring fields and lists one row for each field. The list
// keeps its entry until OK closes the dialog.
TEST_F(ScanReferencesTest, theScanListsEveryChangedFieldAsOneRowAndOkCloses)
{
    Rename("SPEL1", "firestorm");
    auto& dialog = Load();
    auto* scan = Child<QPushButton>("cmdScan");
    QTest::mouseClick(scan, Qt::LeftButton);

    EXPECT_EQ(SpellFields(), (Lines { "firestorm", "firestorm" }));
    // The description with a comma stays in its row's one cell.
    EXPECT_EQ(Child<QTableWidget>("sggRelatives")->columnCount(), 1);
    EXPECT_EQ(Rows(), BothRenamed);
    ExpectDone();
    EXPECT_EQ(Child<QLabel>("lblProgress")->alignment(), Qt::AlignCenter);
    // The entry stays until the dialog closes; closing with OK is what empties the list.
    EXPECT_EQ(state_.SharedEntryList->Count(), 1);

    // Alt+O presses "OK " (the button clicks as it is seen pressed, a moment later).
    QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
    // The dialog is waited for because the click comes a moment after the key.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state_.SharedEntryList->Count(), 0);
    EXPECT_TRUE(messages_.Messages.empty());
}

// Frostbolt (SPEL2) has no referrers, so the scan changes nothing and the grid has no rows.
TEST_F(ScanReferencesTest, aScanThatFindsNothingShowsAnEmptyListAndADoubleClickDoesNotCloseIt)
{
    Rename("SPEL2", "frostbolt");
    auto& dialog = Load();
    auto* scan = Child<QPushButton>("cmdScan");
    // The scan is over before the second press of the double click arrives; it must not press "OK ".
    QTest::mouseClick(scan, Qt::LeftButton);
    QTest::mouseDClick(scan, Qt::LeftButton);
    // The release ends the double click's press, which the scan must not take as a click on OK.
    QTest::mouseRelease(scan, Qt::LeftButton);
    EXPECT_TRUE(Rows().empty());
    ExpectDone();
    EXPECT_EQ(SpellFields(), (Lines { "fireball", "fireball" }));

    // Once done, Esc closes as Cancel would.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state_.SharedEntryList->Count(), 0);
}

// Only the first yield acts. Esc during the scan asks it to stop without closing the dialog. The
// scan then stops after fargoth's field, so only that field changes and only its row is listed.
TEST_F(ScanReferencesTest, aCancelDuringTheScanKeepsTheChangesMadeAndListsThem)
{
    Rename("SPEL1", "firestorm");
    auto& dialog = Load();
    auto* label = Child<QLabel>("lblProgress");
    auto* bar = Child<QProgressBar>("Progress1");
    int yields = 0;
    ScopedYieldHook hook([&] {
        if (++yields > 1)
            return;
        // The timer shows the rename's step and moves the bar meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return label->text().startsWith(QStringLiteral("Checking: Record "));
        })) << label->text().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0; }));
        EXPECT_FALSE(Child<QPushButton>("cmdScan")->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
    });
    QTest::mouseClick(Child<QPushButton>("cmdScan"), Qt::LeftButton);

    // A count of one shows that the scan yielded once and did not run on after the cancel.
    EXPECT_EQ(yields, 1);
    EXPECT_EQ(Rows(), (Lines { BothRenamed[0] }));
    EXPECT_EQ(SpellFields(), (Lines { "firestorm", "fireball" }));
    ExpectDone();
    EXPECT_FALSE(files_->Busy());
    // The cancel request is cleared once the scan has returned, so a later scan starts clean.
    EXPECT_FALSE(files_->CancelRequested());

    // After the scan, cmdScan reads OK, so this click closes the dialog and empties the list.
    QTest::mouseClick(Child<QPushButton>("cmdScan"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state_.SharedEntryList->Count(), 0);
    EXPECT_TRUE(messages_.Messages.empty());
}

// The close box is refused while the scan handler runs. The dialog then closes, rejected, once the
// scan returns after its first change.
TEST_F(ScanReferencesTest, theCloseBoxDuringTheScanStopsItAndClosesWhenItHasReturned)
{
    Rename("SPEL1", "firestorm");
    auto& dialog = Load();
    int yields = 0;
    ScopedYieldHook hook([&] {
        if (++yields > 1)
            return;
        EXPECT_FALSE(dialog.close());
        // Still open under the running handler.
        EXPECT_TRUE(dialog.isVisible());
    });
    QTest::mouseClick(Child<QPushButton>("cmdScan"), Qt::LeftButton);

    EXPECT_EQ(yields, 1);
    EXPECT_EQ(SpellFields(), (Lines { "firestorm", "fireball" }));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(state_.SharedEntryList->Count(), 0);
    EXPECT_FALSE(files_->Busy());
    EXPECT_FALSE(files_->CancelRequested());
}

// Waiting shows 100 when given 250 and 1 when given -1. DoneWaiting puts the bar back to 0.
TEST_F(ScanReferencesTest, theBarNeverShowsMoreThanHundred)
{
    Rename("SPEL1", "firestorm");
    auto& dialog = Load();
    auto* bar = Child<QProgressBar>("Progress1");
    dialog.Waiting(250, "not shown");
    EXPECT_EQ(bar->value(), 100);
    dialog.Waiting(-1, "");
    EXPECT_EQ(bar->value(), 1);
    dialog.DoneWaiting();
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
} // namespace sorlent::test
