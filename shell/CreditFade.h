#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sorlent {

/// The fade of the Credits page: each entry fades in from black, holds, fades out to black, and the next
/// entry follows, round and round. The entry and the hold count live as long as the program, so a later
/// visit of the page goes on with the entry that was showing when the page was left.
class CreditFade
{
public:
    static constexpr int CreditCount = 19;
    static constexpr int FadeInStep = 8;
    static constexpr int FadeOutStep = -15;
    /// The hold ends on the tick that takes HoldTicks above this.
    static constexpr int HoldLimit = 26;

    enum Phase
    {
        FadingIn = 0,
        Holding = 1,
        FadingOut = 2
    };

    /// The colour (&HBBGGRR) of a label at fade level 0 to 255: red is the level, green falls behind it
    /// (rounded half to even), blue is 90 below it; black at 0, RGB(255, 255, 165) at 255.
    [[nodiscard]] static std::uint32_t FadeColour(int level);

    /// One fade step of a label coloured `BGRcolor` by `incval`: only its red part counts. Passing 255
    /// ends the fade-in; passing 0 while fading out ends the entry and shows the next one.
    std::uint32_t Increment(std::uint32_t BGRcolor, int incval);

    /// Puts entry `Index` up (after the last entry comes entry 0); the labels are black then.
    void ShowCredit(int Index);

    /// One timer tick for the two labels' colours.
    void Tick(std::array<std::uint32_t, 2>& colours);

    /// A new visit of the page: the entry shown fades in again from black.
    void Restart() noexcept { FadePhase = FadingIn; }

    int CreditIndex = 0;
    int FadePhase = FadingIn;
    int HoldTicks = 0;

    /// The heading and the body of each entry; a line feed breaks a text into lines.
    struct Entry
    {
        std::string_view Heading;
        std::string_view Body;
    };
    [[nodiscard]] static const std::array<Entry, CreditCount>& CreditText();
};

} // namespace sorlent
