/*
 * Tests the lookup dialog that lists the records of each type allowed for a field and hands the
 * chosen record's ID back through state_.DlgValue. The fixture indexes a master file holding MISC
 * "apple", MISC "Bread" and WEAP "axe" and opens a plugin that depends on it. Each test then aims
 * state_ at a container item holding a given value before it builds or launches the dialog. The
 * tests check which type and row open current and when the not-found note shows. They also check
 * how OK, a double click, Cancel and Escape leave DlgValue, and when ShowLookup opens the dialog
 * at all.
 */
#include "controls/frmLookup.h"

#include "LookupFixture.h"
#include "support/ModalDriver.h"
#include "support/RecordingProgress.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace sorlent::test {
namespace {

class LookupDialogTest : public LookupFixture
{
protected:
    // "Bread" is capitalised while "apple" and "axe" are not, so a lookup of "bREAD" can show
    // matching that ignores case while OK still returns the stored spelling.
    LookupDialogTest()
    {
        DataFileBuilder master;
        master.Header(1);
        master.Record("MISC").SubZ("NAME", "apple");
        master.Record("MISC").SubZ("NAME", "Bread");
        master.Record("WEAP").SubZ("NAME", "axe");
        Index(master, "Master.esm");
        plugin_ = Open(Plugin({ "Master.esm" }, "coin"), "Plugin.esp");
    }

    /// The dialog for the container's item with `value`, loaded and shown.
    std::unique_ptr<frmLookup> Dialog(const std::string& value)
    {
        AimAtContainerItem(*plugin_, value);
        // The dialog is shown rather than run modally, so a test can read and drive its children
        // and then inspect result().
        auto dialog = std::make_unique<frmLookup>(state_, &progress_, nullptr);
        dialog->show();
        return dialog;
    }

    // A missing child marks the test failed, but the null pointer is still returned to the caller.
    template <class Control> static Control* Find(QWidget& dialog, const char* name)
    {
        auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static std::vector<std::string> Types(QWidget& dialog)
    {
        std::vector<std::string> types;
        auto* chooser = Find<QComboBox>(dialog, "cmbType");
        for (int item = 0; item < chooser->count(); ++item)
            types.push_back(chooser->itemText(item).toStdString());
        return types;
    }

    RecordingProgress progress_;
    std::shared_ptr<esfile> plugin_;
};

TEST_F(LookupDialogTest, theValuesRowIsCurrentAndOkGivesItsIdAsStored)
{
    // "bREAD" differs from "Bread" only in case; the test expects row 1 (Bread, after apple in the
    // MISC list) to be current and OK to store "Bread" as the master spells it.
    const auto dialog = Dialog("bREAD");
    EXPECT_EQ(dialog->windowTitle(), "Look up ID");
    EXPECT_EQ(Types(*dialog), (std::vector<std::string> { "WEAP", "MISC" }));
    auto* chooser = Find<QComboBox>(*dialog, "cmbType");
    EXPECT_EQ(chooser->currentText(), "MISC");
    EXPECT_FALSE(chooser->itemIcon(0).isNull()); // the record types' pictures
    auto* grid = Find<QTableView>(*dialog, "sggLookup");
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_TRUE(Find<QLabel>(*dialog, "Label2")->isHidden());
    // The dialog offers no close box, so it is left through OK, Cancel or Escape.
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);

