/*
 * Drives the insert-record, insert-subrecord and sort-subrecords dialogs through ModalDriver,
 * which acts once on each modal dialog a launcher opens. Each test checks what the launcher
 * returns and what it leaves in ApplicationState and in the loaded file. The fixture loads one
 * file holding an LTEX record and a BOOK record whose five subrecords span two groups, and gives
 * both records IDs. It keeps the book's packed bytes in stored_ and marks the file saved, so a
 * later write shows through Changed() or a byte comparison. Dialogs built directly, without a
 * launcher, read the file and record keys the fixture leaves in the state.
 */
#include "app/ApplicationState.h"
#include "controls/RecordDialogParts.h"
#include "controls/frmInsertRecord.h"
#include "controls/frmInsertSubrecord.h"
#include "controls/frmSortSubrecords.h"
#include "engine/TemplateStore.h"
#include "support/ModalDriver.h"
#include "workspace/esFiles.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace sorlent::test {
namespace {

/// Record types in an order of the template's own, a four-character group that is no record type, and
/// the layouts of the book's subrecords: NAME and CNT_ in the main group, ITEM starting group 1.
const char* const DialogTemplate = "[GMST]\n"
                                   "[BOOK]\n"
                                   "[BOOK.NAME]\n@StartGroup = MAINRECORD\nID = STRING,0\n"
                                   "[BOOK.CNT_]\nCount = LONG,4\n"
                                   "[ZZZZ]\n"
                                   "[BOOK.ITEM]\n@StartGroup = Item\nItem = STRING,0\n"
                                   "[BOOK.MAIN]\n@StartGroup = MAINRECORD\nFlags = BYTE,2\n"
                                   "[LTEX]\n"
                                   "[NPC]\n";

// The key the file is added under; every launcher call and DlgFileKey use it.
constexpr const char* FileKey = "/data/Sort.esp";

/// The book BOOK2 "box" of the file: NAME, CNT_ 1, ITEM, CNT_ 2, MAIN.
class RecordDialogsTest : public testing::Test
{
protected:
    RecordDialogsTest()
    {
        // The state and the file share one parsed template, the one that puts ITEM and the CNT_
        // after it in group 1.
        state_.FormatTemplate = TemplateFromText(DialogTemplate);
        // files_ holds the file under FileKey, and file_ is the handle the tests read it back
        // through.
        file_ = files_->Add(FileKey);
        file_->FormatTemplate = state_.FormatTemplate;
        DataFileBuilder builder;
        builder.Header();
        builder.Record("LTEX").SubZ("NAME", "dirt");
        builder.Record("BOOK")
            .SubZ("NAME", "box")
            .Sub("CNT_", Fields().Long(1))
            .SubZ("ITEM", "a")
            .Sub("CNT_", Fields().Long(2))
            .Sub("MAIN", Fields().Byte(7).Byte(200));
        LoadBuilt(*file_, builder, folder_ / "Sort.esp");
        // The built records carry no IDs, so each is copied, given one and written back at its own
        // index. This yields the labels "LTEX dirt" and "BOOK box" that the dialogs show.
        for (const auto& [key, id] : { std::pair { "LTEX1", "dirt" }, std::pair { "BOOK2", "box" } }) {
            tesRecord record = file_->Record(key);
            record.ID = id;
            file_->ReplaceRecord(file_->GetRecordIndex(key), record);
        }
        // stored_ is the packed byte image that proves Cancel, Escape, Reset or an unmoved OK
        // wrote nothing.
        stored_ = file_->RecordView("BOOK2").Data;
        // Marking the file saved after the ID edits starts Changed() at false, so only a dialog's
        // write can set it.
        file_->MarkSaved();
        // What the launchers leave for a dialog made directly.
        state_.DlgFileKey = FileKey;
        state_.DlgRecordKey = "BOOK2";
    }

    /// The subrecord types of the book's bytes, in order, each with its first data byte.
    [[nodiscard]] std::vector<std::string> StoredOrder() const
    {
        std::vector<std::string> order;
        const Bytes& data = file_->RecordView("BOOK2").Data;
        // Each subrecord is a four-byte type, a little-endian 32-bit size at offset 4 and its data
        // from offset 8, and the loop stops once fewer than eight bytes remain. NAME "box" gives
        // "NAME:98", 98 being the code of its first data byte 'b', and an empty subrecord gives
        // -1.
        for (std::size_t at = 0; at + 8 <= data.size();) {
            const auto size = ReadLE<std::int32_t>(data, at + 4);
            order.push_back(std::string(data.begin() + at, data.begin() + at + 4) + ":"
                + std::to_string(size > 0 ? data[at + 8] : -1));
            at += 8 + static_cast<std::size_t>(size);
        }
        return order;
    }

