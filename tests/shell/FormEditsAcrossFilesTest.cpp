/*
 * Checks that an ID edited in the record form is committed in the file it belongs to, whatever
 * ends the edit. That may be a save, a switch to another file, opening a file, showing the credits
 * page or closing the program. The fixture opens a shop plug-in and another plug-in from the data
 * folder and leaves the shop shown. Helpers type into the ID box, read back the item the NPC
 * carries, and drive the reference-scan dialog the commit offers. Results are checked in the open
 * store, the saved bytes and the message texts.
 */
#include "editor/form/FieldBoxes.h"
#include "editor/tree/RecordTreeModel.h"
#include "search/frmScanReferences.h"
#include "shell/FileButtonBar.h"
#include "shell/SavingFixture.h"

#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

std::string InUse(const std::string& id)
{
    // Builds the warning expected when the new ID already belongs to another record.
    return "Warning! The ID Index could not be updated because the ID '" + id
        + "' is already in use by another record.";
}

/// The shop and another plug-in, opened from the data folder with the shipped template, the shop shown;
/// files close through the main window's own close routine.
class FormEditsAcrossFiles : public SavingTest
{
protected:
    FormEditsAcrossFiles()
    {
        // Set before the files open, so the window's own close routine runs, prompts included.
        hooks_->UseRealClose = true;
        // 1 MISC gold_coin, 2 MISC pearl, 3 NPC_ fargoth who carries a gold_coin.
        DataFileBuilder shop;
        shop.Header().Record("MISC").SubZ("NAME", "gold_coin").Record("MISC").SubZ("NAME", "pearl");
        // The NPCO field holds a count and the item ID as a 32-wide text; the item names
        // gold_coin, which a rename must rewrite.
        shop.Record("NPC_").SubZ("NAME", "fargoth").Sub("NPCO", Fields().Long(1).Text("gold_coin", 32));
        shop_ = shop.Write(dataFiles_ / "Shop.esp");
        other_ = Plugin("Other.esp");
        OpenFileList(*window_, { other_, shop_ }); // in the workspace: the shop, then the other
        window_->ClickFileButton(shop_.string());
    }

    void Click(const std::string& key)
    {
        RecordTreeModel& model = Editor().TreeModel();
        Editor().Tree1_NodeClick(model.IndexOf(model.Find(key)));
    }

    /// The ID box of the record shown in the form.
    [[nodiscard]] FieldTextBox* IdBox() const
    {
        auto* box = Editor().findChild<FieldTextBox*>(QStringLiteral("txtTextEntry"));
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_NE(box, nullptr);
        return box;
    }

    /// Types a new ID (none: empties it) into the record's ID box, as the user does, leaving the focus in it.
    void TypeId(const QString& id) const
    {
        FieldTextBox* box = IdBox();
        box->setFocus();
        // Select-all and Backspace empty the box first, so an empty ID leaves it cleared. The
        // focus stays in the box, so the edit is still pending.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, id);
    }

    /// The item fargoth carries in the shop, as the open file holds it.
    [[nodiscard]] std::string CarriedItem() const
    {
        const auto file = files_->Item(shop_.string());
        // The packed state is noted so the record is packed again after reading and the store is
        // left as found.
        const bool packed = file->RecordView("NPC_3").Packed;
        file->UnPackRecord("NPC_3", false);
        EXPECT_TRUE(file->UnpackSubRecord("NPC_3", "NPCO"));
        const auto value = FindSubRecord(file->Record("NPC_3"), "NPCO")->Properties()->Item("ItemID")->Data;
        if (packed)
            file->PackRecord("NPC_3", false);
        const auto* text = std::get_if<std::string>(&value);
        // An ItemID that is not text reads as an empty string.
        return text ? *text : std::string();
    }

    /// Runs the reference scan in the dialog the commit offers and closes it; notes the fields it listed.
    std::function<void(frmScanReferences&)> ScanAndClose()
    {
        return [this](frmScanReferences& dialog) {
            auto* scan = dialog.findChild<QPushButton*>(QStringLiteral("cmdScan"));
            // The first press runs the scan and fills the grid; the second comes after the rows
            // are noted.
            QTest::mouseClick(scan, Qt::LeftButton);
            const auto* rows = dialog.findChild<QTableWidget*>(QStringLiteral("sggRelatives"));
            for (int row = 0; row < rows->rowCount(); ++row)
                scanned_.push_back(rows->item(row, 0)->text().toStdString());
            QTest::mouseClick(scan, Qt::LeftButton);
        };
    }

    [[nodiscard]] static bool Holds(const fs::path& path, const std::string& text)
    {
        const Bytes bytes = ReadWholeFile(path);
        // A plain byte search over the whole file, used to see whether an ID reached the disk.
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }

    fs::path shop_;
    fs::path other_;
    std::vector<std::string> scanned_;
};

TEST_F(FormEditsAcrossFiles, aRefusedIdLeavesTheBoxShowingTheIdTheRecordHolds)
{
    Click("MISC");
    Click("MISC1");
    const struct
    {
        const char* Typed;
        std::string Warning;
    } cases[] = {
        { "pearl", InUse("pearl") },
        { "",
            "Warning! The ID Index could not be updated because the new ID is empty. The record keeps the "
            "ID 'gold_coin'." },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Typed);
        messages_.Messages.clear();
        TypeId(QString::fromLatin1(each.Typed));

        // Saving commits the pending ID; the refusal shows a warning and keeps the old ID.
        Editor().Save();

        EXPECT_THAT(messages_.Texts(), ElementsAre(each.Warning));
        EXPECT_EQ(files_->Item(shop_.string())->RecordView("MISC1").ID, "gold_coin");
        EXPECT_EQ(IdBox()->text(), QStringLiteral("gold_coin"));
        EXPECT_EQ(CarriedItem(), "gold_coin") << "no reference was rewritten";

        // The box tells the truth: the same refused ID typed again is refused again.
        TypeId(QString::fromLatin1(each.Typed));
        Editor().Save();
        EXPECT_THAT(messages_.Texts(), ElementsAre(each.Warning, each.Warning));
        EXPECT_EQ(IdBox()->text(), QStringLiteral("gold_coin"));
    }
}