    Find<QPushButton>(*dialog, "cmdOK")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(state_.DlgValue, "Bread");
}

TEST_F(LookupDialogTest, aDoubleClickOnARowGivesItsId)
{
    const auto dialog = Dialog("Bread");
    auto* grid = Find<QTableView>(*dialog, "sggLookup");
    // Row 0 is "apple"; the single click makes it current in place of the "Bread" row the dialog
    // opened on, and the double click accepts it.
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(state_.DlgValue, "apple");
}

TEST_F(LookupDialogTest, aValueNotFoundShowsTheNoteAndOkWithoutACurrentRowDoesNothing)
{
    // "coin" is in no file, so the chooser falls back to its first type, WEAP, and no row is
    // current.
    const auto dialog = Dialog("coin");
    EXPECT_EQ(Find<QComboBox>(*dialog, "cmbType")->currentText(), "WEAP");
    auto* note = Find<QLabel>(*dialog, "Label2");
    EXPECT_FALSE(note->isHidden());
    EXPECT_FALSE(Find<QTableView>(*dialog, "sggLookup")->currentIndex().isValid());

    // With no current row, OK neither closes the dialog nor overwrites DlgValue, which keeps the
    // field's value.
    Find<QPushButton>(*dialog, "cmdOK")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(state_.DlgValue, "coin");

    // Another type lists its rows; the note stays as the first filling left it.
    auto* chooser = Find<QComboBox>(*dialog, "cmbType");
    chooser->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it to make the dialog refill the grid with the two MISC rows.
    emit chooser->activated(1);
    EXPECT_EQ(Find<QTableView>(*dialog, "sggLookup")->model()->rowCount(), 2);
    EXPECT_FALSE(note->isHidden());
}

TEST_F(LookupDialogTest, cancelAndEscapeGiveNothingEvenForAFoundValue)
{
    // Each way of leaving runs on a fresh dialog opened on a found value, so an empty DlgValue
    // shows that leaving without OK clears it rather than keeping "Bread".
    const std::function<void(frmLookup&)> ways[] = {
        [](frmLookup& dialog) { Find<QPushButton>(dialog, "cmdCancel")->click(); },
        [](frmLookup& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
    };
    for (const auto& close : ways) {
        const auto dialog = Dialog("Bread");
        close(*dialog);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(state_.DlgValue, "");
    }
}

TEST_F(LookupDialogTest, aFieldWithoutRuleShowsAnEmptyChooserAndGridAndTheNote)
{
    // The keys are set by hand for a field the tests expect no lookup rule for; the dialog still
    // opens, but with nothing to choose.
    AimAtContainerItem(*plugin_, "chest");
    state_.DlgSubrecordKey = "NAME";
    state_.DlgPropertyKey = "ID";
    frmLookup dialog(state_, &progress_, nullptr);
    dialog.show();
    EXPECT_EQ(Find<QComboBox>(dialog, "cmbType")->count(), 0);
    EXPECT_EQ(Find<QTableView>(dialog, "sggLookup")->model()->rowCount(), 0);
    EXPECT_FALSE(Find<QLabel>(dialog, "Label2")->isHidden());
}

TEST_F(LookupDialogTest, theLauncherOpensOnlyForAReferenceAndStartsFromTheFieldsValue)
{
    // The CNTO and NAME subrecords must unpack before ShowLookup reads the field, and DlgValue is
    // preset so each call's effect on it can be seen.
    AimAtContainerItem(*plugin_, "");
    const auto key = state_.DlgRecordKey;
    ASSERT_TRUE(plugin_->UnpackSubRecord(key, "CNTO"));
    ASSERT_TRUE(plugin_->UnpackSubRecord(key, "NAME"));
    state_.DlgValue = "earlier";

    {
        ModalDriver<frmLookup> driver([](frmLookup& dialog) { dialog.reject(); });
        // For NAME/ID the launcher returns an empty string without opening the dialog (the driver
        // never acts) and leaves the earlier DlgValue alone.
        EXPECT_EQ(ShowLookup(state_, plugin_->FileName, key, "NAME", "ID", "", nullptr), "");
        EXPECT_EQ(driver.Acted(), 0);
        EXPECT_EQ(state_.DlgValue, "earlier");
    }
    {
        // The field holds "coin", which no file lists, so the dialog opens on the first type; "axe" is
        // chosen.
        std::string offered;
        ModalDriver<frmLookup> driver([&](frmLookup& dialog) {
            // DlgValue is read inside the driver, while the dialog is open, to see which value the
            // launcher started from.
            offered = state_.DlgValue;
            auto* grid = Find<QTableView>(dialog, "sggLookup");
            grid->setCurrentIndex(grid->model()->index(0, 0));
            Find<QPushButton>(dialog, "cmdOK")->click();
        });
        EXPECT_EQ(ShowLookup(state_, plugin_->FileName, key, "CNTO", "ItemID", "", nullptr), "axe");
        EXPECT_EQ(driver.Acted(), 1);
        EXPECT_EQ(offered, "coin");
        // The launcher leaves the field's keys in state_ after the dialog closes.
        EXPECT_EQ(state_.DlgPropertyKey, "ItemID");
        EXPECT_EQ(state_.DlgSubrecordKey, "CNTO");
    }
    {
        ModalDriver<frmLookup> driver([](frmLookup& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        // Escape gives an empty result even though the value passed in names a listed record.
        EXPECT_EQ(ShowLookup(state_, plugin_->FileName, key, "CNTO", "ItemID", "Bread", nullptr), "");
        EXPECT_EQ(driver.Acted(), 1);
    }
}

} // namespace
} // namespace sorlent::test
