/*
 * Drives RecordFormPane::DrawForm over hand-built form entries and checks the widgets it creates
 * in the edit pane: names, captions, order, sizes in twips, colours, accessible names, enabled
 * state and how clicks are routed. Each test adds entries through the fixture, draws, and then
 * looks up controls by object name, top to bottom. Other tests follow what a drawing does around
 * it: progress and status reports to the host, hiding the pane while rows are replaced, scroll
 * position, the background picture and a splitter drag over drawn rows. HideCounter and
 * FailingProgress are small probes installed before a drawing.
 */
#include "FormPaneFixture.h"

#include "app/Twips.h"
#include "support/Accessible.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

namespace sorlent::test {
namespace {

/// Counts the times a widget is hidden.
class HideCounter final : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false lets the widget still handle its Hide event; the filter only counts.
        Hides += event->type() == QEvent::Hide ? 1 : 0;
        return false;
    }
    int Hides = 0;
};

/// A progress display that fails at its second report.
class FailingProgress final : public RecordingProgress
{
public:
    void Waiting(std::int32_t Percent, const std::string& Action) override
    {
        // The call is recorded before the throw, so the failing report still appears in Calls.
        RecordingProgress::Waiting(Percent, Action);
        if (Calls.size() == 2)
            throw std::runtime_error("progress failed");
    }
};

TEST_F(FormPaneTest, headingsStackTopToBottomWithTheirCaptionsAndEntryNumbers)
{
    Add(MainHeadingRow, "Non Player Character");
    Add(RecordHeadingRow, "NPC_: fargoth");
    Add(UnusedRow); // no row
    for (const char* caption : { "NAME", "FNAM", "NPDT" })
        Add(SubrecordHeadingRow, caption);
    pane_->DrawForm(false);

    // Only direct children of the rows widget are counted, so each entry's band is one row and its
    // inner labels and buttons are not counted. Five entries draw a row; the unused one draws
    // none.
    const QList<QWidget*> rows = Rows()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(rows.size(), 5);
    const std::vector<QString> names { "lblBackMain", "lblBackRec", "lblBackSub", "lblBackSub",
        "lblBackSub" };
    // Tags are 1-based entry positions. The unused entry is number 3, so the three subrecord rows
    // carry 4, 5 and 6.
    const std::vector<QString> tags { "1", "2", "4", "5", "6" };
    for (qsizetype n = 0; n < rows.size(); ++n) {
        const auto at = static_cast<std::size_t>(n);
        EXPECT_EQ(rows[n]->objectName(), names[at]);
        EXPECT_TRUE(rows[n]->isVisible());
        if (n > 0) {
            // geometry().bottom() is the last pixel inside the widget, so bottom() + 1 is the
            // first free pixel: rows may touch but must not overlap.
            EXPECT_GE(rows[n]->y(), rows[n - 1]->geometry().bottom() + 1)
                << "row " << n << " overlaps the last";
        }
        // Every control of a row carries its own entry's number.
        EXPECT_EQ(rows[n]->property("Tag").toString(), tags[at]);
        for (const QWidget* control : rows[n]->findChildren<QWidget*>())
            EXPECT_EQ(control->property("Tag").toString(), tags[at]) << control->objectName().toStdString();
    }
    EXPECT_GE(rows.front()->y(), Twips(30));

    EXPECT_EQ(Controls<QLabel>("HeadingMain").at(0)->text(), "Non Player Character");
    // The record caption is shown with a leading space added.
    EXPECT_EQ(Controls<QLabel>("lblRecord").at(0)->text(), " NPC_: fargoth");
    const auto subCaptions = Controls<QLabel>("lblSubRecord");
    ASSERT_EQ(subCaptions.size(), 3U);
    EXPECT_EQ(subCaptions[2]->text(), "NPDT");
    EXPECT_EQ(Controls<QPushButton>("cmdRecPaste").at(0)->toolTip(),
        "Paste - merge marked clipboard subrecords into record");
    EXPECT_EQ(Controls<QPushButton>("cmdShowRawSubRecord").size(), 3U);
    // Each heading level has its own band colour: main, record, then subrecord.
    EXPECT_EQ(rows[0]->palette().color(QPalette::Window), QColor(0x35, 0x60, 0x90));
    EXPECT_EQ(rows[1]->palette().color(QPalette::Window), QColor(0x45, 0x75, 0xAF));
    EXPECT_EQ(rows[2]->palette().color(QPalette::Window), QColor(0x5A, 0x8A, 0xCA));
    // The record heading's entry stores 240 even though its band is 345 twips high, as the next
    // test shows. An entry without a row keeps 0.
    EXPECT_EQ(controller_->FormEntries.Item(2)->ControlHeight, 240);
    EXPECT_EQ(controller_->FormEntries.Item(3)->ControlHeight, 0) << "an entry without a row stays unplaced";

    // The next drawing replaces the rows.
    controller_->FormEntries.clear();
    Add(MoreRow);
    pane_->DrawForm(false);
    // After the second drawing no subrecord band remains and only one More button exists, so the
    // old rows were removed rather than kept.
    EXPECT_TRUE(Controls<QLabel>("lblBackSub").empty());
    EXPECT_EQ(Controls<QPushButton>("cmdMore").size(), 1U);
}

