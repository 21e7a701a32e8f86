// The setup program works out the editor's program folder by itself; this checks that it finds the
// folder the editor uses.

#include "platform/ProgramFolder.h"
#include "setup/DefaultFolderCases.h"

namespace tallisk::test {
namespace {

TEST(ProgramFolderAgreementTest, setupAndEditorFindTheSameProgramFolder)
{
    SetupFolders folders;
    for (const auto& each : DefaultFolderCases(folders)) {
        SCOPED_TRACE(each.Name);
        ArrangeAppFolder(folders, each);
        sorlent::Environment environment;
        environment.Home = each.Environment.Home.toStdString();
        environment.XdgDataHome = each.Environment.XdgDataHome.toStdString();
        const auto editor = sorlent::PrepareProgramFolder(
            folders.AppPath().toStdString(), environment, folders.Path("share/sorlent").toStdString());

        EXPECT_EQ(WithTrailingSlash(QString::fromStdString(editor.Folder.string())), each.Expected);
        EXPECT_EQ(DefaultInstallFolder(folders.AppPath(), each.Environment), each.Expected);
    }
}

} // namespace
} // namespace tallisk::test
