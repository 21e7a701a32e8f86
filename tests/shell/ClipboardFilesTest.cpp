/*
 * Checks how clipboard keys are numbered: the plain ClipboardKey is taken first, then
 * NextClipboardKey gives "<ClipboardN>" with the smallest unused N, starting at 1. A freed number
 * is reused, and AddClipboardFile returns null for a key that is already open.
 */
#include "shell/ClipboardFiles.h"
#include "engine/esfile.h"
#include "workspace/esFiles.h"

#include <gtest/gtest.h>

namespace sorlent::test {
namespace {

TEST(ClipboardFiles, aNewClipboardTakesTheSmallestFreeNumberWithoutLeadingZeros)
{
    esFiles files;
    // The lambda asks the workspace on every call, so adds and removes made later are seen.
    const auto exists = [&files](std::string_view key) { return files.Exists(key); };
    ASSERT_NE(AddClipboardFile(files, ClipboardKey), nullptr);
    EXPECT_EQ(NextClipboardKey(exists), "<Clipboard1>");

    const auto second = AddClipboardFile(files, NextClipboardKey(exists));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FileName, "<Clipboard1>");
    EXPECT_EQ(second->FileTitle, "Clipboard");
    EXPECT_TRUE(second->Clipboard);
    EXPECT_EQ(NextClipboardKey(exists), "<Clipboard2>");

    // After this loop the keys "<Clipboard1>" through "<Clipboard10>" all exist.
    for (int number = 2; number <= 10; ++number)
        (void)AddClipboardFile(files, NextClipboardKey(exists));
    files.Remove("<Clipboard3>");
    EXPECT_EQ(NextClipboardKey(exists), "<Clipboard3>") << "a closed clipboard frees its number";
    EXPECT_EQ(AddClipboardFile(files, "<Clipboard10>"), nullptr) << "an open key is not added twice";
}

} // namespace
} // namespace sorlent::test
