#pragma once

#include "engine/esMasterFiles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sorlent {

class ShellWorkspace;
class esfile;

/// The support files manager's working copies of the master lists: one per file open when it was made,
/// bound to the file's workspace key, so that files with the same title keep lists of their own. Names
/// compare without regard to case, as the lists do. Every edit acts on the copies; WriteBack carries the
/// edited ones into the file headers.
class SupportMasterLists
{
public:
    /// Reads the master list of every open file again from its header (UpdateMasterFiles) and copies it,
    /// in workspace order.
    explicit SupportMasterLists(ShellWorkspace& files);

    /// The copy of the file under `FileKey`; none for a file that was not open when the copies were made.
    [[nodiscard]] const esMasterFiles* ListOf(std::string_view FileKey) const;
    /// Whether the file's copy names the master `Name`.
    [[nodiscard]] bool Names(std::string_view FileKey, std::string_view Name) const;
    /// Adds the master `Name` of `Size` bytes to the file's copy unless the copy names it already: a master
    /// the file's header named goes back to its place among the header's masters, any other is appended.
    void AddMaster(std::string_view FileKey, std::string_view Name, std::int32_t Size);
    /// Removes the master `Name` from the file's copy when the copy names it.
    void RemoveMaster(std::string_view FileKey, std::string_view Name);
    /// Every master of every copy, in workspace order and list order, each name once (the first spelling
    /// met): a master that several files name is loaded, or reported missing, once.
    [[nodiscard]] std::vector<std::string> AllMasters() const;
    /// Whether some copy no longer equals the list it was made from (names with their case, sizes, order).
    [[nodiscard]] bool AnyEdited() const;

    /// Writes every copy that no longer equals the list it was made from into the header of its file, if
    /// that file is still open (WriteMasterFiles). Headers whose list was not edited stay untouched.
    void WriteBack(ShellWorkspace& files) const;

private:
    using Entries = std::vector<std::pair<std::string, std::int32_t>>;
    struct Copy
    {
        std::string FileKey;
        Entries Original;
        std::shared_ptr<esMasterFiles> Masters;
        [[nodiscard]] bool Edited() const;
    };

    [[nodiscard]] const Copy* Find(std::string_view FileKey) const;
    static Entries EntriesOf(const esMasterFiles& list);

    std::vector<Copy> copies_;
};

/// Makes the "MAST"/"DATA" pairs of the file's header say `Masters`: one pair per entry, in list order,
/// the name in "MAST" and the size in "DATA". The new pairs stand where the first old pair stood (right
/// after "HEDR" when there was none) and every other subrecord keeps its place. A file without a header
/// gets one first (with its required subrecords). A header that was packed is packed again unless
/// `LeaveRecordsUnpacked`; then the file's own list is read again (UpdateMasterFiles). Changed is left to
/// the caller.
void WriteMasterFiles(esfile& file, const esMasterFiles& Masters, bool LeaveRecordsUnpacked);

} // namespace sorlent
