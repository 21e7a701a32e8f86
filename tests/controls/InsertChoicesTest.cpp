#include "controls/InsertChoices.h"

#include "config/Config.h"

#include <gtest/gtest.h>

#include <optional>

namespace sorlent::test {
namespace {

/// A template holding the groups `names`, in this order.
std::unique_ptr<Config> Template(std::initializer_list<const char*> names)
{
    auto formatTemplate = std::make_unique<Config>();
    for (const char* name : names)
        EXPECT_EQ(formatTemplate->AddGroup(name), 0) << name;
    return formatTemplate;
}

TEST(InsertChoices, recordTypesAreTheFourCharacterGroupsInTemplateOrder)
{
    // Any name of four characters counts, also one that is no record type of the game; "@" groups of four
    // characters too, as the template decides.
    const auto formatTemplate = Template(
        { "GMST", "NPC", "ARMO.NAME", "ZZZZ", "ABCDE", "@FILESEQUENCE", "BOOK", "ARMO", "@ABC", "X" });
    EXPECT_EQ(OfferedRecordTypes(*formatTemplate),
        (std::vector<std::string> { "GMST", "ZZZZ", "BOOK", "ARMO", "@ABC" }));
    EXPECT_TRUE(OfferedRecordTypes(Config()).empty());
}

TEST(InsertChoices, subrecordTypesOfARecordComeFromItsLayoutGroups)
{
    const struct
    {
        const char* Group;
        std::optional<const char*> Offered;
    } cases[] = {
        { "ARMO.NAME", "NAME" },
        { "armo.NAME", "NAME" },
        { "ARMO.NPDT_12", "NPDT_12" },
        // Only the first four characters are compared.
        { "ARMOX.NAME", "NAME" },
        { "ARMO", std::nullopt },
        { "ARMO.NAME.X", std::nullopt },
        { "BOOK.NAME", std::nullopt },
        { "ARM.NAME", std::nullopt },
        { "ARMO.", std::nullopt },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Group);
        const auto offered = OfferedSubrecordTypes(*Template({ each.Group }), "ARMO");
        if (each.Offered)
            EXPECT_EQ(offered, std::vector<std::string> { *each.Offered });
        else
            EXPECT_TRUE(offered.empty());
    }
}

TEST(InsertChoices, subrecordTypesKeepTemplateOrderForAnyCaseOfTheRecordType)
{
    const auto formatTemplate
        = Template({ "ARMO", "ARMO.MODL", "BOOK.NAME", "ARMO.NAME", "armo.INDX", "ARMO.BNAM", "GMST" });
    for (const char* recordType : { "ARMO", "armo" }) {
        SCOPED_TRACE(recordType);
        EXPECT_EQ(OfferedSubrecordTypes(*formatTemplate, recordType),
            (std::vector<std::string> { "MODL", "NAME", "INDX", "BNAM" }));
    }
    EXPECT_TRUE(OfferedSubrecordTypes(*formatTemplate, "LTEX").empty());
}

} // namespace
} // namespace sorlent::test
