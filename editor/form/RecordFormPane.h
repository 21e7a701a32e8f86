#pragma once

#include "editor/form/FormButtons.h"
#include "editor/form/RecordFormView.h"

#include <QPointer>
#include <QScrollArea>

#include <cstdint>
#include <functional>

class QVBoxLayout;
class QWidget;

namespace sorlent {

class RecordFormController;
class frmLowLevelEdit;

/// The record form's rows in the editor window's right pane `picEdit`: one row per form entry, top to
/// bottom, in a scroll area `picEditScroll` that fills the pane and shows a bar only while the form is
/// larger than the pane. The pane's background picture shows behind the rows.
class RecordFormPane final : public RecordFormView
{
public:
    RecordFormPane(frmLowLevelEdit& window, RecordFormController& form);
    ~RecordFormPane() override;
    RecordFormPane(const RecordFormPane&) = delete;
    RecordFormPane& operator=(const RecordFormPane&) = delete;

    /// Replaces the rows by those of the form's entries and shows the form from its top left. With
    /// `ShowProgress` each entry is reported to the main window, and the status text is set at the end.
    /// While it runs the form's FormDrawing is set and the pane is hidden, unless the form keeps it
    /// visible; a failure ends it with the rows made so far on a visible pane.
    void DrawForm(bool ShowProgress) override;
    /// Brings the scroll range up to date with the rows and the pane.
    void ResizeEditPane() override;
    /// Ends the edit of the field that has the focus, as leaving it would.
    void FinishEdit() override;
    /// Shows the value of the entry at a 1-based position again in its field's box.
    void ShowEntryData(std::int32_t Position) override;

    /// Scrolls the pane as little as it takes to show a control of a row whole; a control taller than
    /// the pane ends with its top at the pane's top.
    void ScrollIntoView(const QWidget* control);
    /// Scrolls the pane to show the band of 255 twips from `top` (pixels from the top of the rows).
    void ScrollToTop(int top);
    /// A byte grid's cursor moved to the row at `position` in the grid: the pane follows it, unless the
    /// window is busy or the form is being drawn.
    void GridRowChanged(const QWidget* grid, int position);

    /// Gives the form's buttons their work, with the 1-based position of the button's entry; until
    /// then every button is disabled. It takes effect with the next drawing.
    void SetButtonHandler(std::function<void(FormButton, std::int32_t)> handler);

    /// Gives the buttons beside the fields their work, as SetButtonHandler does for the form's buttons.
    void SetFieldButtonHandler(std::function<void(FieldButton, std::int32_t)> handler);

    /// The control of a name in the row of the entry at a 1-based position; none when the form has none.
    template <class Control = QWidget>
    [[nodiscard]] Control* RowControl(const char* name, std::int32_t position) const
    {
        if (!rows_)
            return nullptr;
        for (Control* control : rows_->findChildren<Control*>(QLatin1String(name)))
            if (control->property("Tag").toInt() == position)
                return control;
        return nullptr;
    }

    [[nodiscard]] QScrollArea* ScrollArea() const noexcept { return scroll_; }

private:
    void RemoveRows();
    /// Orders the keyboard's path through the drawn rows: the pane, every field, then every button.
    void ChainTabOrder();
    /// The focus came to `now`: a field that takes it is scrolled into view.
    void FocusMoved(QWidget* now);

    frmLowLevelEdit& window_;
    RecordFormController& form_;
    QPointer<QScrollArea> scroll_;
    QPointer<QWidget> rows_;
    QVBoxLayout* layout_ = nullptr;
    std::function<void(FormButton, std::int32_t)> clicked_;
    std::function<void(FieldButton, std::int32_t)> fieldClicked_;
};

} // namespace sorlent
