#pragma once

#include <QString>

class QWidget;

namespace tallisk {

/// The title of every message box of the setup program.
inline constexpr const char* SetupTitle = "Sorlent Editor Setup";

/// The boxes the setup window opens: real ones in the program, scripted ones in the tests.
class SetupDialogs
{
public:
    virtual ~SetupDialogs() = default;

    /// Shows `text` over `owner` with an OK button only and the title "Sorlent Editor Setup".
    virtual void ShowMessage(QWidget* owner, const QString& text) = 0;

    /// Lets the user pick a folder, starting at `start`. Returns the folder, or an empty text on Cancel.
    [[nodiscard]] virtual QString ChooseFolder(QWidget* owner, const QString& start) = 0;
};

/// The dialogs shown by Qt: a message box and the folder picker.
class QtSetupDialogs final : public SetupDialogs
{
public:
    void ShowMessage(QWidget* owner, const QString& text) override;
    [[nodiscard]] QString ChooseFolder(QWidget* owner, const QString& start) override;
};

} // namespace tallisk
