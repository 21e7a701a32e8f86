#pragma once

#include "app/EditorPage.h"
#include "shell/CreditFade.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QTimer;

namespace sorlent {

class FileButtonBar;
class frmMain;

/// The Credits page, shown on the main window's second page tab: a picture and the credit entries fading
/// in and out on black. While it is shown the main window's commands that only the editor window can
/// carry out are switched off; it shows no file and offers no editing command.
class frmComingSoon final : public QWidget, public EditorPage
{
    Q_OBJECT

public:
    /// The page on `parent`, fading through `fade`, which outlives the page (the program's one fade keeps
    /// the entry from one visit to the next).
    frmComingSoon(frmMain& main, CreditFade& fade, QWidget* parent);

    /// The fade the program's Credits page shows: one for the whole run.
    [[nodiscard]] static CreditFade& ProgramFade();

    [[nodiscard]] bool Busy() const override { return false; }
    /// The page cannot show a file: the main window treats the switch as failed.
    [[nodiscard]] bool Showfile() override { return false; }

    /// Switches off the main window's file and editing commands, hides the recent files and starts the
    /// entry the fade stands at from black. "E&xit" stays.
    void Form_Load();
    /// Stops the fade and enables the file buttons again; the editor window's load enables the rest.
    void Form_Unload();
    /// One tick of the 50 ms timer.
    void Timer1_Timer();

    [[nodiscard]] const CreditFade& Fade() const noexcept { return fade_; }

private:
    void ShowCreditTexts();
    void PaintLabels();

    frmMain& main_;
    CreditFade& fade_;
    QPointer<FileButtonBar> fileButtons_;
    std::array<QLabel*, 2> lblCredit_ {};
    std::array<std::uint32_t, 2> colours_ {};
    int shownIndex_ = -1;
    QTimer* Timer1_ = nullptr;
};

} // namespace sorlent