TEST_F(FormPaneTest, everyHeadingAndButtonRowTakesItsSizeInTwips)
{
    struct Case
    {
        FormEntryKind Kind;
        const char* Control;
        int Height; ///< twips
        std::int32_t ControlHeight;
    };
    // Height is compared in pixels through Twips, while ControlHeight is compared as the entry
    // stores it. For the three heading kinds the two differ, for example 345 shown against 240
    // stored for a record heading.
    const Case cases[] = {
        { MainHeadingRow, "lblBackMain", 345, 330 },
        { MarkedActionsRow, "cmdMarkDelete", 495, 495 },
        { RecordHeadingRow, "lblBackRec", 345, 240 },
        { SubrecordHeadingRow, "lblBackSub", 330, 345 },
        { FirstPageRow, "cmdPrevious", 375, 375 },
        { MoreRow, "cmdMore", 360, 360 },
        { ShowChildrenRow, "cmdShowChildren", 375, 375 },
        { ShowParentRow, "cmdShowParent", 375, 375 },
    };
    for (const Case& c : cases)
        Add(c.Kind);
    pane_->DrawForm(false);

    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        const auto found = Controls<QWidget>(c.Control);
        ASSERT_EQ(found.size(), 1U) << c.Control;
        const QWidget* control = found.front();
        // Taking the larger of the minimum and the actual height accepts either a fixed minimum or
        // a laid-out height.
        EXPECT_EQ(std::max(control->minimumHeight(), control->height()), Twips(c.Height)) << c.Control;
        // The headings and the wide buttons are as wide as the form; the action row's buttons share it.
        const QWidget* row = c.Kind == MarkedActionsRow ? control->parentWidget() : control;
        EXPECT_EQ(row->minimumWidth(), Twips(5745)) << c.Control;
        // Entries are numbered from 1, so case n belongs to entry n + 1.
        EXPECT_EQ(
            controller_->FormEntries.Item(static_cast<std::int32_t>(n) + 1)->ControlHeight, c.ControlHeight)
            << c.Control;
    }
    // The small buttons of the record and subrecord headings.
    for (const char* name : { "cmdRecDelete", "cmdShowRawRecord", "cmdSubCopy", "cmdShowRawSubRecord" })
        EXPECT_EQ(Controls<QWidget>(name).at(0)->size(), QSize(Twips(315), Twips(300))) << name;
}

TEST_F(FormPaneTest, onlyTheFirstHeadingOfEachItemGroupIsMarked)
{
    // Group 0 is not an item group. So only the first heading of group 1 and the first of group 2
    // get the Begin caption, and every heading in an item group shows "Item" with its group
    // number.
    for (const std::int32_t group : { 0, 0, 1, 1, 2 })
        Add(SubrecordHeadingRow, "NPCO", group);
    // A second drawing starts counting groups afresh.
    for (int drawing = 0; drawing < 2; ++drawing) {
        pane_->DrawForm(false);
        std::vector<QString> captions;
        std::vector<QString> items;
        for (const QLabel* label : Controls<QLabel>("lblSubRecord"))
            captions.push_back(label->text());
        for (const QLabel* label : Controls<QLabel>("lblSubRecordIG"))
            items.push_back(label->text());
        const QString begins = QStringLiteral("NPCO (Begin Item Group)");
        EXPECT_EQ(captions, (std::vector<QString> { "NPCO", "NPCO", begins, "NPCO", begins }));
        EXPECT_EQ(items, (std::vector<QString> { "", "", "Item 1", "Item 1", "Item 2" }));
    }
}

