/*
 * Checks how Registry, WineRegistryFile and ReadGameDataPath read a Wine prefix's system.reg. One
 * table covers the file format: doubled backslashes, key and value names matched without case,
 * string escapes, hex-encoded text, dword numbers and lines that cannot be read. A second table
 * checks that the game key is read from its 32-bit twin under Wow6432Node first, with the plain
 * key filling in only values the twin lacks. The last fixture builds a prefix with drive links and
 * follows how the installed path value becomes the game's data folder, with a fallback default
 * under drive_c.
 */
#include "platform/Registry.h"
#include "platform/GameDataPath.h"
#include "platform/WineRegistryFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace sorlent {
namespace {

namespace fs = std::filesystem;

/// The registry of a Wine prefix whose "system.reg" holds `text`; the prefix is gone afterwards, as the
/// registry reads its file once.
Registry RegistryWith(const char* text)
{
    test::TempDir prefix;
    std::ofstream(prefix / "system.reg", std::ios::binary) << text;
    return Registry(prefix.Path());
}

// ----- the file format -------------------------------------------------------------------------------

struct ValueCase
{
    const char* Name;
    const char* Text; ///< the registry file
    const char* Key;
    const char* Value;
    RegResult Expected;
};

// Lets gtest show a row by its name in failure messages instead of dumping its raw contents.
void PrintTo(const ValueCase& row, std::ostream* out)
{
    *out << row.Name;
}

// In the file, every backslash in names and quoted text is doubled, so the file's two-backslash
// separators match the one-backslash keys passed to RegReadValue. A value of another type, or no
// value at all, reads as an empty std::string rather than an error, as the expandable, binary and
// missing rows show.
const ValueCase valueCases[] = {
    { "textWithEscapedBackslashes",
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
        "[Software\\\\Vendor\\\\Game] 1700000000\n#time=1da0f5c7d1c2a3e\n"
        "\"Installed Path\"=\"C:\\\\Games\\\\Game\\\\\"\n",
        "Software\\Vendor\\Game", "Installed Path", std::string("C:\\Games\\Game\\") },
    { "keyAndValueNamesIgnoreCase", "[Software\\\\Vendor\\\\Game]\n\"Installed Path\"=\"x\"\n",
        "SOFTWARE\\VENDOR\\game", "INSTALLED path", std::string("x") },
    { "quoteAndHexAndOctalEscapes", "[K]\n\"V\"=\"say \\\"caf\\xe9\\\" \\x20ac\\101\\t\"\n", "K", "V",
        std::string("say \"caf\xC3\xA9\" \xE2\x82\xAC"
                    "A\t") },
    { "surrogatePairBecomesOneCharacter", "[K]\n\"V\"=\"\\xd83d\\xde00\"\n", "K", "V",
        std::string("\xF0\x9F\x98\x80") },
    { "escapedBracketInKeyName", "[Software\\\\A\\]B] 1\n\"V\"=\"x\"\n", "Software\\A]B", "V",
        std::string("x") },
    { "textCutAtFirstNul", "[K]\n\"V\"=str(1):\"abc\\0def\"\n", "K", "V", std::string("abc") },
    { "numberValue", "[K]\n\"V\"=dword:0000002a\n", "K", "V", std::int32_t { 42 } },
    { "numberValueIsSigned", "[K]\n\"V\"=dword:ffffffff\n", "K", "V", std::int32_t { -1 } },
    { "textStoredAsHexOverTwoLines", "[K]\n\"V\"=hex(1):43,00,3a,00,\\\n  5c,00,00,00\n", "K", "V",
        std::string("C:\\") },
    { "expandableTextIsAnotherType", "[K]\n\"V\"=str(2):\"%WINDIR%\"\n", "K", "V", std::string() },
    { "binaryIsAnotherType", "[K]\n\"V\"=hex:01,02\n", "K", "V", std::string() },
    { "defaultValueHasTheEmptyName", "[K]\n@=\"default\"\n", "K", "", std::string("default") },
    { "missingValue", "[K]\n\"Other\"=\"x\"\n", "K", "V", std::string() },
    { "missingKey", "[K]\n\"V\"=\"x\"\n", "Other", "V", std::string() },
    { "valueOfAnotherKeyIsNotTaken", "[K\\\\Sub]\n\"V\"=\"x\"\n", "K", "V", std::string() },
    { "unreadableLinesAreSkipped", "[K]\n\"A\"=hex:zz\n\"B\"=\"unterminated\n\"V\"=\"x\"\n", "K", "V",
        std::string("x") },
    { "windowsLineBreaks", "[K]\r\n\"V\"=\"x\"\r\n", "K", "V", std::string("x") },
};

class RegistryFileValue : public testing::TestWithParam<ValueCase>
{ };

TEST_P(RegistryFileValue, readsAsTheGameExpects)
{
    const auto& row = GetParam();
    const Registry registry = RegistryWith(row.Text);
    EXPECT_EQ(registry.RegReadValue(row.Key, row.Value), row.Expected);
}

// The name generator labels each test with its row's Name, so a failure shows which case broke.
INSTANTIATE_TEST_SUITE_P(Table, RegistryFileValue, testing::ValuesIn(valueCases),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.Name); });