TEST_F(FormEditsAcrossFiles, anIdEditPendingWhenAnotherFileIsChosenRenamesTheReferencesOfItsOwnFile)
{
    Click("MISC");
    Click("MISC1");
    TypeId(QStringLiteral("coin"));

    ModalDriver<frmScanReferences> driver(ScanAndClose());
    // Pressing the other file's button commits the pending ID in the shop first. The scan dialog
    // opens during the switch and lists fargoth's item.
    window_->ClickFileButton(other_.string());

    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(scanned_.size(), 1U) << "fargoth's item";
    EXPECT_EQ(files_->Item(shop_.string())->RecordView("MISC1").ID, "coin");
    EXPECT_EQ(CarriedItem(), "coin");
    EXPECT_EQ(Editor().ShownFileKey, other_.string()) << "the switch went on";
    EXPECT_EQ(FileButtonBar::Key(window_->CurrentFileButton()), other_.string());
    EXPECT_TRUE(window_->FileButtons()->isEnabled());
    EXPECT_THAT(messages_.Texts(), IsEmpty());
}

TEST_F(FormEditsAcrossFiles, anIdEditPendingWhenAFileIsOpenedIsCommittedInItsOwnFile)
{
    Click("MISC");
    Click("MISC1");
    TypeId(QStringLiteral("coin"));

    ModalDriver<frmScanReferences> driver(ScanAndClose());
    // Opening a third file commits the shop's pending ID before the new file is shown.
    OpenFileList(*window_, { Plugin("Third.esp") });

    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(files_->Item(shop_.string())->RecordView("MISC1").ID, "coin");
    EXPECT_EQ(CarriedItem(), "coin");
    EXPECT_EQ(Editor().ShownFileKey, (dataFiles_ / "Third.esp").string());
    EXPECT_THAT(messages_.Texts(), IsEmpty());
}

TEST_F(FormEditsAcrossFiles, editsPendingWhenTheCreditsPageIsShownAreCommittedInTheirOwnFile)
{
    auto* tabs = window_->findChild<QTabBar*>(QStringLiteral("EditTab"));
    ASSERT_NE(tabs, nullptr);
    Click("NPC_");
    Click("NPC_3");
    NumberBox* count = nullptr;
    // The count box is found by its accessible name among the form's number boxes.
    for (auto* box : Editor().findChildren<NumberBox*>())
        if (box->accessibleName() == QStringLiteral("Count"))
            count = box;
    ASSERT_NE(count, nullptr);
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("55"));
    // Moving from fargoth to the coin record keeps the typed count of 55, which the saved bytes
    // show at the end.
    Click("MISC");
    Click("MISC1");
    TypeId(QStringLiteral("coin"));

    ModalDriver<frmScanReferences> driver(ScanAndClose());
    // Showing the credits page commits the pending ID and offers the scan, and the tab stays on
    // credits.
    tabs->setCurrentIndex(MainWindowHooks::CreditsPageIndex);

    EXPECT_EQ(driver.Acted(), 1) << "the renamed ID is offered for the reference scan";
    EXPECT_EQ(files_->Item(shop_.string())->RecordView("MISC1").ID, "coin");
    EXPECT_EQ(CarriedItem(), "coin");
    EXPECT_EQ(tabs->currentIndex(), MainWindowHooks::CreditsPageIndex);
    EXPECT_THAT(messages_.Texts(), IsEmpty());

    tabs->setCurrentIndex(MainWindowHooks::EditorPageIndex);
    // Yes is the answer to the save prompt on closing.
    messages_.Answers = { MsgAnswer::Yes };
    window_->close();
    EXPECT_TRUE(Holds(shop_, "coin"));
    EXPECT_FALSE(Holds(shop_, "gold_coin"));
    // The NPCO bytes as written: the count 55, then the item coin in a 32-wide text.
    const Bytes count55 = Fields().Long(55).Text("coin", 32).Get();
    const Bytes saved = ReadWholeFile(shop_);
    EXPECT_NE(std::search(saved.begin(), saved.end(), count55.begin(), count55.end()), saved.end())
        << "the count typed before the ID was kept too";
}

TEST_F(FormEditsAcrossFiles, anIdEditPendingAtExitIsSavedWithTheReferencesOfItsOwnFile)
{
    Click("MISC");
    Click("MISC1");
    TypeId(QStringLiteral("coin"));
    // Other is marked changed so closing asks about both files, Other first and then Shop, each
    // answered Yes.
    files_->Item(other_.string())->MarkChanged();
    messages_.Answers = { MsgAnswer::Yes, MsgAnswer::Yes };

    ModalDriver<frmScanReferences> driver(ScanAndClose());
    // Closing commits the pending ID, runs the scan once, saves both files and ends the program.
    window_->close();

    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(scanned_.size(), 1U);
    EXPECT_THAT(messages_.Texts(),
        ElementsAre("Save changes to Other.esp before closing?", "Save changes to Shop.esp before closing?"));
    EXPECT_TRUE(Holds(shop_, "coin"));
    EXPECT_FALSE(Holds(shop_, "gold_coin")) << "the ID and the reference to it were both renamed";
    EXPECT_EQ(state_.Files, nullptr) << "the program ended";
}

} // namespace
} // namespace sorlent::test
