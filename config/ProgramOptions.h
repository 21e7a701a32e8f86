#pragma once

#include <string>

namespace sorlent {

/// The program's option flags and the two settings the workspace holds, with the
/// start values they have before the settings are read: EnableSafeEdit True, every other flag False,
/// BackGroundImage empty. The settings code reads and writes them; the windows and the workspace consult
/// them.
struct ProgramOptions
{
    bool EnableDelete = false; ///< deleting is allowed
    bool EnableSafeEdit = true; ///< delete, cut and copy first run the dependency scan
    bool ConfirmDelete = false; ///< ask before deleting marked records
    bool ConfirmCut = false; ///< ask before cutting marked records
    bool HotTracking = false; ///< hot tracking in the record tree
    bool ReplaceClipboard = false; ///< copy and cut replace the clipboard file's contents
    bool ViewRecordTypes = false; ///< category names in the record tree show the record type
    std::string BackGroundImage; ///< picture file shown behind the record form

    /// The workspace's esFiles.LeaveRecordsUnpacked: records unpacked by an operation stay unpacked.
    bool LeaveRecordsUnpacked = false;
    /// The workspace's esFiles.SafeCutBehaviour: a cut proposes cutting the records that depend on it.
    bool SafeCutBehaviour = false;

    friend bool operator==(const ProgramOptions&, const ProgramOptions&) = default;
};

} // namespace sorlent