    // Looks a child up by the object name the dialog gives it.
    template <class Child> static Child* Find(QWidget& dialog, const char* name)
    {
        auto* child = dialog.findChild<Child*>(QString::fromLatin1(name));
        // A missing child fails the test with its name but is still returned as null.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Click(QWidget& dialog, const char* name) { Find<QPushButton>(dialog, name)->click(); }

    /// The texts of a list, top to bottom, and of its selected item ("" for none).
    static std::vector<std::string> Texts(QListWidget& list)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list.count(); ++row)
            texts.push_back(list.item(row)->text().toStdString());
        return texts;
    }
    static std::string Selected(QListWidget& list)
    {
        const auto selected = list.selectedItems();
        // With several items selected, only the first of selectedItems() is reported.
        return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
    }

    /// The sort grid's rows as "type|data".
    static std::vector<std::string> Rows(QWidget& dialog)
    {
        const auto* grid = Find<QTableView>(dialog, "sggSubs");
        std::vector<std::string> rows;
        // Column 0 holds the type text, with "(1) " before subrecords of group 1, and column 1 the
        // data preview.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            rows.push_back(grid->model()->index(row, 0).data().toString().toStdString() + "|"
                + grid->model()->index(row, 1).data().toString().toStdString());
        return rows;
    }
    static void SelectRow(QWidget& dialog, int row)
    {
        auto* grid = Find<QTableView>(dialog, "sggSubs");
        // The current index is the row that Up and Down act on in the tests below.
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }

    TempDir folder_;
    // Collects the messages the dialogs raise; the sort OK test expects none.
    ScriptedMessageService messages_;
    std::shared_ptr<esFiles> files_ = std::make_shared<esFiles>();
    // Declared after folder_ and files_, so both are built before the state that takes them.
    ApplicationState state_ { folder_.Path(), files_ };
    std::shared_ptr<esfile> file_;
    Bytes stored_;
};

// The grid rows for the stored order. ITEM and the CNT_ after it show group 1, MAIN's @StartGroup
// of MAINRECORD returns to the main group, and MAIN's two bytes read "007 200 ".
const std::vector<std::string> StoredRows
    = { "NAME|box ", "CNT_|1 ", "(1) ITEM|a ", "(1) CNT_|2 ", "MAIN|007 200 " };
// The same order as StoredOrder reports it: 98 and 97 are the first bytes of "box" and "a".
const std::vector<std::string> StoredBytes = { "NAME:98", "CNT_:1", "ITEM:97", "CNT_:2", "MAIN:7" };

// ---- insert record ------------------------------------------------------------------------------------

TEST_F(RecordDialogsTest, insertRecordOffersTheTemplatesRecordTypesAndReturnsTheChosenOne)
{
    // Of the template's entries, GMST, BOOK, ZZZZ and LTEX are offered in template order, and NPC
    // and the subrecord sections are not. The first row starts selected.
    ModalDriver<frmInsertRecord> driver([](frmInsertRecord& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Insert New Record");
        EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), "Select a record type:");
        auto* list = Find<QListWidget>(dialog, "lstRecord");
        EXPECT_EQ(Texts(*list), (std::vector<std::string> { "GMST", "BOOK", "ZZZZ", "LTEX" }));
        EXPECT_EQ(Selected(*list), "GMST");
        EXPECT_FALSE(list->item(1)->icon().isNull()) << "a record type has its picture";
        EXPECT_TRUE(list->item(2)->icon().isNull()) << "a type without a picture is shown without one";
        list->setCurrentRow(3);
        Click(dialog, "cmdOK");
    });
    // A stale key shows that the launcher overwrites DlgRecordKey with the chosen type.
    state_.DlgRecordKey = "earlier";
    EXPECT_EQ(ShowInsertRecord(state_, nullptr), "LTEX");
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(state_.DlgRecordKey, "LTEX");
}