TEST_F(FormPaneTest, theHeadingButtonsNameTheRecordOrSubrecordTheyActOn)
{
    Add(RecordHeadingRow, "Record NPC_ fargoth");
    for (const std::int32_t number : { 1, 2, 3 })
        Add(SubrecordHeadingRow, "  Subrecord NPCO", 1).TypeNumber = number;
    pane_->DrawForm(false);

    // AccessibleName takes a non-const widget, hence the const_cast on each looked-up control.
    const auto names = [this](const char* button) {
        std::vector<QString> found;
        for (const QWidget* control : Controls<QWidget>(button))
            found.push_back(AccessibleName(const_cast<QWidget*>(control)));
        return found;
    };
    // The expected names build on the heading caption without its leading spaces, and for
    // subrecords they end with the TypeNumber.
    EXPECT_EQ(names("cmdRecCut"), (std::vector<QString> { "Cut record NPC_ fargoth to the clipboard" }));
    EXPECT_EQ(names("cmdRecFind"), (std::vector<QString> { "Browse the references to record NPC_ fargoth" }));
    EXPECT_EQ(names("cmdSubCut"),
        (std::vector<QString> { "Cut subrecord NPCO 1 to the clipboard",
            "Cut subrecord NPCO 2 to the clipboard", "Cut subrecord NPCO 3 to the clipboard" }));
    EXPECT_EQ(names("cmdShowRawSubRecord").back(), "Analyse / edit the raw data of subrecord NPCO 3");
    // The tip stays the short one that the pointer shows.
    EXPECT_EQ(Controls<QWidget>("cmdSubCut").at(0)->toolTip(), "Cut this subrecord to the clipboard");
}

TEST_F(FormPaneTest, buttonRowsShowTheirCaptions)
{
    Add(MarkedActionsRow);
    Add(FirstPageRow);
    Add(MoreRow);
    Add(ShowChildrenRow, "References & Children");
    Add(ShowParentRow, "Show Parent CELL: Balmora");
    pane_->DrawForm(false);

    const auto marked = Controls<QPushButton>("cmdMarkDelete");
    const auto top = Controls<QPushButton>("cmdPrevious");
    ASSERT_EQ(marked.size(), 1U);
    ASSERT_EQ(top.size(), 1U);
    EXPECT_EQ(marked[0]->text(), "Delete Marked");
    EXPECT_EQ(Controls<QPushButton>("cmdMarkShow").at(0)->text(), "Edit Marked");
    EXPECT_EQ(Controls<QPushButton>("cmdMarkUndo").at(0)->toolTip(), "Un-mark All Marked Entries");
    EXPECT_EQ(Top(top[0]), Top(marked[0]) + marked[0]->height()) << "the next row starts below the buttons";
    EXPECT_EQ(top[0]->text(), " Top");
    EXPECT_EQ(Controls<QPushButton>("cmdMore").at(0)->text(), "More");
    // The & in the caption is doubled in the button text so Qt shows a literal ampersand, and this
    // caption gains a "Show" prefix. The parent caption is used as given.
    EXPECT_EQ(Controls<QPushButton>("cmdShowChildren").at(0)->text(), "Show References && Children");
    EXPECT_EQ(Controls<QPushButton>("cmdShowParent").at(0)->text(), "Show Parent CELL: Balmora");
    // Entry 3 is the More row, whose stored height is 360.
    EXPECT_EQ(controller_->FormEntries.Item(3)->ControlHeight, 360);

    // In the marked view the toggle offers the selection, in every row of the drawing.
    Add(MarkedActionsRow);
    // The second MarkedActionsRow added above means two toggles are checked after this drawing.
    window_->CurrentFile->SetShowMarked(true);
    pane_->DrawForm(false);
    for (const QPushButton* toggle : Controls<QPushButton>("cmdMarkShow"))
        EXPECT_EQ(toggle->text(), "Edit Selected");
    // Clearing the window's CurrentFile reaches the form through the context pointer set in the
    // fixture.
    window_->CurrentFile = nullptr;
    pane_->DrawForm(false);
    EXPECT_EQ(Controls<QPushButton>("cmdMarkShow").at(0)->text(), "Edit Marked") << "no file: no marked view";
}

