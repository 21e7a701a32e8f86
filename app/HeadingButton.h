#pragma once

#include <QPushButton>

namespace sorlent {

/// A button that serves as a window's heading line. Its caption, however long (a record ID may run to
/// hundreds of characters without a blank), never widens the window: the button asks for no width of its
/// own and shows as much of the caption as fits, cut with an ellipsis. The whole caption stays its text,
/// which screen readers read, and is its tip while it is cut. A heading is bold and takes no focus.
class HeadingButton final : public QPushButton
{
public:
    HeadingButton(const char* name, QWidget* parent);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    /// The caption as shown at the button's present width.
    [[nodiscard]] QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace sorlent
