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

    /// Gives the form's buttons their work, with the 1-based position of the button's entry; until
    /// then every button is disabled. It takes effect with the next drawing.
    void SetButtonHandler(std::function<void(FormButton, std::int32_t)> handler);

    /// Gives the buttons beside the fields their work, as SetButtonHandler does for the form's buttons.
    void SetFieldButtonHandler(std::function<void(FieldButton, std::int32_t)> handler);

    [[nodiscard]] QScrollArea* ScrollArea() const noexcept { return scroll_; }

private:
    void RemoveRows();

    frmLowLevelEdit& window_;
    RecordFormController& form_;
    QPointer<QScrollArea> scroll_;
    QPointer<QWidget> rows_;
    QVBoxLayout* layout_ = nullptr;
    std::function<void(FormButton, std::int32_t)> clicked_;
    std::function<void(FieldButton, std::int32_t)> fieldClicked_;
};

} // namespace sorlent
