/*
 * Checks that SharedText copies share one character buffer until one of them is assigned or
 * cleared. It also checks that every way of building an empty text gives the same shared empty
 * state, and that a text reads, compares, joins and prints as a std::string does.
 */
#include "model/SharedText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

namespace sorlent {
namespace {

TEST(SharedText, copiesShareTheCharactersYetEachChangesAlone)
{
    SharedText parentKey("DIAL3");
    SharedText first = parentKey;
    SharedText second = first;
    // SharesWith still holds after two steps of copying, so second points at the parent's
    // characters and not at a private copy made by first.
    EXPECT_TRUE(second.SharesWith(parentKey));

    // Assigning to one copy and clearing another must leave the parent's value alone, and the
    // reassigned copy stops sharing.
    second = std::string("DIAL9");
    first.clear();
    EXPECT_EQ(parentKey, "DIAL3");
    EXPECT_EQ(second, "DIAL9");
    EXPECT_TRUE(first.empty());
    EXPECT_FALSE(second.SharesWith(parentKey));
}

TEST(SharedText, anEmptyTextHoldsNoCharactersWhateverItWasMadeFrom)
{
    for (const auto& text :
        { SharedText(), SharedText(""), SharedText(std::string()), SharedText(std::string_view()) }) {
        EXPECT_TRUE(text.empty());
        // All four empty texts share with a fresh default text, so how an empty text was built
        // makes no difference.
        EXPECT_TRUE(text.SharesWith(SharedText()));
        EXPECT_EQ(text.str(), "");
    }
}

TEST(SharedText, readsComparesAndJoinsLikeAString)
{
    const SharedText id("fargoth");
    const std::string asString = id;
    const std::string_view asView = id;
    EXPECT_EQ(asString, "fargoth");
    EXPECT_EQ(asView, "fargoth");
    EXPECT_EQ(id.size(), 7u);
    EXPECT_EQ(id.substr(0, 4), "farg");

    EXPECT_TRUE(id == "fargoth");
    EXPECT_TRUE(std::string("fargoth") == id);
    EXPECT_TRUE(id != SharedText("Fargoth")); // letter case counts, as with std::string
    // Ordering is byte by byte: "DIAL" comes before "fargoth" because 'D' sorts before 'f', and
    // "fargoth" comes before "guar".
    EXPECT_TRUE(SharedText("DIAL") < id && id < "guar" && "fargoth" <= id);
    EXPECT_EQ("'" + id + "'", "'fargoth'");
    EXPECT_EQ(std::string("id ") + id, "id fargoth");
    EXPECT_EQ(id + " (npc)", "fargoth (npc)");

    std::ostringstream out;
    out << id;
    EXPECT_EQ(out.str(), "fargoth");
}

} // namespace
} // namespace sorlent
