#pragma once

#include "model/esTypes.h"

namespace sorlent {

/// The action a relatives scan proposes for every entry it finds, one per direction, worked out once
/// from the edit the user asked for:
///
/// | asked for   | ancestors | descendants                                  |
/// |-------------|-----------|----------------------------------------------|
/// | EditDelete  | EditNone  | EditDelete                                   |
/// | EditCut     | EditCopy  | EditCut with SafeCutBehaviour, else EditDelete |
/// | EditCopy    | EditCopy  | EditNone                                     |
/// | other       | EditNone  | EditNone                                     |
///
/// A copy needs what the selection refers to; a delete takes along what refers to the selection; a cut
/// does both. Without SafeCutBehaviour a cut deletes the dependants rather than moving them.
struct RelativeProposals
{
    EditAction Ancestors = EditNone;
    EditAction Descendants = EditNone;

    [[nodiscard]] static constexpr RelativeProposals For(EditAction Action, bool SafeCutBehaviour) noexcept
    {
        switch (Action) {
        case EditDelete:
            return { EditNone, EditDelete };
        case EditCut:
            return { EditCopy, SafeCutBehaviour ? EditCut : EditDelete };
        case EditCopy:
            return { EditCopy, EditNone };
        default:
            return { EditNone, EditNone };
        }
    }

    /// The proposal for a search direction: esrDescendent gives Descendants, any other Ancestors.
    [[nodiscard]] constexpr EditAction For(eesRelativeType direction) const noexcept
    {
        return direction == esrDescendent ? Descendants : Ancestors;
    }
};

} // namespace sorlent
