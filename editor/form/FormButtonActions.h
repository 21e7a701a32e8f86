#pragma once

#include "editor/form/FormButtons.h"
#include "editor/form/esLLFormEntry.h"

#include <cstdint>

namespace sorlent {

class RecordFormController;
class frmLowLevelEdit;

/// The work of the record form's command buttons. A click names its button and the 1-based position of
/// its row's entry; the entry's record and subrecord keys go to the editor window's commands, or the form
/// is built again for another page or view. The form's own steps (commit, build) run through the
/// window's record form, which the commands use too; `form` supplies the entries and the paging fields.
class FormButtonActions
{
public:
    FormButtonActions(frmLowLevelEdit& window, const RecordFormController& form);

    /// Carries out a click. While the reference browser holds the window's navigation, only the buttons
    /// that neither edit nor leave the form's record act. A position without an entry does nothing; a
    /// failure is shown and ends the click.
    void Click(FormButton button, std::int32_t position) const;

    /// Whether the button acts while the reference browser is open: unmarking, paging and sorting, which
    /// keep the records the browser looks at where they are.
    [[nodiscard]] static constexpr bool ActsWhileNavigationLocked(FormButton button) noexcept
    {
        return button == FormButton::MarkUndo || button == FormButton::Previous || button == FormButton::More
            || button == FormButton::RecSortSubRecs;
    }

private:
    void Act(FormButton button, const esLLFormEntry& entry) const;
    /// The form again from unit `offset`, in the view it shows: the child records of the same parent, or
    /// the selection, which is built only when the page differs.
    void Page(std::int32_t offset) const;
    /// Sorts the subrecords of the row's record; the form shows them in their new order.
    void SortSubrecords(const esLLFormEntry& entry) const;

    frmLowLevelEdit& window_;
    const RecordFormController& form_;
};

} // namespace sorlent
