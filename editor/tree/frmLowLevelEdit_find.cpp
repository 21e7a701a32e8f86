// frmLowLevelEdit: Find Next. The window keeps the search's position and files from one press of the Find
// dialog to the next; TextScanner does one pass over one file.

#include "editor/tree/frmLowLevelEdit.h"

#include "app/ApplicationState.h"
#include "app/MainFormLockGuard.h"
#include "editor/tree/EditorHost.h"
#include "engine/esfile.h"
#include "platform/AtScopeEnd.h"
#include "workspace/ShellWorkspace.h"

namespace sorlent {

void frmLowLevelEdit::Find()
{
    FindPosition = {};
    FindCancelled = false;
    if (const auto shown = ShownFilePosition())
        FindFileIndex = FindStartFileIndex = *shown;
    LastFindType.clear();
    LastFindSubType.clear();
    LastFindText.clear();
    if (state_.ShowFind)
        state_.ShowFind(*this);
}

void frmLowLevelEdit::FindCallback(const std::string& RecordType, const std::string& SubRecordType,
    const std::string& Text, bool MatchCase, bool WholePhrase, bool bFindInFiles)
{
    // The lock is this call's own: a lock held further out stays held.
    const MainFormLockGuard lock(state_);
    const AtScopeEnd done([this] {
        if (ProgressCallback* progress = host_->Progress())
            progress->DoneWaiting();
    });
    LastFindType = RecordType;
    LastFindSubType = SubRecordType;
    LastFindText = Text;
    if ((RecordType.empty() && SubRecordType.empty() && Text.empty()) || !state_.Files)
        return;

    FindInFiles = bFindInFiles;
    // Without the option the shown file is searched, whichever file an earlier search ended in.
    if (!FindInFiles) {
        if (const auto shown = ShownFilePosition())
            FindFileIndex = FindStartFileIndex = *shown;
    }
    const SearchPosition start = FindPosition;

    // A record type alone opens its category; nothing is scanned and the position stays.
    if (!RecordType.empty() && SubRecordType.empty() && Text.empty()) {
        (void)navigation_->GotoRecord(
            RecordType, std::string(), std::string(), std::string(), true, false, false);
        return;
    }

    const SearchCriteria criteria { RecordType, SubRecordType, Text, MatchCase, WholePhrase };
    if (ScanForText(criteria, std::nullopt, FindFileIndex))
        return;
    if (FindInFiles) {
        // Each other open file from its start, in workspace order, and the starting file again last. The
        // pass ends after as many files as are open, also when files closed since the search began have
        // left the starting position stale or past the end.
        const std::int32_t files = state_.Files->Count();
        for (std::int32_t step = 0; step < files; ++step) {
            FindFileIndex = FindFileIndex >= files ? 1 : FindFileIndex + 1;
            FindPosition = {};
            if (ScanForText(criteria, std::nullopt, FindFileIndex) || FindFileIndex == FindStartFileIndex)
                break;
        }
    } else if (start != SearchPosition {}) {
        // Nothing after the position: the file from its start up to the position.
        FindPosition = {};
        (void)ScanForText(criteria, start, FindFileIndex);
    }
}

void frmLowLevelEdit::FindCallbackCancel()
{
    FindCancelled = true;
}

std::optional<std::int32_t> frmLowLevelEdit::ShownFilePosition() const
{
    if (!CurrentFile || !state_.Files)
        return std::nullopt;
    for (std::int32_t position = 1; position <= state_.Files->Count(); ++position) {
        if (state_.Files->Item(position)->FileName == CurrentFile->FileName)
            return position;
    }
    return std::nullopt;
}

bool frmLowLevelEdit::ScanForText(
    const SearchCriteria& criteria, std::optional<SearchPosition> end, std::int32_t fileIndex)
{
    // A file closed since the search began leaves no file at its position: nothing is found there.
    if (fileIndex < 1 || fileIndex > state_.Files->Count()) {
        FindPosition = {};
        return false;
    }
    const auto file = state_.Files->Item(fileIndex);
    TextScanner scanner(*file, state_.Files->LeaveRecordsUnpacked(), host_->Progress(), FindCancelled);
    const std::optional<SearchHit> hit = scanner.Scan(criteria, FindPosition, end);
    if (!hit || FindCancelled)
        return false;
    // Another file than the one shown is shown first, through its file button.
    (void)navigation_->GotoRecord(
        hit->RecordType, hit->RecordKey, file->FileName, hit->SubRecordKey, true, false, false);
    host_->SetStatusText();
    return true;
}

} // namespace sorlent