TEST_F(RecordDialogsTest, insertRecordReturnsNothingUnlessATypeIsChosen)
{
    // Each way of leaving without a choice must return nullopt and clear DlgRecordKey, with a
    // fresh driver for each case.
    const std::vector<std::pair<const char*, std::function<void(frmInsertRecord&)>>> leaves {
        { "Cancel", [](frmInsertRecord& dialog) { Click(dialog, "cmdCancel"); } },
        { "Escape", [](frmInsertRecord& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); } },
        { "OK without a selection, then Cancel",
            [](frmInsertRecord& dialog) {
                Find<QListWidget>(dialog, "lstRecord")->clearSelection();
                Click(dialog, "cmdOK");
                // OK with nothing selected is ignored instead of closing with an empty choice.
                EXPECT_TRUE(dialog.isVisible()) << "OK without a selection keeps the dialog";
                Click(dialog, "cmdCancel");
            } },
    };
    for (const auto& [name, leave] : leaves) {
        SCOPED_TRACE(name);
        state_.DlgRecordKey = "earlier";
        ModalDriver<frmInsertRecord> driver(leave);
        EXPECT_EQ(ShowInsertRecord(state_, nullptr), std::nullopt);
        EXPECT_EQ(driver.Acted(), 1);
        EXPECT_EQ(state_.DlgRecordKey, "");
    }
}

TEST_F(RecordDialogsTest, aDoubleClickOnATypeChoosesIt)
{
    ModalDriver<frmInsertRecord> driver([](frmInsertRecord& dialog) {
        auto* list = Find<QListWidget>(dialog, "lstRecord");
        const QRect place = list->visualItemRect(list->item(1));
        // A double click is a click followed by the double-click event.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
        // If the double click did not close the dialog, rejecting it ends the modal loop, and the
        // expectation below then fails on nullopt.
        if (dialog.isVisible())
            dialog.reject();
    });
    EXPECT_EQ(ShowInsertRecord(state_, nullptr), "BOOK");
}

TEST(TypeChoiceListTest, everyTypeShowsItsPictureAndItsWholeName)
{
    // A type without a picture is narrower than the others; listed last, it must not set their width.
    TypeChoiceList list("lstRecord", nullptr);
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    // ZZZZ gets a null icon and every other type the same 16-pixel blue square.
    list.Fill({ "BOOK", "WEAP", "ZZZZ" },
        [&](const std::string& type) { return type == "ZZZZ" ? QIcon() : QIcon(picture); });
    list.resize(300, 200);
    list.show();
    // Forcing the layout now gives visualItemRect real sizes without waiting on the event loop.
    list.doItemsLayout();
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        SCOPED_TRACE(item->text().toStdString());
        // Each row must be at least as wide as its picture plus its text's advance in the list's
        // font, so no name is cut.
        const int pictureWidth = item->icon().isNull() ? 0 : 16;
        EXPECT_GE(list.visualItemRect(item).width(),
            pictureWidth + list.fontMetrics().horizontalAdvance(item->text()));
    }
}

// ---- insert subrecord ---------------------------------------------------------------------------------

TEST_F(RecordDialogsTest, insertSubrecordNamesTheRecordAndOffersItsSubrecordTypes)
{
    // The label joins the record's type and ID. The list has one entry per subrecord type in
    // template order, though the record holds CNT_ twice.
    ModalDriver<frmInsertSubrecord> driver([](frmInsertSubrecord& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Insert New Subrecord into Record");
        EXPECT_EQ(Find<QGroupBox>(dialog, "Frame1")->title(), "Parent Record");
        EXPECT_EQ(Find<QLabel>(dialog, "lblRecordType")->text(), "BOOK box");
        EXPECT_FALSE(Find<QLabel>(dialog, "picRecordType")->pixmap().isNull());
        EXPECT_EQ(Find<QGroupBox>(dialog, "Frame2")->title(), "Select a Subrecord Type to Insert");
        auto* list = Find<QListWidget>(dialog, "lstSubrecord");
        EXPECT_EQ(Texts(*list), (std::vector<std::string> { "NAME", "CNT_", "ITEM", "MAIN" }));
        EXPECT_EQ(Selected(*list), "NAME");
        EXPECT_FALSE(list->item(0)->icon().isNull());
        list->setCurrentRow(2);
        Click(dialog, "cmdOK");
    });
    // The stale subrecord key must give way to the chosen type, and the file and record keys are
    // stored as well.
    state_.DlgSubrecordKey = "earlier";
    EXPECT_EQ(ShowInsertSubrecord(state_, FileKey, "BOOK2", nullptr), "ITEM");
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(state_.DlgFileKey, FileKey);
    EXPECT_EQ(state_.DlgRecordKey, "BOOK2");
    EXPECT_EQ(state_.DlgSubrecordKey, "ITEM");
}

