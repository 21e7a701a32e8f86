/*
 * Checks that DefaultInstallFolder gives each expected folder from DefaultFolderCases whether the
 * program path is passed with or without a trailing slash.
 */
#include "setup/DefaultFolderCases.h"

namespace tallisk::test {
namespace {

TEST(DefaultInstallFolderTest, isTheEditorsProgramFolderWithATrailingSlash)
{
    SetupFolders folders;
    // One SetupFolders is shared by all cases; ArrangeAppFolder reshapes it before each case runs.
    for (const auto& each : DefaultFolderCases(folders)) {
        SCOPED_TRACE(each.Name);
        ArrangeAppFolder(folders, each);
        EXPECT_EQ(DefaultInstallFolder(folders.AppPath(), each.Environment), each.Expected);
        EXPECT_EQ(DefaultInstallFolder(folders.AppPath() + "/", each.Environment), each.Expected);
    }
}

} // namespace
} // namespace tallisk::test
