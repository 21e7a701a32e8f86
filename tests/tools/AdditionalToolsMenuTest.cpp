/*
 * Checks the Additional Tools section that AdditionalToolsMenu adds to a Tools menu after its
 * manage command. The fixture builds the menu, attaches the section and hands it a
 * RecordingStarter, so choosing a tool only records the start. Each test writes ToolFolders and
 * Tools groups into the application settings with SetTools and calls BuildToolsMenu. It then reads
 * the menu back through Section and Item, or triggers an item and inspects the recorder and the
 * scripted messages.
 */
#include "RecordingStarter.h"
#include "ToolFixtures.h"

#include "app/ApplicationState.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "tools/AdditionalToolsMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;

/// A Tools menu as the main window builds it (an item, the manage command and the separator after it)
/// with its Additional Tools section, whose tools start in a recorder.
class AdditionalToolsMenuTest : public testing::Test
{
protected:
    // The manage action must exist before AdditionalToolsMenu::Of, which takes it. The recorder is
    // set before any item can be triggered. tool.sh gives the tests an executable script in a
    // folder whose name has a blank.
    AdditionalToolsMenuTest()
    {
        menu_.addAction(QStringLiteral("&Options"));
        manage_ = menu_.addAction(QStringLiteral("&Manage/Scan for Additional Tools"));
        menu_.addSeparator();
        section_ = &AdditionalToolsMenu::Of(state_, menu_, *manage_);
        auto starter = std::make_unique<RecordingStarter>();
        starter_ = starter.get();
        section_->SetStarter(std::move(starter));
        fs::create_directories(tools_);
        WriteToolFile(tools_ / "tool.sh", "#!/bin/sh\n", true);
    }
    ~AdditionalToolsMenuTest() override
    {
        // Destroys any object still queued for deferred deletion while the menu and the settings
        // are still alive, since this body runs before any member is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// The visible entries after the manage command: "-" for the separator, an item's caption, a submenu's
    /// caption followed by its items' captions in brackets.
    [[nodiscard]] QStringList Section() const
    {
        QStringList shown;
        const auto actions = menu_.actions();
        // indexOf gives -1 when the manage command is not in the menu, so the walk then starts
        // from the first action.
        for (auto at = actions.indexOf(manage_) + 1; at < actions.size(); ++at) {
            const QAction* action = actions[at];
            if (!action->isVisible())
                continue;
            if (action->isSeparator()) {
                shown << QStringLiteral("-");
            } else if (action->menu()) {
                QStringList items;
                for (const QAction* item : action->menu()->actions())
                    items << item->text();
                // An empty submenu and one whose only item has an empty caption both read as "Name
                // []".
                shown << action->text() + QStringLiteral(" [") + items.join(QLatin1Char('|'))
                        + QLatin1Char(']');
            } else {
                shown << action->text();
            }
        }
        return shown;
    }

    /// The tool item captioned `caption` in the menu as it stands, at the top level or in a submenu.
    [[nodiscard]] QAction* Item(const QString& caption) const
    {
        const auto actions = menu_.actions();
        for (QAction* action : actions) {
            // An action that carries a submenu is never returned itself, only one of its items, so
            // a category and a tool with one caption are told apart. The first match in menu order
            // wins, and a separator, with its empty text, can match an empty caption.
            if (action->text() == caption && !action->menu())
                return action;
            if (action->menu())
                for (QAction* item : action->menu()->actions())
                    if (item->text() == caption)
                        return item;
        }
        return nullptr;
    }

    void SetTools(const SettingLines& folders, const SettingLines& tools)
    {
        state_.AppSettings->clear();
        // Without folders no ToolFolders group is written at all, while the Tools group is always
        // written, empty or not.
        if (!folders.empty())
            AddToolGroup(*state_.AppSettings, ToolFoldersGroupName, folders);
        AddToolGroup(*state_.AppSettings, ToolsGroupName, tools);
    }

    TempDir folder_;
    // Declared after folder_, so folder_ already holds its path when this is initialised.
    const fs::path tools_ = folder_.Path() / "my tools";
    ScriptedMessageService messages_;
    ApplicationState state_ { folder_.Path() };
    QMenu menu_;
    QAction* manage_ = nullptr;
    AdditionalToolsMenu* section_ = nullptr;
    // The recorder given to the section with SetStarter; the fixture keeps only this pointer, to
    // read what the recorder noted.
    RecordingStarter* starter_ = nullptr;
};

TEST_F(AdditionalToolsMenuTest, TheSectionShowsTheTopLevelToolsThenTheCategoriesInOrder)
{
    // Root holds order 0 and gives top-level items. The other categories follow by their orders 1,
    // 3 and 5, whatever their place in the group. Broken has only two fields and gets no entry.
    SetTools({ { "Utilities", "5" }, { "Root", "0" }, { "Docs & Notes", "1" }, { "Empty", "3" } },
        {
            { "Viewer", "Root,/opt/view,False" },
            { "Packer", "Utilities,/opt/pack,False" },
            { "Guide", "Docs & Notes,/doc/guide.htm,True" },
            { "Tom & Jerry", "Root,/opt/tj,False" },
            { "Broken", "Root,/opt/broken" },
        });

    section_->BuildToolsMenu();

    // A "&" in a title or a category shows as itself instead of marking a mnemonic.
    EXPECT_EQ(Section(),
        (QStringList {
            "-", "Viewer", "Tom && Jerry", "Docs && Notes [Guide]", "Empty []", "Utilities [Packer]" }));
    ASSERT_EQ(section_->Separator()->objectName(), QStringLiteral("mnuToolsDiv5"));

    // Names and indices of the lists; each item holds its whole value.
    const QAction* viewer = Item(QStringLiteral("Viewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), QStringLiteral("mnuTools0"));
    // Index is the category's place in the ToolFolders group as written: Utilities is 0 and Root
    // is 1.
    EXPECT_EQ(viewer->property("Index").toInt(), 1);
    EXPECT_EQ(viewer->data().toByteArray(), QByteArray("Root,/opt/view,False"));
    const QAction* packer = Item(QStringLiteral("Packer"));
    ASSERT_NE(packer, nullptr);
    EXPECT_EQ(packer->objectName(), QStringLiteral("mnuTools3"));
    EXPECT_EQ(packer->property("Index").toInt(), 0);
    const auto submenus = menu_.findChildren<QMenu*>(QStringLiteral("mnuToolsFolders"));
    // Only the three categories other than Root get a submenu.
    EXPECT_EQ(submenus.size(), 3);
}

TEST_F(AdditionalToolsMenuTest, ARebuildReplacesTheSectionAndEmptiesACategoryThatLostItsTools)
{
    SetTools(
        { { "Docs", "1" } }, { { "Guide", "Docs,/doc/guide.htm,True" }, { "Viewer", "Root,/opt/v,False" } });
    section_->BuildToolsMenu();
    ASSERT_EQ(Section(), (QStringList { "-", "Viewer", "Docs [Guide]" }));

    SetTools({ { "Docs", "1" } }, { { "Editor", "Root,/opt/e,False" } });
    section_->BuildToolsMenu();
    EXPECT_EQ(Section(), (QStringList { "-", "Editor", "Docs []" }));

    // Choosing the empty entry does nothing and says nothing.
    Item(QString())->trigger();
    EXPECT_TRUE(starter_->Starts.empty());
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(AdditionalToolsMenuTest, WithoutSettingsOnlyTheSeparatorShowsAndNoFileIsWritten)
{
    // Gives the settings a file path, so the test can check that no file appears there after the
    // build.
    state_.AppSettings->SetPath((folder_.Path() / "Sorlent.ini").string());
    section_->BuildToolsMenu();

    EXPECT_EQ(Section(), QStringList { "-" });
    // The build adds an empty Tools group to the settings in memory. The file check that follows
    // shows it is not saved.
    EXPECT_TRUE(state_.AppSettings->GroupExists(ToolsGroupName));
    EXPECT_FALSE(fs::exists(folder_.Path() / "Sorlent.ini"));
}

TEST_F(AdditionalToolsMenuTest, ChoosingAToolStartsItInItsFolder)
{
    const std::string tool = (tools_ / "tool.sh").string();
    SetTools({ { "Utils", "1" } }, { { "Script", "Utils," + tool + ",False" } });
    section_->BuildToolsMenu();

    Item(QStringLiteral("Script"))->trigger();

    ASSERT_EQ(starter_->Starts.size(), 1u);
    // No arguments, and the folder is the one that holds the script.
    EXPECT_EQ(starter_->Starts[0], (RecordingStarter::Start { tool, {}, tools_ }));
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(AdditionalToolsMenuTest, YesToTheNotFoundQuestionShowsTheToolManagerAndRebuilds)
{
    SetTools({}, { { "Gone", "Root," + (tools_ / "gone").string() + ",False" } });
    section_->BuildToolsMenu();
    // Set after the first build. It is called only once the not-found question is answered Yes,
    // and it replaces the settings.
    section_->ManageTools = [this] {
        // The tool manager removes the missing tool and adds another.
        SetTools({}, { { "Found", "Root," + (tools_ / "tool.sh").string() + ",False" } });
    };
    messages_.Answers = { MsgAnswer::Yes };

    Item(QStringLiteral("Gone"))->trigger();

    EXPECT_EQ(messages_.Texts(), std::vector<std::string> { std::string(ToolNotFoundQuestion) });
    // The menu now shows the tool written by the callback, so the section was rebuilt after the
    // callback returned.
    EXPECT_EQ(Section(), (QStringList { "-", "Found" }));
}

TEST_F(AdditionalToolsMenuTest, AToolInAFolderThatIsGoneIsReportedWithItsPathAndTitle)
{
    const std::string gone = (folder_.Path() / "moved" / "packer.exe").string();
    SetTools({}, { { "Packer", "Root," + gone + ",False" } });
    section_->BuildToolsMenu();

    Item(QStringLiteral("Packer"))->trigger();

    // The message ends with a line naming the tool's title, which the same failure reported by
    // RunTool alone in ToolLaunchTest lacks.
    EXPECT_EQ(messages_.Texts(),
        std::vector<std::string> {
            "Error 76: Path not found\n\nThe folder of " + gone + " does not exist.\nTool: Packer" });
}

TEST_F(AdditionalToolsMenuTest, AWindowsProgramNeedsWineOnTheSearchPath)
{
    WriteToolFile(tools_ / "view.exe", "MZ", false);
    const fs::path bin = folder_.Path() / "bin";
    fs::create_directories(bin);
    const std::string exe = (tools_ / "view.exe").string();
    SetTools({}, { { "View", "Root," + exe + ",False" } });
    section_->BuildToolsMenu();

    const QByteArray savedPath = qgetenv("PATH");
    // With only the empty bin folder on the search path, the first choice finds no wine and is
    // reported. Wine is written there before the second choice, which then starts it. So wine is
    // looked up at each choice and not when the menu is built.
    qputenv("PATH", bin.c_str());
    Item(QStringLiteral("View"))->trigger();
    WriteToolFile(bin / "wine", "#!/bin/sh\n", true);
    Item(QStringLiteral("View"))->trigger();
    // Restored before the checks, since a failing ASSERT below would end the test.
    qputenv("PATH", savedPath);

    EXPECT_EQ(messages_.Texts(),
        std::vector<std::string> { "Error: " + exe
            + " is a Windows program. Install Wine (the \"wine\" command) to run it.\nTool: View" });
    ASSERT_EQ(starter_->Starts.size(), 1u);
    // The Windows program goes to wine as its one argument, still in the program's own folder.
    EXPECT_EQ(starter_->Starts[0], (RecordingStarter::Start { bin / "wine", { exe }, tools_ }));
}

} // namespace
} // namespace sorlent::test
