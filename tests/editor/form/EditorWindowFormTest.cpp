/*
 * Checks that the record form, built and wired into the editor window as the program does it,
 * edits only the plug-in the window shows and reports its drawing to the window. The fixture opens
 * two plug-ins that share one format template. It then hands the controller a pane as its view and
 * gives the controller to the window. Each test selects BOOK5 through the browsing helpers and
 * then drives the form's boxes or inspects the host's recorded calls.
 */
#include "editor/form/EditorWindowFormContext.h"
#include "editor/form/FieldBoxes.h"
#include "editor/form/RecordFormPane.h"
#include "editor/tree/BrowsingFixture.h"
#include "engine/TemplateStore.h"

#include <QTest>

#include <memory>
#include <string>

namespace sorlent::test {
namespace {

/// The editor window with the record form wired to it as the program wires it, over two plug-ins whose
/// books count something: BOOK5 "other" counts 5.
class EditorWindowFormTest : public BrowsingTest
{
protected:
    void SetUp() override
    {
        // Extends the book layouts with a CNT_ subrecord holding a 4-byte LONG named Count. Both
        // files get this template, so the form can draw the field whichever file is shown.
        state_.FormatTemplate
            = TemplateFromText(std::string(BookLayouts) + "[BOOK.CNT_]\r\nCount = LONG,4\r\n");
        plugin_ = OpenPlugin();
        other_ = OpenPlugin("/data/Other.esp", "Other.esp");
        for (const auto& file : { plugin_, other_ })
            file->FormatTemplate = state_.FormatTemplate;
        // The controller is built first because the pane takes it by reference. The pane then
        // becomes the controller's view, and the window takes ownership of the controller. pane_
        // is kept as a raw pointer because ownership has moved.
        auto form = std::make_unique<RecordFormController>(state_, EditorWindowFormContext(*window_));
        auto pane = std::make_unique<RecordFormPane>(*window_, *form);
        pane_ = pane.get();
        form->SetView(std::move(pane));
        window_->SetRecordForm(std::move(form));
    }

    /// The count of the book BOOK5 as its file holds it.
    static PropertyValue Count(esfile& file)
    {
        // The record must be unpacked before its CNT_ subrecord can be unpacked and read. If the
        // subrecord cannot be unpacked, the expectation fails before the lookup.
        file.UnPackRecord("BOOK5", false);
        EXPECT_TRUE(file.UnpackSubRecord("BOOK5", "CNT_"));
        return FindSubRecord(file.Record("BOOK5"), "CNT_")->Properties()->Item("Count")->Data;
    }

    std::shared_ptr<esfile> plugin_;
    std::shared_ptr<esfile> other_;
    RecordFormPane* pane_ = nullptr;
};

TEST_F(EditorWindowFormTest, anEditTypedIntoTheFormReachesTheFileTheWindowShows)
{
    // Runs twice with the roles swapped, so the edit has to follow whichever file is shown rather
    // than the first one opened.
    for (const auto& [shown, away] : { std::pair { plugin_, other_ }, std::pair { other_, plugin_ } }) {
        SCOPED_TRACE(shown->FileName);
        ASSERT_TRUE(Show(shown->FileName));
        Click("BOOK");
        Click("BOOK5");
        // Records the other file's flag and count before the edit, so the test can prove
        // afterwards that neither moved.
        const bool awayChanged = away->Changed;
        const PropertyValue awayCount = Count(*away);
        host_->Calls.Calls.clear();

        auto* box = window_->picEdit()->findChild<NumberBox*>(QStringLiteral("txtLongEntry"));
        ASSERT_NE(box, nullptr) << "the form shows the book's count";
        box->setFocus();
        // End then "7" appends to the stored 5, so the box reads 57 and every keystroke stores the
        // number typed so far.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "7");
        EXPECT_TRUE(shown->Changed) << "the edit flags the file the window shows";

        // What the main window asks of the page before it saves, closes or switches files.
        window_->Save();

        EXPECT_TRUE(SameValue(Count(*shown), std::int32_t { 57 }));
        EXPECT_TRUE(SameValue(Count(*away), awayCount)) << "the other file keeps its count";
        EXPECT_EQ(away->Changed, awayChanged);
    }
}

TEST_F(EditorWindowFormTest, theFormReportsToTheWindowsProgressDisplayAndEndsByUpdatingItsCommands)
{
    ASSERT_TRUE(Show(plugin_->FileName));
    Click("BOOK");
    // Clearing the host's calls and commands first means only what selecting BOOK5 causes is
    // counted.
    host_->Calls.Calls.clear();
    host_->Commands.clear();
    Click("BOOK5");

    bool reported = false;
    // Scans every recorded call, since the report's position among the drawing's other calls is
    // not fixed.
    for (const auto& call : host_->Calls.Calls)
        reported = reported || call.Action == "Adding form entry BOOK.CNT_.Count";
    EXPECT_TRUE(reported) << "the drawing reports each entry to the main window";
    EXPECT_FALSE(host_->Commands.empty()) << "the edit commands follow the selection the form shows";
}

} // namespace
} // namespace sorlent::test
