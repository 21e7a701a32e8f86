#pragma once

#include "platform/ProgressCallback.h"
#include "platform/StatusTextCallback.h"

#include <filesystem>
#include <string_view>

namespace sorlent {

class esCheckedEntries;

/// Reads ID index files (".idx") by the name of the data file they describe, without loading that file:
/// the look-up dialog offers and checks the IDs of a master file this way, and the index manager tests
/// which files have an index.
///
/// An ID index is a sequence of index-file strings: the category count N, the N category keys, then per
/// category its key, its ID count M, the byte length B of its M ID strings, and the M IDs. Numbers are
/// decimal text. Keys and IDs compare without regard to case.
///
/// Each reader opens the file, reads it front to back, stops at the first hit and closes it again. A
/// missing file reads as an index without categories. A damaged file (a string or a block that runs past
/// the end, a negative length) ends the reading: the result is False, unless the value searched for was
/// already found. No reader shows a message.
class IdIndexReaders
{
public:
    /// `IndexFolder`: the program folder's "Indices" folder. `frmMain` receives the step reports of the
    /// two category readers and `StatusText` their closing status-bar call; either may be absent.
    explicit IdIndexReaders(std::filesystem::path IndexFolder, ProgressCallback* frmMain = nullptr,
        StatusTextCallback* StatusText = nullptr);

    /// True when an index of the data file `IndexName` exists. A name with a path separator, "." or ".."
    /// is refused (False).
    [[nodiscard]] bool IndexFileExists(std::string_view IndexName) const;

    /// True when the index's category list holds `Value`.
    [[nodiscard]] bool IndexListContains(std::string_view IndexName, std::string_view Value) const;

    /// True when the category `Category` of the index holds the ID `Value`. Reports "Checking Indices: ",
    /// the name, " ", the category key, "(", its ID count and " entries)" for every category block it
    /// reaches; skips the IDs of other categories with one read; then DoneWaiting and SetStatusText.
    [[nodiscard]] bool IndexCategoryContains(
        std::string_view IndexName, std::string_view Category, std::string_view Value) const;

    /// Empties `SharedEntryList` and fills it with the IDs of the category `Category`: one entry per ID,
    /// keyed by the ID, with Action -1 (EditNone), FileKey the index name and ID the ID; an ID the list
    /// holds already (in any case) is kept once. True when the category was found and read whole; False,
    /// with the list left empty, when it is absent or its IDs are damaged. Reports as IndexCategoryContains.
    [[nodiscard]] bool LoadIndexCategory(
        std::string_view IndexName, std::string_view Category, esCheckedEntries& SharedEntryList) const;

private:
    void ReportBlock(std::string_view IndexName, std::string_view Key, std::int32_t Count) const;
    void EndReports() const;

    std::filesystem::path indexFolder_;
    ProgressCallback* frmMain_;
    StatusTextCallback* statusText_;
};

} // namespace sorlent
