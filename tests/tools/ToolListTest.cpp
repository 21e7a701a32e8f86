/*
 * Checks ToolList, which reads each Tools entry as a "category,path,flag" value into rows and
 * moves rows whose category is not a ToolFolders name to Root. It refuses edits that the stored
 * value could not hold, and writes every row back as exactly three fields. The fixture fills one
 * Config with two categories and three tools, each of which bends a rule, and every fixture test
 * loads the list before changing it.
 */
#include "ToolFixtures.h"

#include "config/Config.h"
#include "support/TempDir.h"
#include "tools/ToolList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorlent::test {
namespace {

class ToolListTest : public testing::Test
{
protected:
    ToolListTest()
    {
        AddToolGroup(settings_, ToolFoldersGroupName, { { "Root", "0" }, { "Edit", "1" } });
        // Vim has a lower-case category and a fourth field. Guide names a category that does not
        // exist and spells its flag in capitals. Broken has no flag at all.
        AddToolGroup(settings_, ToolsGroupName,
            { { "Vim", "edit,/bin/vim,False,extra" }, { "Guide", "Lost,/doc/guide.pdf,TRUE" },
                { "Broken", "Edit,/only/path" } });
    }

    Config settings_;
    ToolList list_;
};

TEST_F(ToolListTest, loadingResetsUnknownCategoriesAndStoringWritesThreeFields)
{
    list_.LoadToolList(settings_);
    // Category names match ignoring case but keep their spelling, so Vim stays in "edit"; "Lost"
    // matches nothing and becomes Root; a missing flag reads as not a document.
    const std::vector<ToolRow> expected { { "Vim", "/bin/vim", "edit", false },
        { "Guide", "/doc/guide.pdf", "Root", true }, { "Broken", "/only/path", "Edit", false } };
    EXPECT_EQ(list_.Rows(), expected);

    // Saving spells the flag as True or False and drops Vim's fourth field.
    list_.SaveToolList(settings_);
    EXPECT_EQ(settings_.GetVar(ToolsGroupName, "Vim"), "edit,/bin/vim,False");
    EXPECT_EQ(settings_.GetVar(ToolsGroupName, "Guide"), "Root,/doc/guide.pdf,True");
    EXPECT_EQ(settings_.GetVar(ToolsGroupName, "Broken"), "Edit,/only/path,False");

    // Reloading what was saved gives the same rows, so the three written fields lose nothing.
    ToolList reloaded;
    reloaded.LoadToolList(settings_);
    EXPECT_EQ(reloaded.Rows(), expected);
}

TEST_F(ToolListTest, withoutCategoriesEveryToolGoesToRootAndTheGroupIsAdded)
{
    Config bare;
    AddToolGroup(bare, ToolsGroupName, { { "Vim", "Edit,/bin/vim,False" } });
    list_.LoadToolList(bare);
    EXPECT_TRUE(bare.GroupExists(ToolFoldersGroupName));
    EXPECT_EQ(list_.Rows().at(0).Category, "Root");
    // The group added on loading is empty, so not even Root is listed; listing the fixture's group
    // keeps the group's order.
    EXPECT_TRUE(ToolList::FillCategoryList(bare).empty());
    EXPECT_EQ(ToolList::FillCategoryList(settings_), (std::vector<std::string> { "Root", "Edit" }));

    Config empty;
    list_.LoadToolList(empty);
    EXPECT_TRUE(empty.GroupExists(ToolsGroupName)) << "a missing Tools group is added";
}

TEST_F(ToolListTest, removeAllEmptiesToolsButKeepsTheCategories)
{
    list_.LoadToolList(settings_);
    // Removing row 1 drops Guide, so Broken moves up to index 1.
    list_.Remove(1);
    list_.Remove(7); // no such row: nothing happens
    ASSERT_EQ(list_.Rows().size(), 2U);
    EXPECT_EQ(list_.Rows().at(1).Title, "Broken");
    list_.RemoveAll();
    list_.SaveToolList(settings_);
    EXPECT_EQ(settings_.Groups().Item(ToolsGroupName)->Variables().Count(), 0);
    EXPECT_EQ(ToolList::FillCategoryList(settings_), (std::vector<std::string> { "Root", "Edit" }));
}

TEST_F(ToolListTest, editsThatWouldBreakTheStoredValueAreRefused)
{
    list_.LoadToolList(settings_);
    const struct
    {
        const char* title;
        ToolEditRefusal refusal;
    } titles[] = {
        { "Vi, improved", ToolEditRefusal::Comma },
        { "Vi=improved", ToolEditRefusal::NotAnEntryName },
        { "@vim", ToolEditRefusal::NotAnEntryName },
        { "  @vim", ToolEditRefusal::NotAnEntryName }, // the reader trims the spaces
        { "Vim@home", ToolEditRefusal::None },
        { "GUIDE", ToolEditRefusal::DuplicateTitle },
        { "", ToolEditRefusal::EmptyTitle },
        { "vim", ToolEditRefusal::None }, // its own title in another case
        { "Neovim", ToolEditRefusal::None },
    };
    // Each accepted title renames row 0 before the next one is tried, so the last accepted one,
    // Neovim, is what remains; GUIDE is refused because the duplicate check ignores case.
    for (const auto& [title, refusal] : titles)
        EXPECT_EQ(list_.SetTitle(0, title), refusal) << title;
    EXPECT_EQ(list_.Rows().at(0).Title, "Neovim");
    EXPECT_EQ(list_.SetCategory(0, "A,B"), ToolEditRefusal::Comma);
    EXPECT_EQ(list_.Locate(0, "/bin/a,b"), ToolEditRefusal::Comma);
    EXPECT_EQ(list_.Rows().at(0).Path, "/bin/vim");
    // The title comes from the file name without its extension, and "guide" clashes with Guide
    // regardless of case.
    EXPECT_EQ(list_.AddFile("/doc/guide.txt"), ToolEditRefusal::DuplicateTitle);
    EXPECT_EQ(list_.AddFile("/doc/x,y.txt"), ToolEditRefusal::Comma);
    EXPECT_EQ(list_.AddFile("/doc/x=y.txt"), ToolEditRefusal::NotAnEntryName);
    EXPECT_EQ(list_.AddFile("/doc/@notes.txt"), ToolEditRefusal::NotAnEntryName);
    EXPECT_EQ(list_.SetTitle(9, "x"), ToolEditRefusal::NoRow);
    EXPECT_NE(ToolEditRefusalText(ToolEditRefusal::Comma, "a,b").find("\"a,b\""), std::string::npos);
}

TEST(ToolListFiles, addFileTakesTheNameWithoutExtensionAndFlagsDocuments)
{
    TempDir dir;
    WriteToolFile(dir / "mytool", "#!/bin/sh\n", true);
    WriteToolFile(dir / "notes.txt", "", false);
    const struct
    {
        const char* file;
        const char* title;
        bool document;
    } files[] = {
        { "readme.html", "readme", true }, { "notes.txt", "notes", true }, { "tool.bat", "tool", false },
        { "SETUP.EXE", "SETUP", false }, { "mytool", "mytool", false }, // executable without an extension
    };
    ToolList list;
    for (const auto& [file, title, document] : files) {
        // Only mytool and notes.txt are written, so the other files are added without existing;
        // the flag follows the extension, with upper-case EXE still counted as a program.
        ASSERT_EQ(list.AddFile(dir / file), ToolEditRefusal::None) << file;
        EXPECT_EQ(list.Rows().back(), (ToolRow { title, (dir / file).string(), "Root", document })) << file;
    }

    // Locating a new file replaces the path and recomputes the document flag, but keeps the title.
    EXPECT_EQ(list.Locate(0, dir / "mytool"), ToolEditRefusal::None);
    EXPECT_EQ(list.Rows().at(0), (ToolRow { "readme", (dir / "mytool").string(), "Root", false }));
}

} // namespace
} // namespace sorlent::test