TEST(RegistryFile, aKeyExistsAsASectionOrAsTheParentOfOne)
{
    // Parse works on text directly and needs no prefix folder.
    const auto registry = WineRegistryFile::Parse("[Software\\\\Vendor\\\\Game] 1\n");
    EXPECT_TRUE(registry.KeyExists("Software\\Vendor\\Game"));
    // A key exists if it is a section or an ancestor of one, matched without case and ignoring
    // leading and trailing backslashes. Software\Vend is not a whole path component, and a subkey
    // below the section was never written, so neither one exists.
    EXPECT_TRUE(registry.KeyExists("software\\vendor"));
    EXPECT_TRUE(registry.KeyExists("\\Software\\Vendor\\Game\\"));
    EXPECT_FALSE(registry.KeyExists("Software\\Vendor\\Game\\Sub"));
    EXPECT_FALSE(registry.KeyExists("Software\\Vend"));
}

// ----- the 32-bit view -------------------------------------------------------------------------------

struct ViewCase
{
    const char* Name;
    const char* Text;
    bool KeyExists;
    RegResult Expected;
};

void PrintTo(const ViewCase& row, std::ostream* out)
{
    *out << row.Name;
}

// The twin key is read first and its value wins. The plain key supplies only a value the twin
// lacks. A twin of some other key leaves the game key absent.
const ViewCase viewCases[] = {
    { "onlyInTheTwin",
        "[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Morrowind]\n\"Installed Path\"=\"t\"\n", true,
        std::string("t") },
    { "twinWinsOverThePlainKey",
        "[Software\\\\Bethesda Softworks\\\\Morrowind]\n\"Installed Path\"=\"p\"\n"
        "[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Morrowind]\n\"Installed Path\"=\"t\"\n",
        true, std::string("t") },
    { "plainKeyGivesWhatTheTwinLacks",
        "[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Morrowind]\n\"Other\"=\"o\"\n"
        "[Software\\\\Bethesda Softworks\\\\Morrowind]\n\"Installed Path\"=\"p\"\n",
        true, std::string("p") },
    { "neither", "[Software\\\\Wow6432Node\\\\Other]\n\"Installed Path\"=\"t\"\n", false, std::string() },
};

class RegistryView : public testing::TestWithParam<ViewCase>
{ };

TEST_P(RegistryView, findsTheGameKey)
{
    const auto& row = GetParam();
    const Registry registry = RegistryWith(row.Text);
    EXPECT_EQ(registry.RegKeyExists(GameRegistryKey), row.KeyExists);
    EXPECT_EQ(registry.RegReadValue(GameRegistryKey, InstalledPathValue), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RegistryView, testing::ValuesIn(viewCases),
    [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.Name); });

// ----- the game's data folder ------------------------------------------------------------------------

/// A Wine prefix in a temporary folder: "prefix/drive_c" with the link "prefix/dosdevices/c:" to it, and
/// room beside the prefix for other drives.
class GameDataPathTest : public testing::Test
{
protected:
    GameDataPathTest()
    {
        fs::create_directories(prefix_ / "drive_c");
        fs::create_directories(prefix_ / "dosdevices");
        // A relative link that leads from dosdevices back to the prefix's drive_c, so drive C: is
        // reached through a link as other drives are.
        fs::create_directory_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
    }

    void WriteRegistry(const std::string& installedPath) const
    {
        // Each call replaces system.reg with the game key's section followed by the given line.
        std::ofstream(prefix_ / "system.reg", std::ios::binary)
            << "WINE REGISTRY Version 2\n\n[Software\\\\Bethesda Softworks\\\\Morrowind] 1700000000\n"
            << installedPath << "\n";
    }

