/*
 * Tests the raw data window, which shows one subrecord of a record, or the whole record, as
 * editable bytes in a byte grid with readouts of the values at the cursor. The fixture writes
 * Raw.esp with the book BOOK1 into a temporary folder and gives it a template that decodes CNT_ as
 * the 4-byte Count. It then marks the file saved, so Changed() reflects only what a test does.
 * Open points state_ at BOOK1 and builds the window; edits made through the grid's model are
 * expected to reach the file's subrecord at once. Undo restores the bytes the window opened with,
 * and the dump button writes the working bytes under the folder's Dumps directory.
 */
#include "controls/frmRawData.h"

#include "app/ApplicationState.h"
#include "controls/ByteGridGeometry.h"
#include "controls/hxByteControl.h"
#include "engine/TemplateStore.h"
#include "model/esSubRecords.h"
#include "support/Accessible.h"
#include "support/ModalDriver.h"
#include "workspace/esFiles.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <fstream>
#include <iterator>

namespace sorlent::test {
namespace {

using Side = ByteGridGeometry::Side;

// The key under which files_ holds the file; the bytes themselves are loaded from folder_ /
// "Raw.esp".
constexpr const char* FileKey = "/data/Raw.esp";

/// The book BOOK1 "box" of the file Raw.esp: NAME "box", CNT_ 513 (decoded as the field Count) and DATA
/// holding `DataBytes` bytes.
class RawDataWindow : public testing::Test
{
protected:
    // 600 bytes fill sixty rows of ten in the grid, enough to need scrolling.
    static constexpr std::size_t DataBytes = 600;

    RawDataWindow()
    {
        // The Dumps folder is made up front because the dump tests expect files to appear in it.
        std::filesystem::create_directory(folder_ / "Dumps");
        file_ = files_->Add(FileKey);
        file_->FormatTemplate = TemplateFromText("[BOOK.CNT_]\nCount = LONG,4\n");
        file_->FileTitle = "Raw.esp";
        DataFileBuilder builder;
        builder.Header();
        Bytes data(DataBytes);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>('a' + i % 26);
        builder.Record("BOOK").SubZ("NAME", "box").Sub("CNT_", Fields().Long(513)).Sub("DATA", data);
        LoadBuilt(*file_, builder, folder_ / "Raw.esp");
        // body_ keeps the record body as first loaded: the bytes a whole-record window should
        // show, and that an undo should bring back.
        body_ = file_->RecordView("BOOK1").Data;
        file_->MarkSaved();
    }

    /// Opens the window for the subrecord `subrecord` of BOOK1 (the whole record when empty).
    std::unique_ptr<frmRawData> Open(const std::string& subrecord)
    {
        state_.DlgFileKey = FileKey;
        state_.DlgRecordKey = "BOOK1";
        state_.DlgSubrecordKey = subrecord;
        auto window = std::make_unique<frmRawData>(state_);
        // Each Open replaces grid_, so Cell and TypeByte act on the grid of the last window
        // opened.
        grid_ = window->findChild<QTableView*>(QStringLiteral("sggByte"));
        EXPECT_NE(grid_, nullptr);
        return window;
    }

