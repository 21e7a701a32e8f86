/*
 * Tests ProposeSaveName, which builds a name from a title, the extension of the file's current
 * type, and a predicate saying whether a name is taken. It also tests ThreeDigits, the padding
 * used for the number.
 */
#include "shell/SaveNameProposal.h"
#include "shell/FirstFreeName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

// Taken lists the names the predicate reports as in use.
struct ProposalCase
{
    const char* Title;
    std::vector<std::string> Taken;
    const char* Proposed;
};

TEST(SaveNameProposal, numbersTheBaseNameWithTheFirstFreeThreeDigitNumber)
{
    // Up to three trailing digits are dropped before numbering: "Mod2024" keeps "Mod2" and becomes
    // Mod2001.esp, and "007" leaves nothing, giving 001.esp. The taken name "NewFile001" has no
    // extension, so it does not block NewFile001.esp.
    const ProposalCase cases[] = {
        { "Test.esp", {}, "Test001.esp" },
        { "Test.esp", { "Test001.esp" }, "Test002.esp" },
        { "Test.esp", { "Test001.esp", "Test003.esp" }, "Test002.esp" },
        { "MyMod004.esp", {}, "MyMod001.esp" },
        { "MyMod.esp", {}, "MyMod001.esp" },
        // A title without an extension takes its type's: the names it is tested against have one too.
        { "NewFile", {}, "NewFile001.esp" },
        { "NewFile", { "NewFile001" }, "NewFile001.esp" },
        { "NewFile001", { "NewFile001.esp" }, "NewFile002.esp" },
        { "Morrowind.esm", {}, "Morrowind001.esm" },
        { "Morrowind.esm", { "Morrowind001.esm" }, "Morrowind002.esm" },
        { "quicksave.ess", {}, "quicksave001.ess" },
        // Only the last four characters are the extension; only three digits are a number.
        { "My.Mod.esp", {}, "My.Mod001.esp" },
        { "Mod12.esp", {}, "Mod12001.esp" },
        { "Mod1x3.esp", {}, "Mod1x3001.esp" },
        { "Mod2024.esp", {}, "Mod2001.esp" },
        { "007.esp", {}, "001.esp" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Title);
        const std::set<std::string> taken(each.Taken.begin(), each.Taken.end());
        // The type the title's own extension names (plug-in for a title without one).
        const std::string_view title(each.Title);
        // The case-sensitive check sends ".ESP" and titles without an extension to ".esp".
        const auto type = title.ends_with(".esm") ? ".esm" : title.ends_with(".ess") ? ".ess" : ".esp";
        EXPECT_EQ(ProposeSaveName(each.Title, type,
                      [&taken](std::string_view name) { return taken.contains(std::string(name)); }),
            each.Proposed);
    }
}

TEST(SaveNameProposal, theExtensionFollowsTheTypeTheFileHasNow)
{
    struct TypeCase
    {
        const char* Title;
        const char* Type;
        const char* Proposed;
    };
    const TypeCase cases[] = {
        { "Morrowind.esm", ".esp", "Morrowind001.esp" },
        { "MyMod.esp", ".esm", "MyMod001.esm" },
        // The title's own spelling of its type's extension stays.
        { "MyMod.ESP", ".esp", "MyMod001.ESP" },
        { "NewFile", ".esm", "NewFile001.esm" },
        { "NewFile", ".ess", "NewFile001.ess" },
    };
    const auto nothingTaken = [](std::string_view) { return false; };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Title);
        EXPECT_EQ(ProposeSaveName(each.Title, each.Type, nothingTaken), each.Proposed);
    }
}

TEST(SaveNameProposal, goesOnPastNineHundredNinetyNine)
{
    // Every name except Test1000.esp is taken, so the search must run past 999.
    const auto taken = [](std::string_view name) { return name != "Test1000.esp"; };
    EXPECT_EQ(ProposeSaveName("Test.esp", ".esp", taken), "Test1000.esp");
}

TEST(FirstFreeName, threeDigitsPadShortNumbersOnly)
{
    EXPECT_EQ(ThreeDigits(7), "007");
    EXPECT_EQ(ThreeDigits(42), "042");
    // Numbers of more than three digits are written in full, not cut.
    EXPECT_EQ(ThreeDigits(1000), "1000");
}

} // namespace
} // namespace sorlent::test
