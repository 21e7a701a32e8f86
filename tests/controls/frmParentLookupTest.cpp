/*
 * Tests the dialog that lets the user pick a new parent record, here the dialogue topic that owns
 * a response. ShowParentLookup takes a file and record key and fills a list with the records of
 * that record's parent type, each shown as "key name" in file order, with the present parent
 * selected. It returns the chosen parent's key, or the present one when the dialog is left without
 * OK. ChooseParentOfApplesInfo launches on the response to "apple" and records the list, selection
 * and caption while the dialog is open, before the test's action closes it.
 */
#include "controls/frmParentLookup.h"

#include "LookupFixture.h"
#include "platform/StatusTextCallback.h"
#include "support/ModalDriver.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sorlent::test {
namespace {

/// The main window as the launcher sees it: it counts the status-text calls.
class StatusWindow final : public QWidget, public StatusTextCallback
{
public:
    // Each call adds one; the first test expects the launcher to call it exactly once.
    void SetStatusText() override { ++Calls; }
    int Calls = 0;
};

/// Topics "zebra", "apple" and "mango" in that order, each followed by one response; a script whose
/// parent type has no picture and no record; a misc item without a parent type.
class ParentDialogTest : public LookupFixture
{
protected:
    ParentDialogTest()
    {
        DataFileBuilder builder;
        builder.Header();
        for (const char* topic : { "zebra", "apple", "mango" }) {
            builder.Record("DIAL").SubZ("NAME", topic);
            builder.Record("INFO").SubZ("INAM", std::string("info_") + topic);
        }
        builder.Record("ZZZZ").SubZ("NAME", "odd");
        builder.Record("SCPT").SubZ("NAME", "script");
        builder.Record("MISC").SubZ("NAME", "coin");
        file_ = Open(builder, "Plugin.esp");
    }

    /// The key of the record of `type` at the 1-based position of its category.
    std::string Key(const std::string& type, int position) const
    {
        // Positions count from 1 within a type, in build order, so Key("DIAL", 2) is "apple" and
        // Key("INFO", 2) is its response.
        return file_->esRecArrayCatIndex->Item(type)->esRecArrayCatEntries->Item(position)->Key;
    }

    /// Shows the dialog for the response to "apple", acting on it with `act`; returns the launcher's result.
    std::string ChooseParentOfApplesInfo(const std::function<void(frmParentLookup&)>& act)
    {
        ModalDriver<frmParentLookup> driver([&](frmParentLookup& dialog) {
            // The list, selection and caption are captured inside the driver because the act that
            // follows closes the dialog.
            list_ = Texts(dialog);
            const auto selected = List(dialog)->selectedItems();
            // Left empty unless exactly one item is selected.
            selected_ = selected.size() == 1 ? selected.front()->text().toStdString() : "";
            caption_ = dialog.windowTitle().toStdString();
            act(dialog);
        });
        // owner_ is passed as the launcher's window, so its Calls counts the launcher's
        // status-text calls.
        auto result = ShowParentLookup(state_, file_->FileName, Key("INFO", 2), &owner_);
        EXPECT_EQ(driver.Acted(), 1);
        return result;
    }

    static QListWidget* List(QWidget& dialog)
    {
        auto* list = dialog.findChild<QListWidget*>("lstParentRecords");
        EXPECT_NE(list, nullptr);
        return list;
    }

    static std::vector<std::string> Texts(QWidget& dialog)
    {
        std::vector<std::string> texts;
        auto* list = List(dialog);
        for (int row = 0; row < list->count(); ++row)
            texts.push_back(list->item(row)->text().toStdString());
        return texts;
    }

    // Rows count from 0, unlike the positions Key takes.
    static void Select(frmParentLookup& dialog, int row) { List(dialog)->setCurrentRow(row); }

    static void Click(frmParentLookup& dialog, const char* button)
    {
        dialog.findChild<QPushButton*>(button)->click();
    }