TEST_F(RecordDialogsTest, aRecordTypeWithoutSubrecordGroupsOpensAnEmptyListThatOffersNothing)
{
    ModalDriver<frmInsertSubrecord> driver([](frmInsertSubrecord& dialog) {
        EXPECT_EQ(Find<QLabel>(dialog, "lblRecordType")->text(), "LTEX dirt");
        auto* list = Find<QListWidget>(dialog, "lstSubrecord");
        // LTEX has no subrecord sections in the template, so the list is empty and OK leaves the
        // dialog open.
        EXPECT_EQ(list->count(), 0);
        Click(dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    state_.DlgSubrecordKey = "earlier";
    EXPECT_EQ(ShowInsertSubrecord(state_, FileKey, "LTEX1", nullptr), std::nullopt);
    EXPECT_EQ(driver.Acted(), 1);
    // Leaving without a choice clears the earlier subrecord key.
    EXPECT_EQ(state_.DlgSubrecordKey, "");
}

// ---- sort subrecords ----------------------------------------------------------------------------------

TEST_F(RecordDialogsTest, theSortGridListsTheSubrecordsAndLeavesTheRecordPacked)
{
    ModalDriver<frmSortSubrecords> driver([this](frmSortSubrecords& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Sort Subrecords");
        EXPECT_EQ(Find<QLabel>(dialog, "lblRecord")->text(), "BOOK box");
        EXPECT_TRUE(Find<QLabel>(dialog, "Label1")->text().startsWith("This form allows you"));
        EXPECT_TRUE(Find<QLabel>(dialog, "Label2")->text().startsWith("This facility is provided"));
        auto* grid = Find<QTableView>(dialog, "sggSubs");
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Subrecord Type");
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Data");
        EXPECT_EQ(Rows(dialog), StoredRows);
        // The first row starts current.
        EXPECT_EQ(grid->currentIndex().row(), 0);
        EXPECT_TRUE(file_->RecordView("BOOK2").Packed) << "packed again while the dialog waits";
        Click(dialog, "cmdCancel");
    });
    // The launcher returns nothing, so its effect is checked only through the state keys.
    ShowSortSubrecords(state_, FileKey, "BOOK2", nullptr);
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(state_.DlgFileKey, FileKey);
    EXPECT_EQ(state_.DlgRecordKey, "BOOK2");
}

TEST_F(RecordDialogsTest, movesStopAtTheEndsAndResetRestoresTheStoredOrder)
{
    // Built directly, the dialog reads the file and record keys the fixture left in the state.
    frmSortSubrecords dialog(state_);
    dialog.show();
    Click(dialog, "cmdUp");
    EXPECT_EQ(Rows(dialog), StoredRows) << "Up on the first row";
    SelectRow(dialog, 4);
    Click(dialog, "cmdDown");
    EXPECT_EQ(Rows(dialog), StoredRows) << "Down on the last row";

    // From row 4, two Ups carry MAIN to row 2. The group labels of ITEM and the second CNT_ stay
    // with those subrecords, not with their rows.
    Click(dialog, "cmdUp");
    Click(dialog, "cmdUp");
    EXPECT_EQ(Rows(dialog),
        (std::vector<std::string> { "NAME|box ", "CNT_|1 ", "MAIN|007 200 ", "(1) ITEM|a ", "(1) CNT_|2 " }))
        << "the current row moves with its subrecord";
    SelectRow(dialog, 0);
    // Moving row 0 down swaps NAME with the first CNT_.
    Click(dialog, "cmdDown");
    EXPECT_EQ(Rows(dialog),
        (std::vector<std::string> { "CNT_|1 ", "NAME|box ", "MAIN|007 200 ", "(1) ITEM|a ", "(1) CNT_|2 " }));

    // CommandButton1 resets the grid: the stored order returns and row 0 is current. The file's
    // bytes were never touched by the moves.
    Click(dialog, "CommandButton1");
    EXPECT_EQ(Rows(dialog), StoredRows);
    EXPECT_EQ(Find<QTableView>(dialog, "sggSubs")->currentIndex().row(), 0);
    EXPECT_EQ(file_->RecordView("BOOK2").Data, stored_);
}

TEST_F(RecordDialogsTest, aDoubleClickOnDownMovesTwoPlaces)
{
    frmSortSubrecords dialog(state_);
    dialog.show();
    // Starting on row 0, the click moves NAME to row 1 and the double-click event moves it again
    // to row 2.
    auto* down = Find<QPushButton>(dialog, "cmdDown");
    // The events of a double click: press and release, then the double-click event and its release.
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseDClick(down, Qt::LeftButton);
    QTest::mouseRelease(down, Qt::LeftButton);
    EXPECT_EQ(Rows(dialog),
        (std::vector<std::string> { "CNT_|1 ", "(1) ITEM|a ", "NAME|box ", "(1) CNT_|2 ", "MAIN|007 200 " }));
}

TEST_F(RecordDialogsTest, cancelAndEscapeWriteNothing)
{
    // Each way of leaving comes after two moves, so an unsaved reorder would show in the bytes or
    // in Changed().
    for (const auto& leave : std::vector<std::function<void(frmSortSubrecords&)>> {
             [](frmSortSubrecords& dialog) { Click(dialog, "cmdCancel"); },
             [](frmSortSubrecords& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); } }) {
        ModalDriver<frmSortSubrecords> driver([&leave](frmSortSubrecords& dialog) {
            Click(dialog, "cmdDown");
            Click(dialog, "cmdDown");
            leave(dialog);
        });
        ShowSortSubrecords(state_, FileKey, "BOOK2", nullptr);
        EXPECT_EQ(driver.Acted(), 1);
        EXPECT_EQ(file_->RecordView("BOOK2").Data, stored_);
        EXPECT_FALSE(file_->Changed());
    }
}

TEST_F(RecordDialogsTest, okWritesTheNewOrderOfTheSameSubrecordsPacksTheRecordAndMarksTheFile)
{
    ModalDriver<frmSortSubrecords> driver([](frmSortSubrecords& dialog) {
        // The second CNT_ goes before the first: each keeps its own bytes.
        SelectRow(dialog, 3);
        Click(dialog, "cmdUp");
        Click(dialog, "cmdUp");
        Click(dialog, "cmdOK");
    });
    ShowSortSubrecords(state_, FileKey, "BOOK2", nullptr);
    EXPECT_EQ(driver.Acted(), 1);
    // Row 3 taken up twice lands on row 1, just after NAME. The first data bytes show that the two
    // CNT_ subrecords traded places.
    EXPECT_EQ(
        StoredOrder(), (std::vector<std::string> { "NAME:98", "CNT_:2", "CNT_:1", "ITEM:97", "MAIN:7" }));
    const tesRecord& record = file_->RecordView("BOOK2");
    EXPECT_TRUE(record.Packed);
    // After OK the record is packed again, with no unpacked subrecord list. Its size equals the
    // stored bytes because the same subrecords were only reordered.
    EXPECT_EQ(record.SubRecords, nullptr);
    EXPECT_EQ(record.Size, static_cast<std::int32_t>(stored_.size()));
    EXPECT_TRUE(file_->Changed());
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(RecordDialogsTest, okWithoutAMoveWritesTheSameBytesAndLeavesTheFileUnchanged)
{
    ModalDriver<frmSortSubrecords> driver([](frmSortSubrecords& dialog) { Click(dialog, "cmdOK"); });
    ShowSortSubrecords(state_, FileKey, "BOOK2", nullptr);
    EXPECT_EQ(driver.Acted(), 1);
    // OK on the stored order writes identical bytes, and the file is not marked changed.
    EXPECT_EQ(StoredOrder(), StoredBytes);
    EXPECT_EQ(file_->RecordView("BOOK2").Data, stored_);
    EXPECT_FALSE(file_->Changed());
}

TEST_F(RecordDialogsTest, aRecordWithOneSubrecordCannotMoveIt)
{
    // LTEX1 holds only its NAME, so neither move has anywhere to go.
    state_.DlgRecordKey = "LTEX1";
    const Bytes before = file_->RecordView("LTEX1").Data;
    frmSortSubrecords single(state_);
    single.show();
    const auto rows = Rows(single);
    for (const char* button : { "cmdUp", "cmdDown" })
        Click(single, button);
    EXPECT_EQ(Rows(single), rows);
    // ASSERT stops here before front() can be called on an empty list.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_TRUE(rows.front().starts_with("NAME|"));
    Click(single, "cmdOK");
    EXPECT_EQ(file_->RecordView("LTEX1").Data, before);
    EXPECT_FALSE(file_->Changed());
}

} // namespace
} // namespace sorlent::test
