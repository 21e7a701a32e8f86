/*
 * Tests how paths written in Windows form become paths on this file system. A path stored in a
 * data file is mapped below a given folder, with each name matched without regard to case, and a
 * drive path is mapped through a Wine prefix's drive links. A table of cases drives one
 * parameterised test over a small folder tree.
 */
#include "platform/WindowsPath.h"
#include "platform/WinePrefix.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sorlent {
namespace {

namespace fs = std::filesystem;

// One row of the table; Name also becomes the generated test's name.
struct StoredPathCase
{
    const char* Name;
    const char* Stored;
    const char* Expected; ///< below the folder; null when the path is refused
};

void PrintTo(const StoredPathCase& row, std::ostream* out)
{
    *out << row.Name;
}

class StoredPath : public testing::TestWithParam<StoredPathCase>
{
protected:
    // Meshes holds readme.txt and README.TXT side by side, two names that differ only in case,
    // which the exact-match and byte-order rows rely on.
    StoredPath()
    {
        fs::create_directories(folder_.Path() / "Meshes" / "Armor");
        std::ofstream(folder_.Path() / "Meshes" / "Armor" / "Boots.NIF");
        std::ofstream(folder_.Path() / "Meshes" / "readme.txt");
        std::ofstream(folder_.Path() / "Meshes" / "README.TXT");
    }

    test::TempDir folder_;
};

TEST_P(StoredPath, isFoundBelowItsFolderOrRefused)
{
    const auto& row = GetParam();
    const auto mapped = MapStoredPath(folder_.Path(), row.Stored);
    // When the row expects refusal, the path is streamed only if the check fails, that is, only
    // when a path came back.
    if (!row.Expected)
        EXPECT_FALSE(mapped) << *mapped;
    else
        EXPECT_EQ(mapped, folder_.Path() / row.Expected);
}

// In firstInByteOrderOtherwise, Readme.txt matches neither name exactly, and README.TXT wins
// because 'R' (0x52) sorts before 'r' (0x72). A '..' is refused even where it would stay inside
// the folder, as in meshes/../x.nif.
INSTANTIATE_TEST_SUITE_P(Table, StoredPath,
    testing::Values(StoredPathCase { "caseIgnored", "meshes\\ARMOR\\boots.nif", "Meshes/Armor/Boots.NIF" },
        StoredPathCase { "slashesAndExactCase", "Meshes/Armor/Boots.NIF", "Meshes/Armor/Boots.NIF" },
        StoredPathCase {
            "emptyNamesAndDotsSkipped", "meshes\\\\armor\\.\\boots.nif\\", "Meshes/Armor/Boots.NIF" },
        StoredPathCase { "missingRestAsWritten", "meshes\\Missing\\X.nif", "Meshes/Missing/X.nif" },
        StoredPathCase { "exactMatchPreferredUpper", "meshes\\README.TXT", "Meshes/README.TXT" },
        StoredPathCase { "exactMatchPreferredLower", "meshes\\readme.txt", "Meshes/readme.txt" },
        StoredPathCase { "firstInByteOrderOtherwise", "meshes\\Readme.txt", "Meshes/README.TXT" },
        StoredPathCase { "parentRefused", "..\\outside.nif", nullptr },
        StoredPathCase { "parentInsideRefused", "meshes\\..\\..\\outside.nif", nullptr },
        StoredPathCase { "parentWithSlashesRefused", "meshes/../x.nif", nullptr },
        StoredPathCase { "rootRefused", "\\Windows\\x.nif", nullptr },
        StoredPathCase { "linuxRootRefused", "/etc/passwd", nullptr },
        StoredPathCase { "networkPathRefused", "\\\\server\\share\\x.nif", nullptr },
        StoredPathCase { "driveRefused", "C:\\x.nif", nullptr },
        StoredPathCase { "driveRelativeRefused", "c:x.nif", nullptr }),
    [](const testing::TestParamInfo<StoredPathCase>& info) { return std::string(info.param.Name); });

TEST(WindowsPathMapping, aDriveLinkIsResolvedAndTheRestMatchedWithoutCase)
{
    test::TempDir root;
    fs::create_directories(root / "prefix" / "dosdevices");
    fs::create_directories(root / "disk" / "Games" / "Morrowind");
    // The link's target is relative to dosdevices, so it leads to root/disk; the expected path is
    // canonical because the mapped result has the link resolved.
    fs::create_directory_symlink("../../disk", root / "prefix" / "dosdevices" / "x:");

    const auto disk = fs::canonical(root / "disk");
    EXPECT_EQ(MapWindowsPath(root / "prefix", "X:\\GAMES\\morrowind\\"), disk / "Games" / "Morrowind");
    EXPECT_EQ(MapWindowsPath(root / "prefix", "x:"), disk);
    // No link exists for Y:, and a path without a drive has nothing to resolve through the prefix,
    // so neither gives a path.
    EXPECT_FALSE(MapWindowsPath(root / "prefix", "Y:\\Games"));
    EXPECT_FALSE(MapWindowsPath(root / "prefix", "Games\\Morrowind"));
}

TEST(WindowsPathMapping, thePrefixIsWinePrefixOrTheHomesWineFolder)
{
    EXPECT_EQ(WinePrefixFolder({ .Home = "/home/u", .XdgDataHome = "", .WinePrefix = "/games/wine" }),
        fs::path("/games/wine"));
    EXPECT_EQ(WinePrefixFolder({ .Home = "/home/u", .XdgDataHome = "", .WinePrefix = "" }),
        fs::path("/home/u/.wine"));
}

} // namespace
} // namespace sorlent