    std::shared_ptr<esfile> file_;
    StatusWindow owner_;
    std::vector<std::string> list_;
    std::string selected_;
    std::string caption_;
};

TEST_F(ParentDialogTest, theParentsAreListedInFileOrderWithThePresentOneSelected)
{
    const auto apple = Key("DIAL", 2);
    // OK with the preselection untouched gives back the present parent's key.
    EXPECT_EQ(ChooseParentOfApplesInfo([](frmParentLookup& dialog) { Click(dialog, "cmdOK"); }), apple);
    EXPECT_EQ(caption_, "Select Parent Dialogue Topic");
    EXPECT_EQ(list_,
        (std::vector<std::string> {
            Key("DIAL", 1) + " zebra", apple + " apple", Key("DIAL", 3) + " mango" }));
    EXPECT_EQ(selected_, apple + " apple");
    EXPECT_EQ(owner_.Calls, 1);
    // The launcher leaves the parent type it looked up in DlgExtraText.
    EXPECT_EQ(state_.DlgExtraText, "DIAL");
}

TEST_F(ParentDialogTest, okAndADoubleClickGiveTheChosenParent)
{
    EXPECT_EQ(ChooseParentOfApplesInfo([](frmParentLookup& dialog) {
        // Row 2 is "mango", the third topic, so its key is returned instead of apple's.
        Select(dialog, 2);
        Click(dialog, "cmdOK");
    }),
        Key("DIAL", 3));
    EXPECT_EQ(ChooseParentOfApplesInfo([](frmParentLookup& dialog) {
        auto* list = List(dialog);
        // Row 0 is "zebra"; the click makes it current and the double click accepts it.
        const QRect item = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }),
        Key("DIAL", 1));
}

TEST_F(ParentDialogTest, cancelEscapeAndTheCloseBoxKeepThePresentParentAfterAnotherChoice)
{
    const std::function<void(frmParentLookup&)> ways[] = {
        [](frmParentLookup& dialog) { Click(dialog, "cmdCancel"); },
        [](frmParentLookup& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](frmParentLookup& dialog) { dialog.close(); },
    };
    for (const auto& close : ways) {
        EXPECT_EQ(ChooseParentOfApplesInfo([&](frmParentLookup& dialog) {
            // Row 0 is chosen first, so getting "apple" back shows that the choice is dropped when
            // the dialog is left without OK.
            Select(dialog, 0);
            close(dialog);
        }),
            Key("DIAL", 2));
    }
}

TEST_F(ParentDialogTest, okWithNothingSelectedLeavesTheDialogOpen)
{
    // Setting the keys by hand with an empty record key opens the list with no item selected.
    state_.DlgFileKey = file_->FileName;
    state_.DlgRecordKey = "";
    state_.DlgExtraText = "DIAL";
    frmParentLookup dialog(state_);
    dialog.show();
    EXPECT_TRUE(List(dialog)->selectedItems().isEmpty());
    Click(dialog, "cmdOK");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(state_.DlgRecordKey, "");
}

TEST_F(ParentDialogTest, itemsHaveTheParentTypesPictureOrNone)
{
    const struct
    {
        const char* ParentType;
        bool Picture;
    } cases[] = { { "DIAL", true }, { "ZZZZ", false } };
    for (const auto& each : cases) {
        state_.DlgFileKey = file_->FileName;
        // ZZZZ as a parent type still lists its one record, but the item gets no picture.
        state_.DlgExtraText = each.ParentType;
        frmParentLookup dialog(state_);
        auto* list = List(dialog);
        ASSERT_GT(list->count(), 0) << each.ParentType;
        EXPECT_EQ(!list->item(0)->icon().isNull(), each.Picture) << each.ParentType;
    }
}

TEST_F(ParentDialogTest, aRecordTypeWithoutParentTypeGetsNoDialogAndKeepsItsParent)
{
    state_.DlgExtraText = "earlier";
    ModalDriver<frmParentLookup> driver([](frmParentLookup& dialog) { dialog.reject(); });
    // MISC has no parent type, so the launcher returns an empty string without opening the dialog
    // and leaves DlgExtraText as it was.
    EXPECT_EQ(ShowParentLookup(state_, file_->FileName, Key("MISC", 1), &owner_), "");
    EXPECT_EQ(driver.Acted(), 0);
    EXPECT_EQ(state_.DlgExtraText, "earlier");
}

} // namespace
} // namespace sorlent::test