TEST_F(FormPaneTest, buttonsAreEnabledByTheRulesOnceTheyHaveWork)
{
    Add(MarkedActionsRow);
    Add(RecordHeadingRow, "NPC_: fargoth");
    Add(SubrecordHeadingRow, "NAME");
    Add(MoreRow);
    pane_->DrawForm(false);
    // Before any button handler is set, every button in the drawing is disabled.
    for (QPushButton* button : Rows()->findChildren<QPushButton*>())
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString() << " has no work yet";

    std::vector<std::pair<FormButton, std::int32_t>> clicks;
    pane_->SetButtonHandler(
        [&](FormButton button, std::int32_t position) { clicks.emplace_back(button, position); });
    // With deletion allowed and the clipboard as the shown file, the expected map below lists
    // which buttons come on: delete, mark show and undo, sort, find, raw data and More. Cut, copy
    // and paste stay off.
    state_.Options.EnableDelete = true;
    state_.CurrentFileIsClipboard = true;
    pane_->DrawForm(false);
    std::map<QString, bool> enabled;
    for (const QPushButton* button : Rows()->findChildren<QPushButton*>())
        enabled[button->objectName()] = button->isEnabled();
    EXPECT_EQ(enabled,
        (std::map<QString, bool> { { "cmdMarkDelete", true }, { "cmdMarkCut", false },
            { "cmdMarkCopy", false }, { "cmdMarkShow", true }, { "cmdMarkUndo", true },
            { "cmdRecDelete", true }, { "cmdRecCut", false }, { "cmdRecCopy", false },
            { "cmdRecPaste", false }, { "cmdRecSortSubRecs", true }, { "cmdRecFind", true },
            { "cmdShowRawRecord", true }, { "cmdSubDelete", true }, { "cmdSubCut", false },
            { "cmdSubCopy", false }, { "cmdShowRawSubRecord", true }, { "cmdMore", true } }));

    // A click reaches the work with its row's entry once the click has ended.
    Controls<QPushButton>("cmdMore").at(0)->click();
    Controls<QPushButton>("cmdSubDelete").at(0)->click();
    // Clicks are queued: nothing reaches the handler until events are processed. They then arrive
    // in click order with their row's entry number, which is 4 for More and 3 for the subrecord
    // heading.
    EXPECT_TRUE(clicks.empty());
    QApplication::processEvents();
    EXPECT_EQ(clicks,
        (std::vector<std::pair<FormButton, std::int32_t>> {
            { FormButton::More, 4 }, { FormButton::SubDelete, 3 } }));
}

TEST_F(FormPaneTest, progressReportsEveryEntryAndTheEndOfTheDrawing)
{
    for (int n = 0; n < 3; ++n)
        Add(SubrecordHeadingRow, "NAME");
    // Only entry 3's property is changed, so the last progress action names NPC_.NAME.Name. The
    // percents match entry position over count, rounded: 1/3 gives 33, 2/3 gives 67 and 3/3 gives
    // 100.
    controller_->FormEntries.Item(3)->PropertyName = "Name";
    pane_->DrawForm(true);
    std::vector<std::int32_t> percents;
    for (const auto& call : host_->Calls.Calls)
        percents.push_back(call.Percent);
    EXPECT_EQ(percents, (std::vector<std::int32_t> { 33, 67, 100 }));
    EXPECT_EQ(host_->Calls.Calls.back().Action, "Adding form entry NPC_.NAME.Name");
    EXPECT_EQ(host_->Calls.DoneCount, 1);
    // One drawing with progress ends with one Done and one status text.
    EXPECT_EQ(host_->StatusTexts, 1);

    // An empty form still ends its progress; a quiet drawing reports nothing.
    controller_->FormEntries.clear();
    pane_->DrawForm(true);
    // An empty drawing adds no Waiting report but still adds a Done and a status text.
    EXPECT_EQ(host_->Calls.Calls.size(), 3U);
    EXPECT_EQ(host_->Calls.DoneCount, 2);
    EXPECT_EQ(host_->StatusTexts, 2);
    EXPECT_TRUE(Rows()->findChildren<QLabel*>().empty());
    pane_->DrawForm(false);
    // A drawing without progress changes neither count.
    EXPECT_EQ(host_->Calls.DoneCount, 2);
    EXPECT_EQ(host_->StatusTexts, 2);
    // After any drawing FormDrawing is false again and the pane is shown.
    EXPECT_FALSE(controller_->FormDrawing);
    EXPECT_TRUE(window_->picEdit()->isVisible());
}

TEST_F(FormPaneTest, aKeptPaneStaysVisibleThroughTheClearingAndTheDrawingAfterIt)
{
    HideCounter hides;
    window_->picEdit()->installEventFilter(&hides);
    Add(MainHeadingRow, "Marked Entries");

    pane_->DrawForm(false);
    EXPECT_EQ(hides.Hides, 1) << "the pane is hidden while its rows are replaced";
    EXPECT_TRUE(window_->picEdit()->isVisible());

    // KeepEditPaneVisible survives ClearForm and is used up by the next drawing, which then does
    // not hide the pane. The drawing after that hides it again.
    controller_->KeepEditPaneVisible = true;
    controller_->ClearForm(false);
    EXPECT_TRUE(controller_->KeepEditPaneVisible) << "kept for the drawing after the clearing";
    Add(MainHeadingRow, "Marked Entries");
    pane_->DrawForm(true);
    EXPECT_FALSE(controller_->KeepEditPaneVisible);
    EXPECT_EQ(hides.Hides, 1);

    pane_->DrawForm(true);
    EXPECT_EQ(hides.Hides, 2);
}

