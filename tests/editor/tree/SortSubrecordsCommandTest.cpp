/*
 * Tests the command that opens the subrecord sorting dialog. With only a category selected, no
 * dialog opens and the form is left alone. With a record or one of its subrecords selected, a
 * ModalDriver scripts the dialog's buttons before SortSubrecords runs. The test then checks that
 * the record is reordered, listed again, reselected without a history step, and its form rebuilt
 * with a forced build.
 */
#include "controls/frmSortSubrecords.h"
#include "editor/tree/BrowsingFixture.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QTableView>

namespace sorlent::test {
namespace {

using SortSubrecordsCommand = BooksListedTest;

TEST_F(SortSubrecordsCommand, aSelectedCategoryOpensNothing)
{
    form_->Calls.clear();
    // The driver would reject the dialog if it ever showed, so Acted staying 0 proves that it
    // never opened.
    ModalDriver<frmSortSubrecords> driver([](frmSortSubrecords& dialog) { dialog.reject(); });
    window_->SortSubrecords();
    EXPECT_EQ(driver.Acted(), 0);
    EXPECT_TRUE(form_->Calls.empty());
    EXPECT_EQ(window_->SelectedType, "BOOK");
}

TEST_F(SortSubrecordsCommand, theRecordOfTheSelectionIsSortedAndListedAgainInItsNewOrder)
{
    // The record and one of its subrecords are each tried as the selection, and the dialog must
    // receive BOOK4, the record, either way.
    for (const char* selected : { "BOOK4", "ITEM" }) {
        SCOPED_TRACE(selected);
        Click("BOOK4");
        // ITEM can be clicked only once the BOOK4 click has listed the subrecords.
        if (std::string(selected) != "BOOK4")
            Click(selected);
        const auto steps = window_->NavHistory->Count();
        form_->Calls.clear();
        // This is reset so that the count checked below holds only the rebuild that this sort
        // forces.
        form_->ForcedBuilds = 0;
        ModalDriver<frmSortSubrecords> driver([](frmSortSubrecords& dialog) {
            // NAME goes one place down.
            dialog.findChild<QPushButton*>(QStringLiteral("cmdDown"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        window_->SortSubrecords();
        EXPECT_EQ(driver.Acted(), 1);
        EXPECT_EQ(state_.DlgFileKey, "/data/Plugin.esp");
        EXPECT_EQ(state_.DlgRecordKey, "BOOK4");
        EXPECT_TRUE(plugin_->Changed());
        EXPECT_EQ(ChildTexts("BOOK4"), (std::vector<std::string> { "CNT_", "NAME", "ITEM", "CNT_", "MAIN" }));
        ASSERT_NE(window_->SelectedNode(), nullptr);
        EXPECT_EQ(window_->SelectedNode()->Data.Key, "BOOK4") << "the record itself is shown again";
        EXPECT_EQ(window_->NavHistory->Count(), steps) << "going back to the record adds no step";
        ASSERT_FALSE(form_->Calls.empty());
        EXPECT_EQ(form_->Calls.front(), "CommitFormEntries") << "pending edits go in before the dialog packs";
        EXPECT_EQ(form_->Calls.back(), "BuildForm 1");
        EXPECT_EQ(form_->ForcedBuilds, 1) << "a form kept from before the sort would name moved subrecords";

        // The next round puts NAME first again.
        ModalDriver<frmSortSubrecords> back([](frmSortSubrecords& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("cmdDown"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        window_->SortSubrecords();
        EXPECT_EQ(ChildTexts("BOOK4"), (std::vector<std::string> { "NAME", "CNT_", "ITEM", "CNT_", "MAIN" }));
        // This clears the changed flag so that the next round's Changed check reflects only its
        // own sort.
        plugin_->MarkSaved();
    }
}

} // namespace
} // namespace sorlent::test