    QModelIndex Cell(std::int64_t offset, Side side = Side::Byte) const
    {
        // ByteGridGeometry maps an offset and side to a row and column; with rows of ten, offset
        // 13 lies in row 1.
        const auto cell = ByteGridGeometry::CellOf(offset, side);
        return grid_->model()->index(cell.Row, cell.Column);
    }
    /// Types a decimal value for a byte, as the grid's cell editor commits it.
    bool TypeByte(std::int64_t offset, const char* value) const
    {
        // Goes through the model's setData on the byte side, as an editor's commit does, and
        // returns whether the model accepted the value.
        return grid_->model()->setData(Cell(offset), QString::fromLatin1(value));
    }
    static QString Text(QWidget& window, const char* label)
    {
        auto* found = window.findChild<QLabel*>(QString::fromLatin1(label));
        EXPECT_NE(found, nullptr) << label;
        // A missing label gives an empty text, so the comparison fails instead of dereferencing
        // null.
        return found ? found->text() : QString();
    }
    static void Click(QWidget& window, const char* button)
    {
        window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    [[nodiscard]] Bytes Subrecord(const char* key) const
    {
        // Reads the file's present bytes for the subrecord, not the window's working copy.
        return file_->Record("BOOK1").SubRecords->Item(key)->Data();
    }
    [[nodiscard]] Bytes Dumped(const std::string& name) const
    {
        std::ifstream in(folder_ / "Dumps" / name, std::ios::binary);
        // Reads the whole dump as bytes; a file that cannot be opened gives an empty vector.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    TempDir folder_;
    ScriptedMessageService messages_;
    std::shared_ptr<esFiles> files_ = std::make_shared<esFiles>();
    // state_ is built over the temporary folder and files_, so dump paths resolve under that
    // folder.
    ApplicationState state_ { folder_.Path(), files_ };
    std::shared_ptr<esfile> file_;
    Bytes body_;
    QTableView* grid_ = nullptr;
};

TEST_F(RawDataWindow, theLauncherLeavesItsKeysAndNamesTheSelectionInTheCaption)
{
    // An empty subrecord key stands for the whole record, which the caption names ALL.
    for (const auto& [subrecord, caption] :
        { std::pair { "NAME", "Raw Data - BOOK1 / NAME" }, std::pair { "", "Raw Data - BOOK1 / ALL" } }) {
        SCOPED_TRACE(caption);
        ModalDriver<frmRawData> driver([&](frmRawData& window) {
            EXPECT_EQ(window.windowTitle().toStdString(), caption);
            EXPECT_EQ(window.findChild<QPushButton*>("cmdSaveRaw")->text(), " Dump To Binary File");
            window.findChild<QPushButton*>("cmdOK")->click();
        });
        // The keys are checked after the window closes, to see that the launcher leaves them in
        // state_.
        ShowRawData(state_, FileKey, "BOOK1", subrecord, nullptr);
        EXPECT_EQ(driver.Acted(), 1);
        EXPECT_EQ(state_.DlgFileKey, FileKey);
        EXPECT_EQ(state_.DlgRecordKey, "BOOK1");
        EXPECT_EQ(state_.DlgSubrecordKey, subrecord);
    }
}

TEST_F(RawDataWindow, aSubrecordShowsItsCurrentFieldsAndEachEditReachesItAtOnce)
{
    // CNT_ decoded and edited in the form: the window packs it, so its bytes hold the new count.
    file_->UnPackRecord("BOOK1", false);
    // 258 is 2 + 1*256, low byte first, so the packed bytes read 2, 1, 0, 0; the 513 stored in the
    // file would give 1, 2, 0, 0.
    ASSERT_TRUE(file_->UnpackSubRecord("BOOK1", "CNT_"));
    file_->Record("BOOK1").SubRecords->Item("CNT_")->Properties()->Item("Count")->Data = std::int32_t { 258 };

    auto window = Open("CNT_");
    EXPECT_EQ(window->WorkingBytes(), (Bytes { 2, 1, 0, 0 }));
    // Offset 1 holds the high byte of 258.
    EXPECT_EQ(grid_->model()->data(Cell(1)).toString(), "1");
    EXPECT_FALSE(file_->RecordView("BOOK1").Packed) << "the record stays unpacked";

    // Typing 7 makes the count 7*256 + 2; the file's subrecord and the window's copy must both
    // change at once, and the file must be marked changed.
    ASSERT_TRUE(TypeByte(1, "7"));
    EXPECT_EQ(Subrecord("CNT_"), (Bytes { 2, 7, 0, 0 }));
    EXPECT_EQ(window->WorkingBytes(), (Bytes { 2, 7, 0, 0 }));
    EXPECT_TRUE(file_->Changed());

    // Marking the file saved first shows that the undo itself marks it changed again.
    file_->MarkSaved();
    Click(*window, "cmdUndo");
    EXPECT_EQ(Subrecord("CNT_"), (Bytes { 2, 1, 0, 0 }));
    EXPECT_EQ(window->WorkingBytes(), (Bytes { 2, 1, 0, 0 }));
    EXPECT_TRUE(file_->Changed()) << "the undo changed the subrecord too";
}

TEST_F(RawDataWindow, aWholeRecordIsEditedAndDumpedWithoutItsHeader)
{
    // The record is unpacked before opening; opening the whole record packs it, and its data is
    // then the raw body.
    file_->UnPackRecord("BOOK1", false);
    auto window = Open("");
    EXPECT_TRUE(file_->RecordView("BOOK1").Packed);
    ASSERT_EQ(window->WorkingBytes(), body_) << "type, size and body of each subrecord, no record header";
    EXPECT_EQ(Bytes(body_.begin(), body_.begin() + 4), (Bytes { 'N', 'A', 'M', 'E' }));

    // 109 is the code of 'm', so the first subrecord's type in the record data becomes "mAME".
    ASSERT_TRUE(TypeByte(0, "109")); // "mAME"
    Bytes edited = body_;
    edited[0] = 'm';
    EXPECT_EQ(Bytes(file_->RecordView("BOOK1").Data), edited);
    EXPECT_TRUE(file_->Changed());

    // The dump is named from the file title, the record key and ALL for a whole record; exactly
    // one message gives the path.
    Click(*window, "cmdSaveRaw");
    const auto path = folder_.Path() / "Dumps" / "Raw.esp.BOOK1.ALL.bin";
    EXPECT_EQ(messages_.Texts(), std::vector<std::string> { "Raw data was dumped to file " + path.string() });
    EXPECT_EQ(Dumped("Raw.esp.BOOK1.ALL.bin"), edited);
    EXPECT_TRUE(window->isEnabled());

    Click(*window, "cmdUndo");
    EXPECT_EQ(Bytes(file_->RecordView("BOOK1").Data), body_);
    // After Undo, the dump holds the original body, written over the edited dump of the same name.
    Click(*window, "cmdSaveRaw");
    EXPECT_EQ(Dumped("Raw.esp.BOOK1.ALL.bin"), body_) << "a second dump replaces the first";
}

TEST_F(RawDataWindow, aSupportFileIsOnlyShownButStillDumps)
{
    // In a support file setData is refused, so the subrecord and Changed() stay as loaded, yet the
    // dump still writes the bytes.
    file_->IsSupport = true;
    auto window = Open("NAME");
    EXPECT_FALSE(TypeByte(0, "1"));
    EXPECT_EQ(Subrecord("NAME"), (Bytes { 'b', 'o', 'x', 0 }));
    EXPECT_FALSE(file_->Changed());

    Click(*window, "cmdSaveRaw");
    EXPECT_EQ(Dumped("Raw.esp.BOOK1.NAME.bin"), (Bytes { 'b', 'o', 'x', 0 }));
}

TEST_F(RawDataWindow, aFailedDumpIsReportedAndTheWindowStaysUsable)
{
    // A directory at the dump's own path makes the write fail; one message starting "Cannot " is
    // expected, and the window must stay enabled.
    std::filesystem::create_directory(folder_.Path() / "Dumps" / "Raw.esp.BOOK1.NAME.bin");
    auto window = Open("NAME");
    Click(*window, "cmdSaveRaw");
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_EQ(messages_.Messages[0].Text.rfind("Cannot ", 0), 0u) << messages_.Messages[0].Text;
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(RawDataWindow, theValuesFollowTheCursor)
{
    auto window = Open("CNT_");
    window->show();
    grid_->setCurrentIndex(Cell(0));
    // Offsets show from 1 over the subrecord's length, so offset 0 of 4 reads "1 / 4"; the bytes
    // 1, 2, 0, 0 give byte 1 and long 513.
    EXPECT_EQ(Text(*window, "lblOffset"), "1 / 4");
    EXPECT_EQ(Text(*window, "lblByte"), "1");
    EXPECT_EQ(Text(*window, "lblLong"), QLocale().toString(513));

    grid_->setCurrentIndex(Cell(3, Side::Character));
    EXPECT_EQ(Text(*window, "lblOffset"), "4 / 4");
    // From the last byte only one byte remains, too few for a 2-byte short.
    EXPECT_EQ(Text(*window, "lblShort"), "Not Applicable");

    grid_->setCurrentIndex(Cell(6));
    // Offset 6 lies past the 4 bytes but inside the grid's first row; its position still shows
    // while the values do not.
    EXPECT_EQ(Text(*window, "lblOffset"), "7 / 4") << "a cell past the end";
    EXPECT_EQ(Text(*window, "lblByte"), "Not Applicable");
}

TEST_F(RawDataWindow, eachValueIsNamedByItsCaptionAndItsValueAsTheCursorMoves)
{
    auto window = Open("CNT_");
    window->show();
    window->activateWindow();
    // The focus check needs the window active, and activation comes from the platform, so the test
    // waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), grid_) << "the window opens with the focus on its bytes";
    grid_->setCurrentIndex(Cell(0));
    // Each label's accessible name joins its caption and its shown value; the single float is
    // taken from the label's own text, and the double needs 8 bytes where only 4 exist.
    const struct
    {
        const char* Label;
        QString Spoken;
    } values[] = {
        { "lblOffset", QStringLiteral("Byte Offset: 1 / 4") },
        { "lblByte", QStringLiteral("Current Byte Value: 1") },
        { "lblShort", QStringLiteral("2 Byte Short Integer: ") + QLocale().toString(513) },
        { "lblLong", QStringLiteral("4 Byte Long Integer: ") + QLocale().toString(513) },
        { "lblSingle", QStringLiteral("4 Byte Single Float: ") + Text(*window, "lblSingle") },
        { "lblDouble", QStringLiteral("8 Byte Double Float: Not Applicable") },
    };
    for (const auto& each : values) {
        EXPECT_EQ(AccessibleName(window->findChild<QLabel*>(QString::fromLatin1(each.Label))), each.Spoken)
            << each.Label;
    }

    // The name changes with the value: a change of its name is announced to screen readers.
    QTest::keyClick(grid_, Qt::Key_Right);
    // Right moves to offset 1, whose byte is 2.
    EXPECT_EQ(AccessibleName(window->findChild<QLabel*>(QStringLiteral("lblByte"))),
        QStringLiteral("Current Byte Value: 2"));
    EXPECT_EQ(AccessibleName(window->findChild<QLabel*>(QStringLiteral("lblOffset"))),
        QStringLiteral("Byte Offset: 2 / 4"));
}

TEST_F(RawDataWindow, thePaneScrollsOnlyWhenTheBytesExceedItAndKeepsTheCursorRowInView)
{
    auto small = Open("NAME");
    small->show();
    auto* pane = small->findChild<QScrollArea*>(QStringLiteral("picEdit"));
    ASSERT_NE(pane, nullptr);
    // The pane lays its bars out once the events of the show have run.
    QApplication::processEvents();
    EXPECT_FALSE(pane->verticalScrollBar()->isVisible()) << "four bytes fit";
    EXPECT_FALSE(pane->horizontalScrollBar()->isVisible()) << "the pane is as wide as the grid";

    // DATA's 600 bytes need sixty rows of ten, more than the pane can show.
    auto window = Open("DATA");
    window->show();
    QApplication::processEvents();
    pane = window->findChild<QScrollArea*>(QStringLiteral("picEdit"));
    auto* content = window->findChild<hxByteControl*>(QStringLiteral("hxbRaw"));
    ASSERT_TRUE(content->Expanded()) << "the grid opens expanded";
    QScrollBar* bar = pane->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible()) << "sixty rows do not fit";
    EXPECT_EQ(bar->maximum(), content->height() - pane->viewport()->height())
        << "the range ends where the last row is fully in view";

    // True only when the cell's whole rectangle, mapped from the grid's viewport into the pane's,
    // lies inside the pane's visible area.
    const auto rowInView = [&](std::int64_t offset) {
        const QRect cell = grid_->visualRect(Cell(offset));
        const QRect inPane(grid_->viewport()->mapTo(pane->viewport(), cell.topLeft()), cell.size());
        return pane->viewport()->rect().contains(inPane);
    };
    grid_->setFocus();
    // The pane scrolls, not the grid: moving to offset 599, in row 59, must bring that row up from
    // below.
    grid_->setCurrentIndex(Cell(DataBytes - 1));
    EXPECT_TRUE(rowInView(DataBytes - 1)) << "the last row came into view from below";
    // Offset 200 is row 20, forty rows above, and must stay hidden when the pane stops with the
    // last row at its bottom.
    EXPECT_FALSE(rowInView(DataBytes - 400)) << "by as little as it takes";

    const int bottom = bar->value();
    // Offset 589 is in row 58, beside the cursor's row and already in view.
    grid_->setCurrentIndex(Cell(DataBytes - 11));
    EXPECT_EQ(bar->value(), bottom) << "a row in view moves nothing";

    // Going back to offset 0 scrolls to the top, which takes row 59 out of view.
    grid_->setCurrentIndex(Cell(0));
    EXPECT_TRUE(rowInView(0)) << "the first row came into view from above";
    EXPECT_FALSE(rowInView(DataBytes - 1));
}

} // namespace
} // namespace sorlent::test