TEST_F(FormPaneTest, aFailingEntryLeavesTheRowsDrawnSoFarOnAVisiblePane)
{
    FailingProgress failing;
    // ProgressInstead sends the reports to the failing probe. The exception escapes DrawForm, yet
    // FormDrawing is reset, the pane is shown, and only the first row stays placed.
    host_->ProgressInstead = &failing;
    for (int n = 0; n < 3; ++n)
        Add(SubrecordHeadingRow, "NAME");
    EXPECT_THROW(pane_->DrawForm(true), std::runtime_error);
    EXPECT_FALSE(controller_->FormDrawing);
    EXPECT_TRUE(window_->picEdit()->isVisible());
    EXPECT_EQ(Controls<QLabel>("lblBackSub").size(), 1U);
}

TEST_F(FormPaneTest, aLongFormScrollsAndEveryDrawingStartsAtTheTop)
{
    Add(MainHeadingRow, "Short");
    pane_->DrawForm(false);
    EXPECT_FALSE(VBar()->isVisible()) << "no bar while the form fits";

    // Sixty subrecord headings are enough to overflow the 600-pixel window, so the vertical bar
    // must appear.
    for (int n = 0; n < 60; ++n)
        Add(SubrecordHeadingRow, "NPCO");
    pane_->DrawForm(false);
    ASSERT_TRUE(VBar()->isVisible());
    VBar()->setValue(VBar()->maximum());
    // At the end of the range the last row is just wholly visible.
    const QWidget* last = Controls<QLabel>("lblBackSub").back();
    // The last band's bottom, in viewport coordinates, must lie inside the viewport but less than
    // 200 twips above its bottom, so the scroll range ends just after the last row.
    const int lastBottom = last->mapTo(pane_->ScrollArea()->viewport(), QPoint(0, last->height())).y();
    EXPECT_LE(lastBottom, pane_->ScrollArea()->viewport()->height());
    EXPECT_GT(lastBottom, pane_->ScrollArea()->viewport()->height() - Twips(200));

    // A new drawing sets the scroll value back to 0, and the first band is again 30 twips from the
    // top.
    pane_->DrawForm(false);
    EXPECT_EQ(VBar()->value(), 0);
    EXPECT_EQ(Top(Controls<QLabel>("lblBackMain").at(0)), Twips(30));
}

TEST_F(FormPaneTest, thePanePictureShowsBehindTheRows)
{
    QPixmap picture(40, 40);
    picture.fill(Qt::red);
    // A solid red picture makes any uncovered pane pixel easy to tell apart from the band colour.
    window_->SetEditPicture(picture);
    Add(MainHeadingRow, "Heading");
    pane_->DrawForm(false);
    const QImage shown = window_->picEdit()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red)) << "above and left of the first row";
    EXPECT_EQ(shown.pixelColor(Twips(200), Twips(200)), QColor(0x35, 0x60, 0x90)) << "the band covers it";
}

TEST_F(FormPaneTest, theSplitterDragsAcrossADrawnForm)
{
    for (int n = 0; n < 10; ++n)
        Add(SubrecordHeadingRow, "NPCO");
    pane_->DrawForm(false);
    // The pointer goes through the window system, which sends the moves to the widget that took the press.
    QWindow* screenWindow = area_.windowHandle();
    ASSERT_NE(screenWindow, nullptr);
    const QWidget* band = Controls<QLabel>("lblBackSub").at(2);
    const QPoint overRow = band->mapTo(&area_, QPoint(Twips(1500), 5));
    // The expected splitter position is the drop point's x in window coordinates, converted to
    // twips.
    const int expected = band->mapTo(window_.get(), QPoint(Twips(1500), 5)).x() * TwipsPerPixel;
    // The drop point must hit a widget inside the edit pane, so the drag really ends over the
    // drawn rows.
    ASSERT_TRUE(window_->picEdit()->isAncestorOf(area_.childAt(overRow)));

    // The press lands on the drag image at (2, 5) in its own coordinates; the move and the release
    // over the row then go to that widget.
    QTest::mousePress(screenWindow, Qt::LeftButton, {}, window_->DragImage()->mapTo(&area_, QPoint(2, 5)));
    QTest::mouseMove(screenWindow, overRow);
    QTest::mouseRelease(screenWindow, Qt::LeftButton, {}, overRow);
    EXPECT_EQ(window_->SplitterLeft(), expected);
}

} // namespace
} // namespace sorlent::test
