#pragma once

#include "model/esTypes.h"

#include <QDialog>

#include <optional>

class QPushButton;
class QRadioButton;

namespace sorlent {

class ApplicationState;

/// The dialog "Paste - Merge marked clipboard records into selected record": which marked clipboard
/// records a merging paste puts into the selected record, those of its type (`Option1`, chosen when the
/// dialog opens) or all of them (`Option2`), with four paragraphs that explain the merge. It leaves its
/// answer in PasteMergeChoice: -1 when it opens, 0 or 1 after OK; Cancel, Escape and the close box leave -1.
class frmMergeOptions final : public QDialog
{
    Q_OBJECT

public:
    explicit frmMergeOptions(ApplicationState& state, QWidget* owner = nullptr);

    /// Leaves the chosen option in PasteMergeChoice and closes.
    void cmdOK_Click();

private:
    ApplicationState& state_;

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the merge dialog modally over `owner` and returns the records to merge, or nothing when the
/// dialog was left without OK. PasteMergeChoice holds the same answer afterwards (-1 for nothing).
[[nodiscard]] std::optional<PasteMergeTypes> ShowMergeOptions(ApplicationState& state, QWidget* owner);

} // namespace sorlent
