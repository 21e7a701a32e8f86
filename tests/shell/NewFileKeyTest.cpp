/*
 * Checks that NewFileKey, given an existence callback, offers plain "NewFile" first and then the
 * lowest unused three-digit suffix.
 */
#include "shell/NewFileKey.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace sorlent::test {
namespace {

TEST(NewFileKey, isNewFileThenTheSmallestFreeThreeDigitNumber)
{
    std::set<std::string> open { "<Clipboard>" };
    const auto exists = [&open](std::string_view key) { return open.contains(std::string(key)); };

    EXPECT_EQ(NewFileKey(exists), "NewFile");
    open.insert("NewFile");
    EXPECT_EQ(NewFileKey(exists), "NewFile001");
    open.insert("NewFile001");
    // With 001 and 003 taken, the gap 002 is chosen rather than the number after the highest.
    open.insert("NewFile003");
    EXPECT_EQ(NewFileKey(exists), "NewFile002");

    open.erase("NewFile");
    EXPECT_EQ(NewFileKey(exists), "NewFile") << "a closed new file frees its key";
}

} // namespace
} // namespace sorlent::test
