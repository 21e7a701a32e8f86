/*
 * Tests that index files are copied from a list of source folders into the "Indices" folder of an
 * editor's program folder, and that the InstallReport counts what was found and names what was
 * copied or failed. Each test arranges a temporary root through SetupFolders, runs an
 * IndexInstaller built from IndexSourceFolders, then checks the report and the files left in
 * "editor/Indices". The fixture's Install helper passes the editor folder with a trailing slash
 * while other tests pass it bare, so both forms of the destination are exercised.
 */
#include "setup/IndexInstaller.h"
#include "setup/InstallLocations.h"
#include "setup/SetupFolders.h"

#include <QFile>

namespace tallisk::test {
namespace {

class IndexInstallerTest : public testing::Test
{
protected:
    // A new IndexInstaller is built on every call, so repeated installs in one test share no
    // installer state.
    [[nodiscard]] InstallReport Install() const
    {
        return IndexInstaller(IndexSourceFolders(folders_.AppPath())).Install(folders_.EditorFolder() + "/");
    }

    // Each test gets its own temporary root, so files written by one test never reach another.
    SetupFolders folders_;
};

TEST_F(IndexInstallerTest, copiesEveryOrdinaryFileButNoHiddenFileFolderOrBrokenLink)
{
    folders_.Write("app/Indices/Morrowind.esm.idx", "morrowind index");
    // The explicit length of 12 keeps the embedded NUL and the CR LF, so the byte-for-byte check
    // below proves the copy is binary and not a text-mode copy.
    folders_.Write("app/Indices/Tribunal.esm.idx", QByteArray("bytes\0kept\r\n", 12));
    folders_.Write("app/Indices/.hidden.idx", "hidden");
    folders_.Write("app/Indices/Sub/Nested.idx", "nested");
    // A link to an ordinary file counts as an index file and is expected to arrive as a plain file
    // holding the target's bytes.
    QFile::link(folders_.Path("app/Indices/Tribunal.esm.idx"), folders_.Path("app/Indices/Linked.idx"));
    // A link whose target does not exist is expected to be skipped without being reported as a
    // failure.
    QFile::link(folders_.Path("app/Indices/Missing.idx"), folders_.Path("app/Indices/Broken.idx"));

    const auto report = Install();

    EXPECT_TRUE(report.Complete()) << report.Failures.join("\n").toStdString();
    // Three files count: Morrowind, Tribunal and Linked; the hidden file, the subfolder and the
    // broken link do not.
    EXPECT_EQ(report.Found, 3);
    // No temporary file is left behind either.
    EXPECT_EQ(folders_.Entries("editor/Indices"),
        QStringList({ "Linked.idx", "Morrowind.esm.idx", "Tribunal.esm.idx" }));
    EXPECT_EQ(folders_.Read("editor/Indices/Morrowind.esm.idx"), "morrowind index");
    EXPECT_EQ(folders_.Read("editor/Indices/Tribunal.esm.idx"), QByteArray("bytes\0kept\r\n", 12));
    // The link was resolved, so the destination is a regular file and not another link.
    EXPECT_FALSE(QFileInfo(folders_.Path("editor/Indices/Linked.idx")).isSymLink());
    EXPECT_EQ(folders_.Read("editor/Indices/Linked.idx"), QByteArray("bytes\0kept\r\n", 12));
}

TEST_F(IndexInstallerTest, replacesFilesOfTheSameNameAndKeepsTheOthers)
{
    folders_.Write("app/Indices/Morrowind.esm.idx", "new index");
    // The old content is longer than the new, so a copy that wrote over it without truncating
    // would leave a tail after "new index".
    folders_.Write("editor/Indices/Morrowind.esm.idx", "old index, longer than the new one");
    folders_.Write("editor/Indices/MyPlugin.esp.idx", "made by the editor");

    EXPECT_TRUE(Install().Complete());

    EXPECT_EQ(folders_.Read("editor/Indices/Morrowind.esm.idx"), "new index");
    EXPECT_EQ(folders_.Read("editor/Indices/MyPlugin.esp.idx"), "made by the editor");
    // Replacing a file left no temporary or backup file beside it, and a file absent from the
    // source is kept.
    EXPECT_EQ(folders_.Entries("editor/Indices"), QStringList({ "Morrowind.esm.idx", "MyPlugin.esp.idx" }));
}

TEST_F(IndexInstallerTest, aFileThatCannotBeCopiedIsNamedWhileTheOthersAreCopied)
{
    folders_.Write("app/Indices/A.idx", "a");
    folders_.Write("app/Indices/B.idx", "b");
    folders_.Write("app/Indices/C.idx", "c");
    // A folder where the copy should go cannot be replaced by a file, even by root.
    folders_.Write("editor/Indices/B.idx/Inside.txt", "kept");

    const auto report = Install();

    EXPECT_FALSE(report.Complete());
    EXPECT_EQ(report.Found, 3);
    // Copied holds bare file names, and A and C are still copied after B fails.
    EXPECT_EQ(report.Copied, QStringList({ "A.idx", "C.idx" }));
    ASSERT_EQ(report.Failures.size(), 1);
    // A failure starts with the quoted file name, followed by the reason after the colon.
    EXPECT_TRUE(report.Failures[0].startsWith("\"B.idx\" could not be copied: "))
        << report.Failures[0].toStdString();
    EXPECT_EQ(folders_.Read("editor/Indices/A.idx"), "a");
    EXPECT_EQ(folders_.Read("editor/Indices/C.idx"), "c");
    // The folder that blocked B is left as it was, with its content.
    EXPECT_EQ(folders_.Read("editor/Indices/B.idx/Inside.txt"), "kept");
    EXPECT_EQ(folders_.Entries("editor/Indices"), QStringList({ "A.idx", "B.idx", "C.idx" }));
}

TEST_F(IndexInstallerTest, nothingToCopyOrNowhereToCopyToIsReported)
{
    // Each case leaves either nothing to copy or nowhere to copy to, so Found stays 0 and exactly
    // one failure names the cause.
    const struct
    {
        const char* Name;
        std::function<void(const SetupFolders&)> Arrange;
        const char* Failure; ///< a part of the one failure reported
    } cases[] = {
        { "no source folder", [](const SetupFolders&) {},
            "No folder of index files was found (looked for \"" },
        { "an empty source folder",
            [](const SetupFolders& folders) {
                // Only a hidden file and an empty subfolder: neither counts as an index file, so
                // the folder is reported as holding none.
                folders.Write("app/Indices/.hidden", "hidden");
                folders.MakeFolder("app/Indices/Sub");
            },
            "/Indices\" holds no index files." },
        { "a file where the Indices folder should be made",
            [](const SetupFolders& folders) {
                folders.Write("app/Indices/A.idx", "a");
                // A plain file named "Indices" stops the installer from making the destination
                // folder.
                folders.Write("editor/Indices", "a file");
            },
            "editor/Indices\" could not be made: " },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        // A fresh SetupFolders for each case, not the fixture's, so every case starts from an
        // empty root.
        SetupFolders folders;
        each.Arrange(folders);
        const auto report
            = IndexInstaller(IndexSourceFolders(folders.AppPath())).Install(folders.EditorFolder());
        EXPECT_EQ(report.Found, 0);
        EXPECT_TRUE(report.Copied.isEmpty());
        ASSERT_EQ(report.Failures.size(), 1);
        EXPECT_TRUE(report.Failures[0].contains(each.Failure)) << report.Failures[0].toStdString();
    }
}

TEST_F(IndexInstallerTest, theInstalledIndicesFolderServesWhenNoneLiesBesideTheProgram)
{
    const QStringList sources = IndexSourceFolders(folders_.Path("bin"));
    // The program's own "Indices" comes first, then "share/sorlent/Indices" found relative to the
    // program folder "bin".
    EXPECT_EQ(sources, QStringList({ folders_.Path("bin/Indices"), folders_.Path("share/sorlent/Indices") }));
    folders_.Write("share/sorlent/Indices/Installed.idx", "installed");

    // Only the installed folder exists so far, so it is the one copied from.
    EXPECT_TRUE(IndexInstaller(sources).Install(folders_.EditorFolder()).Complete());
    EXPECT_EQ(folders_.Read("editor/Indices/Installed.idx"), "installed");

    // A folder beside the program comes first.
    folders_.Write("bin/Indices/Beside.idx", "beside");
    EXPECT_TRUE(IndexInstaller(sources).Install(folders_.EditorFolder()).Complete());
    // Installed.idx is still present from the first install because files missing from the source
    // are kept; this time only Beside.idx was copied.
    EXPECT_EQ(folders_.Entries("editor/Indices"), QStringList({ "Beside.idx", "Installed.idx" }));
}

TEST_F(IndexInstallerTest, aFileNamedLikeTheFolderBesideTheProgramIsPassedOverForTheInstalledFolder)
{
    // A file standing at "app/Indices" is not a folder, so the next source in the list is used
    // instead.
    folders_.Write("app/Indices", "a file, not a folder of index files");
    folders_.Write("share/sorlent/Indices/Installed.idx", "installed");

    const auto report = Install();

    EXPECT_TRUE(report.Complete()) << report.Failures.join("\n").toStdString();
    EXPECT_EQ(report.Copied, QStringList({ "Installed.idx" }));
    EXPECT_EQ(folders_.Read("editor/Indices/Installed.idx"), "installed");
}

// Only an existing directory qualifies, with or without a trailing slash; a missing path, a plain
// file and an empty string all give false.
TEST(InstallFolderExistsTest, onlyAnExistingFolderIsAnInstallFolder)
{
    SetupFolders folders;
    folders.Write("file.txt", "not a folder");
    const struct
    {
        QString Name;
        bool Exists;
    } cases[] = {
        { folders.EditorFolder(), true },
        { folders.EditorFolder() + "/", true },
        { folders.Path("missing/"), false },
        { folders.Path("file.txt"), false },
        { QString(), false },
    };
    for (const auto& each : cases)
        EXPECT_EQ(IndexInstaller::InstallFolderExists(each.Name), each.Exists) << each.Name.toStdString();
}

} // namespace
} // namespace tallisk::test
