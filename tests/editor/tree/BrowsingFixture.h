#pragma once

#include "editor/tree/EditorWindowFixture.h"
#include "editor/tree/RecordTreeView.h"
#include "engine/TemplateStore.h"

#include <QItemSelectionModel>

#include <string>
#include <vector>

namespace sorlent::test {

/// An ID of 36 characters, which a record node shows cut.
inline const std::string LongId = "sZulu_" + std::string(30, 'z');

/// Subrecord layouts for the book records of BrowsedPlugin: NAME required in every record, ITEM starting
/// an item group and required in it, MAIN going back to the main group at requirement level 3.
inline const char* const BookLayouts = "[BOOK.NAME]\r\n@Requirement = 2\r\n"
                                       "[BOOK.ITEM]\r\n@StartGroup = Item\r\n@Requirement = 1\r\n"
                                       "[BOOK.MAIN]\r\n@StartGroup = MAINRECORD\r\n@Requirement = 3\r\n";

/// The editor window with its own navigation over a plug-in of three game settings (GMST1 "LongId",
/// GMST2 "sAlpha", GMST3 "sMid") and two books (BOOK4 "box", whose subrecords lie in the groups 0, 0, 1, 1,
/// 0, and BOOK5 "other"). A file button pressed in the main window makes its file current and shows it.
class BrowsingTest : public EditorWindowTest
{
protected:
    BrowsingTest()
    {
        window_->SetNavigation(nullptr);
        auto clipboard = std::make_unique<RecordingClipboard>();
        clipboard_ = clipboard.get();
        window_->SetClipboardCommands(std::move(clipboard));
        host_->OnFileButton = [this](const std::string& key) {
            if (!files_->Exists(key))
                return;
            state_.CurrentFileKey = key;
            (void)window_->Showfile();
        };
    }

    static DataFileBuilder BrowsedPlugin()
    {
        DataFileBuilder builder;
        builder.Header();
        for (const char* name : { "a", "b", "c" })
            builder.Record("GMST").SubZ("NAME", name);
        builder.Record("BOOK")
            .SubZ("NAME", "box")
            .Sub("CNT_", Fields().Long(1))
            .SubZ("ITEM", "a")
            .Sub("CNT_", Fields().Long(2))
            .SubZ("MAIN", "");
        builder.Record("BOOK").SubZ("NAME", "other").Sub("CNT_", Fields().Long(5));
        return builder;
    }

    /// Opens the plug-in under `key` with its IDs and layouts.
    std::shared_ptr<esfile> OpenPlugin(
        const std::string& key = "/data/Plugin.esp", const std::string& name = "Plugin.esp")
    {
        auto file = Open(BrowsedPlugin(), key, name);
        file->FormatTemplate = TemplateFromText(BookLayouts);
        for (const auto& [recordKey, id] :
            std::vector<std::pair<std::string, std::string>> { { "GMST1", LongId }, { "GMST2", "sAlpha" },
                { "GMST3", "sMid" }, { "BOOK4", "box" }, { "BOOK5", "other" } }) {
            tesRecord record = file->Record(recordKey);
            record.ID = id;
            file->ReplaceRecord(file->GetRecordIndex(recordKey), record);
        }
        return file;
    }

    [[nodiscard]] RecordTreeModel::Node* NodeOf(const std::string& key) const
    {
        RecordTreeModel::Node* node = window_->TreeModel().Find(key);
        EXPECT_NE(node, nullptr) << "no node " << key;
        return node;
    }
    [[nodiscard]] QModelIndex IndexOf(const std::string& key) const
    {
        return window_->TreeModel().IndexOf(NodeOf(key));
    }
    /// The click of a user on the node `key`.
    void Click(const std::string& key) { window_->Tree1_NodeClick(IndexOf(key)); }
    /// The user ticks or clears the node's check box.
    void Tick(const std::string& key, bool checked)
    {
        window_->TreeModel().setData(IndexOf(key), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    [[nodiscard]] bool Checked(const std::string& key) const { return NodeOf(key)->Data.Checked; }

    /// The keys (or texts) of a node's children, top to bottom.
    [[nodiscard]] std::vector<std::string> ChildKeys(const std::string& key) const
    {
        std::vector<std::string> keys;
        for (const auto& child : NodeOf(key)->Children)
            keys.push_back(child->Data.Key);
        return keys;
    }
    [[nodiscard]] std::vector<std::string> ChildTexts(const std::string& key) const
    {
        std::vector<std::string> texts;
        for (const auto& child : NodeOf(key)->Children)
            texts.push_back(child->Data.Text);
        return texts;
    }

    /// A history entry as "file|category|record|subrecord".
    [[nodiscard]] static std::string EntryText(const esHistoryItem& item)
    {
        return item.FileKey + "|" + item.CatKey + "|" + item.RecordKey + "|" + item.SubRecordKey;
    }

    [[nodiscard]] std::string SelectedKey() const
    {
        const RecordTreeModel::Node* node = window_->SelectedNode();
        return node ? node->Data.Key : std::string();
    }
    [[nodiscard]] bool Expanded(const std::string& key) const { return window_->Expanded(*NodeOf(key)); }
    [[nodiscard]] int FormBuilds() const
    {
        return static_cast<int>(std::count(form_->Calls.begin(), form_->Calls.end(), "BuildForm 1"));
    }

    RecordingClipboard* clipboard_ = nullptr;
};

/// The plug-in of BrowsingTest shown with its books listed (the category BOOK selected) and not changed:
/// where the commands on a selected record start.
class BooksListedTest : public BrowsingTest
{
protected:
    void SetUp() override
    {
        plugin_ = OpenPlugin();
        ASSERT_TRUE(Show("/data/Plugin.esp"));
        Click("BOOK");
        plugin_->MarkSaved();
    }

    std::shared_ptr<esfile> plugin_;
};

} // namespace sorlent::test
