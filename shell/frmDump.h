#pragma once

#include "app/DialogRunGuard.h"
#include "app/RefreshTurn.h"
#include "platform/ProgressCallback.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sorlent {

class ApplicationState;
class ProgressStrip;
class TextLinesView;
class esfile;

/// "Dump to Text": the options of a text dump of the current file, the dump with progress and cancel,
/// then the written text. One dump per opening: the dump button goes once it was used.
class frmDump final : public QDialog, public ProgressCallback
{
    Q_OBJECT

public:
    /// What the dialog passes to the file's DumpAsText.
    struct DumpOptions
    {
        std::int32_t DumpDataAs = 0;
        bool FormatTab = false;
        bool DumpHeaders = false;
        bool DumpBytes = false;
        bool TrimData = false;
        bool operator==(const DumpOptions&) const = default;
    };

    /// The dialog for the state's current file, owned by `owner`.
    frmDump(ApplicationState& state, QWidget* owner);
    ~frmDump() override;

    /// The options as the controls stand; a tick counts whether its box is enabled or not.
    [[nodiscard]] DumpOptions ChosenOptions() const;

    /// " Dump to File": dumps the file with the chosen options and shows the written text.
    void cmdOK_Click();

    void Waiting(std::int32_t Progress, const std::string& Caption) override;
    void DoneWaiting() override;

    /// Closing cancels a running dump; while it runs the dialog only hides and closes once it returned.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    /// Makes the dialog and its frames wider by what the widest option caption lacks, so that no caption
    /// is cut at the frame's edge in a wider font; the buttons keep their place from the right edge.
    void WidenForCaptions(std::initializer_list<QWidget*> frames);
    void optDumpAs_Click(int Index);
    void chkByteValues_Click();

    ApplicationState& state_;
    std::shared_ptr<esfile> file_;
    DialogRunGuard guard_;
    /// The option frames, which the dumped text covers once it is shown.
    std::array<QGroupBox*, 3> frames_ {};
    std::array<QRadioButton*, 3> optDumpAs_ {};
    std::array<QRadioButton*, 2> OptFormat_ {};
    QCheckBox* chkHeader_ = nullptr;
    QCheckBox* chkByteValues_ = nullptr;
    QCheckBox* chkTrim_ = nullptr;
    QLabel* lblInfo_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    TextLinesView* txtText_ = nullptr;
    ProgressStrip* Progress1_ = nullptr;
    QLabel* statusText_ = nullptr;
    /// While a dump runs: when its reports next reach the bar and the status text. The dump reports every
    /// subrecord; painting each report made the dump take a minute instead of a second.
    std::optional<RefreshTurn> reportTurn_;
    /// The latest step text reported, shown at the next refresh.
    std::string caption_;
};

/// Shows the dump dialog for the state's current file modally over `owner` and returns when it has
/// closed. The dialog lives only for that call, so no earlier one can still be open.
void ShowDump(ApplicationState& state, QWidget* owner);

} // namespace sorlent
