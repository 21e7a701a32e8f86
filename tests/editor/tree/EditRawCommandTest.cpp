#include "controls/frmRawData.h"
#include "editor/tree/BrowsingFixture.h"
#include "model/esSubRecords.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QTableView>

namespace sorlent::test {
namespace {

class EditRawCommand : public BooksListedTest
{
protected:
    /// Types `value` for the first byte in the raw data window, then closes it with OK (also when the typing
    /// fails, so that the test goes on).
    static void EditFirstByte(frmRawData& window, const char* value)
    {
        auto* grid = window.findChild<QTableView*>(QStringLiteral("sggByte"));
        EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, 1), QString::fromLatin1(value)));
        window.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    }
};

TEST_F(EditRawCommand, aSelectedCategoryOpensNothing)
{
    form_->Calls.clear();
    ModalDriver<frmRawData> driver([](frmRawData& window) { window.reject(); });
    window_->EditRaw();
    EXPECT_EQ(driver.Acted(), 0);
    EXPECT_TRUE(form_->Calls.empty());
}

TEST_F(EditRawCommand, theSelectedRecordOrSubrecordIsEditedAndItsFormBuiltFromTheNewBytes)
{
    struct Case
    {
        const char* Node;
        const char* Subrecord;
    };
    for (const Case c : { Case { "NAME", "NAME" }, Case { "BOOK4", "" } }) {
        SCOPED_TRACE(c.Node);
        Click("BOOK4");
        if (std::string(c.Node) != "BOOK4")
            Click(c.Node);
        form_->Calls.clear();
        // The whole record begins with the type "NAME", the subrecord NAME with "box".
        ModalDriver<frmRawData> driver([](frmRawData& window) { EditFirstByte(window, "88"); });
        window_->EditRaw();
        EXPECT_EQ(driver.Acted(), 1);
        EXPECT_EQ(state_.DlgFileKey, "/data/Plugin.esp");
        EXPECT_EQ(state_.DlgRecordKey, "BOOK4");
        EXPECT_EQ(state_.DlgSubrecordKey, c.Subrecord);
        EXPECT_TRUE(plugin_->Changed());
        EXPECT_EQ(form_->Calls, (std::vector<std::string> { "ClearForm commit", "BuildForm 1" }))
            << "no form entry outlives the raw edit";

        // The record is unpacked again and its subrecord decoded from the edited bytes.
        ASSERT_FALSE(plugin_->RecordView("BOOK4").Packed);
        const auto subrecords = plugin_->Record("BOOK4").SubRecords;
        if (std::string(c.Subrecord).empty()) {
            EXPECT_EQ(subrecords->Item(1)->SubRecordType, "XAME");
        } else {
            EXPECT_FALSE(subrecords->Item("NAME")->Packed());
            plugin_->PackSubRecord("BOOK4", "NAME");
            EXPECT_EQ(Bytes(subrecords->Item("NAME")->Data()), (Bytes { 'X', 'o', 'x', 0 }));
        }
        plugin_->MarkSaved();
    }
}

} // namespace
} // namespace sorlent::test