    // A new Registry is built on each call, so the file just rewritten is the one read.
    fs::path DataPath() const { return ReadGameDataPath(Registry(prefix_)); }
    /// The expected path below the temporary folder, resolved as the code resolves drive links.
    fs::path Expected(const fs::path& below) const { return fs::weakly_canonical(root_.Path()) / below; }

    test::TempDir root_;
    const fs::path prefix_ = root_ / "prefix";
};

TEST_F(GameDataPathTest, installedPathIsMappedThroughTheDriveAndMatchedWithoutCase)
{
    // The folders are made in a case that differs from the values, so each part must be matched
    // without case, and the existing "Data files" is found even though the default spelling is
    // "Data Files".
    fs::create_directories(prefix_ / "drive_c" / "GAMES" / "Morrowind" / "Data files");
    // A doubled backslash, a trailing separator, and forward slashes with a lowercase drive letter
    // all lead to the same folder.
    for (const char* value :
        { "C:\\\\games\\\\morrowind", "C:\\\\games\\\\morrowind\\\\", "c:/Games/Morrowind/" }) {
        WriteRegistry(std::string("\"Installed Path\"=\"") + value + "\"");
        EXPECT_EQ(DataPath(), Expected("prefix/drive_c/GAMES/Morrowind/Data files")) << value;
    }
}

TEST_F(GameDataPathTest, aFolderThatDoesNotExistIsJoinedAsWritten)
{
    WriteRegistry(R"("Installed Path"="C:\\Games\\Morrowind\\")");
    // With nothing on disk to match, the parts keep the case they were written in, and Data Files
    // is appended.
    EXPECT_EQ(DataPath(), Expected("prefix/drive_c/Games/Morrowind/Data Files"));
}

TEST_F(GameDataPathTest, otherDrivesFollowTheirLink)
{
    fs::create_directories(root_ / "disk" / "Morrowind");
    // An absolute drive link is followed just as the relative c: link is.
    fs::create_directory_symlink(root_ / "disk", prefix_ / "dosdevices" / "d:");
    WriteRegistry(R"("Installed Path"="D:\\Morrowind")");
    EXPECT_EQ(DataPath(), Expected("disk/Morrowind/Data Files"));
}

TEST_F(GameDataPathTest, aBrokenDriveLinkStillGivesItsTarget)
{
    fs::create_directory_symlink("../../gone", prefix_ / "dosdevices" / "e:");
    WriteRegistry(R"("Installed Path"="E:\\Morrowind")");
    // The link target does not exist, so the result is the target normalised as text, not a
    // canonical path.
    EXPECT_EQ(DataPath(), (root_.Path() / "gone" / "Morrowind" / "Data Files").lexically_normal());
}

TEST_F(GameDataPathTest, driveCWithoutLinkIsThePrefixDriveFolder)
{
    fs::remove(prefix_ / "dosdevices" / "c:");
    WriteRegistry(R"("Installed Path"="C:\\Morrowind")");
    // Without a c: link, C: maps straight to prefix/drive_c.
    EXPECT_EQ(DataPath(), Expected("prefix/drive_c/Morrowind/Data Files"));
}

TEST_F(GameDataPathTest, theDefaultFolderStandsInForEveryUnusableValue)
{
    // Every unusable value gives this default rather than an empty path or an error, and so does a
    // prefix with no system.reg.
    const fs::path defaultFolder = Expected("prefix/drive_c/Program Files/Morrowind/Data Files");
    EXPECT_EQ(DataPath(), defaultFolder) << "no system.reg";
    // The last row climbs above the drive root with .., and it too falls back to the default
    // instead of leaving the drive.
    const char* unusable[] = {
        R"("Other"="x")", // key present, value missing
        R"("Installed Path"="")",
        R"("Installed Path"=dword:00000001)",
        R"("Installed Path"="\\Games\\Morrowind")", // no drive
        R"("Installed Path"="Q:\\Morrowind")", // a drive the prefix lacks
        R"("Installed Path"="C:\\Games\\..\\..\\Morrowind")",
    };
    for (const char* line : unusable) {
        WriteRegistry(line);
        EXPECT_EQ(DataPath(), defaultFolder) << line;
    }
}

} // namespace
} // namespace sorlent
