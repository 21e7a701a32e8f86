/*
 * Checks the credits fade. FadeColour maps a level to a packed colour, and Increment steps a
 * fade-in and moves it to holding at 255. Tick drives one entry through fade-in, hold and
 * fade-out, then advances CreditIndex. The tests pass Tick an array of two colours, one per label,
 * and read FadePhase, HoldTicks and CreditIndex between ticks. ShowCredit picks an entry and
 * Restart fades it in again from black.
 */
#include "shell/CreditFade.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace sorlent::test {
namespace {

// Packs red into the low byte, green into the next and blue into the third, the layout the fade
// returns; Rgb(128, 103, 38) is 0x266780.
constexpr std::uint32_t Rgb(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red | (green << 8) | (blue << 16));
}

TEST(CreditFade, theColourFollowsTheLevelWithGreenBehindAndBlueNinetyBelow)
{
    struct Case
    {
        int level;
        std::uint32_t colour;
    };
    // Blue is the level less 90, floored at 0 as level 8 shows: 128 gives 38 and 255 gives 165.
    // Green trails red and meets it only at 255.
    const Case cases[] = {
        { 0, Rgb(0, 0, 0) },
        { 128, Rgb(128, 103, 38) },
        { 255, Rgb(255, 255, 165) },
        // 102 - 0.6 * 50 = 72, blue 102 - 90 = 12; green never goes below 0.
        { 8, Rgb(8, 0, 0) },
        { 102, Rgb(102, 72, 12) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreditFade::FadeColour(c.level), c.colour) << "level " << c.level;
}

TEST(CreditFade, incrementReadsOnlyTheRedPartAndEndsTheFadeInAt255)
{
    CreditFade fade;
    // Only the red 120 is read, so 120 + 8 = 128 gives the colour of level 128 whatever green and
    // blue held.
    EXPECT_EQ(fade.Increment(Rgb(120, 255, 255), 8), CreditFade::FadeColour(128));
    EXPECT_EQ(fade.FadePhase, CreditFade::FadingIn);
    // 250 + 8 would pass 255; the level stops at 255 and the phase turns to holding.
    EXPECT_EQ(fade.Increment(Rgb(250, 0, 0), 8), Rgb(255, 255, 165));
    EXPECT_EQ(fade.FadePhase, CreditFade::Holding);
}

/// Ticks until the entry changes; returns the number of ticks.
int TicksOfOneEntry(CreditFade& fade, std::array<std::uint32_t, 2>& colours)
{
    // The 1000-tick cap ends the loop if the entry never changes, so a broken fade fails the count
    // instead of hanging the run.
    const int entry = fade.CreditIndex;
    int ticks = 0;
    while (fade.CreditIndex == entry && ticks < 1000) {
        fade.Tick(colours);
        ++ticks;
    }
    return ticks;
}

TEST(CreditFade, anEntryTakes77TicksAndEndsBlackWithTheNextEntryFadingIn)
{
    CreditFade fade;
    std::array<std::uint32_t, 2> colours {};
    // At a step of 8, 32 ticks take the level from 0 past 255, which stops at 255.
    for (int tick = 0; tick < 32; ++tick)
        fade.Tick(colours);
    EXPECT_EQ(colours[0], Rgb(255, 255, 165)) << "32 ticks to fade in";
    EXPECT_EQ(fade.FadePhase, CreditFade::Holding);
    for (int tick = 0; tick < 27; ++tick)
        fade.Tick(colours);
    EXPECT_EQ(fade.FadePhase, CreditFade::FadingOut) << "27 ticks of hold";
    EXPECT_EQ(fade.HoldTicks, 0);

    // Seventeen ticks of fade-out reach black and one more tick passes before the index moves, so
    // an entry lasts 32 + 27 + 17 + 1 = 77 ticks.
    for (int tick = 0; tick < 17; ++tick)
        fade.Tick(colours);
    EXPECT_EQ(colours, (std::array<std::uint32_t, 2> { 0, 0 }));
    EXPECT_EQ(fade.CreditIndex, 0) << "black, but the step below 0 is still to come";
    fade.Tick(colours);
    EXPECT_EQ(fade.CreditIndex, 1) << "one advance although both labels reached 0";
    EXPECT_EQ(fade.FadePhase, CreditFade::FadingIn);

    EXPECT_EQ(TicksOfOneEntry(fade, colours), 77);
    EXPECT_EQ(fade.CreditIndex, 2);
}

TEST(CreditFade, theEntryAfterTheLastIsTheFirst)
{
    CreditFade fade;
    // Index 18 wraps to 0 after one entry, so 18 is the last entry.
    fade.ShowCredit(18);
    std::array<std::uint32_t, 2> colours {};
    EXPECT_EQ(TicksOfOneEntry(fade, colours), 77);
    EXPECT_EQ(fade.CreditIndex, 0);
}

TEST(CreditFade, aRestartFadesTheSameEntryInFromBlack)
{
    CreditFade fade;
    fade.ShowCredit(7);
    std::array<std::uint32_t, 2> colours {};
    // The 40 ticks are 32 of fade-in and 8 of hold.
    for (int tick = 0; tick < 40; ++tick)
        fade.Tick(colours);
    ASSERT_EQ(fade.FadePhase, CreditFade::Holding);
    // The page goes; its labels go with it. A new visit starts black.
    fade.Restart();
    colours = {};
    // 69 = 32 + (27 - 8) + 18: the fade-in is done again from black, but the 8 hold ticks already
    // spent are not.
    EXPECT_EQ(TicksOfOneEntry(fade, colours), 77 - 8) << "the hold count carries over";
    EXPECT_EQ(fade.CreditIndex, 8);
}

TEST(CreditFade, theEntriesHaveTheFixedShape)
{
    // Entry 0 is a two-line heading alone. Entries 1 to 5 have both a heading and a body. The rest
    // are body only, and of those only entry 6 spans lines. The last body ends in a question mark.
    const auto& text = CreditFade::CreditText();
    EXPECT_FALSE(text[0].Heading.empty());
    EXPECT_TRUE(text[0].Body.empty());
    EXPECT_NE(text[0].Heading.find('\n'), std::string_view::npos) << "a heading of two lines";
    for (std::size_t entry = 1; entry <= 5; ++entry) {
        EXPECT_FALSE(text[entry].Heading.empty()) << entry;
        EXPECT_FALSE(text[entry].Body.empty()) << entry;
    }
    for (std::size_t entry = 6; entry < text.size(); ++entry) {
        EXPECT_TRUE(text[entry].Heading.empty()) << entry;
        EXPECT_EQ(text[entry].Body.find('\n') != std::string_view::npos, entry == 6) << entry;
    }
    EXPECT_EQ(text.back().Body.back(), '?');
}

} // namespace
} // namespace sorlent::test
