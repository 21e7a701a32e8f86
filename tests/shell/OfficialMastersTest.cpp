/*
 * Checks that official masters are recognised by the end of the name, in any case, and that
 * WritesOverOfficialMaster also follows symbolic links to a master file or through a linked
 * folder.
 */
#include "shell/OfficialMasters.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace sorlent::test {
namespace {

TEST(OfficialMasters, aPathIsAMasterWhenItEndsInAMasterNameInAnyCase)
{
    const struct
    {
        const char* Path;
        bool Master;
    } cases[] = {
        { "/games/Morrowind/Data Files/Morrowind.esm", true },
        { "TRIBUNAL.ESM", true },
        { "/data/bloodmoon.Esm", true },
        { "/data/MyTribunal.esm", true },
        { "/data/Morrowind.esp", false },
        { "/data/Morrowind.esm.bak", false },
        { "/data/Morrowind001.esm", false },
        { "<Clipboard>", false },
        { "NewFile", false },
    };
    // These names have no files behind them, so the name check and the write check must give the
    // same answer for each case.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Path);
        EXPECT_EQ(IsOfficialMasterName(each.Path), each.Master);
        EXPECT_EQ(WritesOverOfficialMaster(each.Path), each.Master);
    }
}

TEST(OfficialMasters, aLinkToAMasterWouldWriteOverIt)
{
    TempDir folder;
    const auto master = folder.Write("Morrowind.esm", Bytes { 1 });
    // Mine.esp does not have a master's name; only its link target does, so this case depends on
    // the link being resolved.
    std::filesystem::create_symlink(master, folder / "Mine.esp");
    std::filesystem::create_directory_symlink(folder.Path(), folder / "Through");

    EXPECT_TRUE(WritesOverOfficialMaster(folder / "Mine.esp"));
    EXPECT_TRUE(WritesOverOfficialMaster(folder / "Through" / "Mine.esp"));
    // A linked folder alone does not make a file a master: Other.esp has no file behind it and
    // does not have a master's name.
    EXPECT_FALSE(WritesOverOfficialMaster(folder / "Through" / "Other.esp"));
}

} // namespace
} // namespace sorlent::test
