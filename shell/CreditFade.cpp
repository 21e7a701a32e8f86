/*
 * Drives the two credit labels' colours through a repeating three-phase cycle. Tick steps both
 * colours by the current phase's step. Increment clamps the red part, which carries the fade
 * level, and moves the phase on at white or black. FadeColour rebuilds the whole colour from that
 * level. CreditIndex, FadePhase and HoldTicks persist across ticks, and CreditText holds the
 * entries the index selects.
 */
#include "shell/CreditFade.h"

#include <algorithm>
#include <cmath>

namespace sorlent {

std::uint32_t CreditFade::FadeColour(int level)
{
    // Worked level 128: red 128, green round(128 - 127/255 * 50) = 103, blue 38. Below about level
    // 42 green clamps to 0 and blue is 0, so the early fade-in is pure red.
    const int red = std::clamp(level, 0, 255);
    // nearbyint rounds in the default mode, half to the even neighbour.
    const double green = std::nearbyint(level - (1.0 - level / 255.0) * 50.0);
    const int greenPart = std::clamp(static_cast<int>(green), 0, 255);
    const int bluePart = std::clamp(level - 90, 0, 255);
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(greenPart) << 8)
        | (static_cast<std::uint32_t>(bluePart) << 16);
}

std::uint32_t CreditFade::Increment(std::uint32_t BGRcolor, int incval)
{
    // From 0 with step 8 the level reaches 255 on the 32nd tick (31 × 8 = 248, then 256 is
    // clamped). From 255 with step -15 it lands exactly on 0 on the 17th tick and only drops below
    // 0 on the 18th, which ends the entry.
    int level = static_cast<int>(BGRcolor & 0xFF) + incval;
    if (level > 255) {
        level = 255;
        FadePhase = Holding;
    }
    if (level < 0) {
        level = 0;
        // The second label reaching black in the same tick finds the phase reset and changes nothing.
        if (FadePhase != FadingIn) {
            FadePhase = FadingIn;
            ShowCredit(CreditIndex + 1);
        }
    }
    return FadeColour(level);
}

void CreditFade::ShowCredit(int Index)
{
    // The index after the last, 19, and any negative index fall back to 0, so the entries repeat.
    CreditIndex = Index > CreditCount - 1 || Index < 0 ? 0 : Index;
}

void CreditFade::Tick(std::array<std::uint32_t, 2>& colours)
{
    switch (FadePhase) {
    case FadingIn:
        for (std::uint32_t& colour : colours)
            colour = Increment(colour, FadeInStep);
        break;
    case Holding:
        // HoldTicks counts up from 0, so the hold lasts 27 ticks with the colours unchanged before
        // the fade-out begins.
        if (++HoldTicks > HoldLimit) {
            HoldTicks = 0;
            FadePhase = FadingOut;
        }
        break;
    default:
        for (std::uint32_t& colour : colours)
            colour = Increment(colour, FadeOutStep);
        break;
    }
}

const std::array<CreditFade::Entry, CreditFade::CreditCount>& CreditFade::CreditText()
{
    static const std::array<Entry, CreditCount> entries { {
        { "Sorlent\nmade by its volunteers", "" },
        { "Programming", "The editor team\nfor the engine, the windows and the tests" },
        { "Record formats", "The format writers\nwho charted every record and subrecord" },
        { "Testing", "Everyone who opened a plug-in\nand told us what broke" },
        { "Artwork", "Drawn by the team\nwith nothing but a painter and patience" },
        { "Thanks", "The modding community\nfor years of questions and answers" },
        { "", "A plug-in walks into a tavern.\nThe barkeep asks for its master file." },
        { "", "It says it has three." },
        { "", "The barkeep sighs and checks the load order." },
        { "", "Two of them are missing." },
        { "", "The third one is a saved game." },
        { "", "The plug-in orders a drink anyway." },
        { "", "The drink has no ID." },
        { "", "So the barkeep gives it a new one." },
        { "", "Now there are two drinks with the same ID." },
        { "", "The tavern is dirty." },
        { "", "Somebody cleans it with a text dump." },
        { "", "Everybody goes home happy." },
        { "", "Would you like to watch the credits again?" },
    } };
    return entries;
}

} // namespace sorlent
