#pragma once

#include <QWidget>

namespace sorlent {

class ApplicationState;

/// The developer's debug window "Debug Window": one text box `Text1` that holds what the user types. It
/// opens near the owner's lower right corner; closing it by its close box ends debug mode and destroys
/// it, while the debug button only hides it, keeping its text and place.
class frmDebug final : public QWidget
{
    Q_OBJECT

public:
    /// Loads the window, owned by `owner` and placed with its left edge 3200 twips left of the owner's
    /// right edge and its top edge 3200 twips above the owner's bottom edge.
    frmDebug(ApplicationState& state, QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ApplicationState& state_;
};

} // namespace sorlent
