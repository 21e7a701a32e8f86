#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sorlent {

class ShellWorkspace;
class esfile;

/// Reads IDs and subrecord types of records of the open files for a listing, unpacking a packed record
/// when its subrecords are needed, and packs those records again when the listing is done. A listing that
/// fails leaves them unpacked: nothing is lost by that, and no half-read record is packed over.
class RecordUnpacker
{
public:
    explicit RecordUnpacker(ShellWorkspace& files);

    /// The ID of the record `recordKey` of the open file `fileKey`. A key that is not held raises esError.
    [[nodiscard]] std::string ID(std::string_view fileKey, std::string_view recordKey) const;
    /// The SubRecordType of the subrecord `subRecordKey` of that record, which is unpacked first when it is
    /// packed. A key that is not held raises esError.
    [[nodiscard]] std::string SubRecordType(
        std::string_view fileKey, std::string_view recordKey, std::string_view subRecordKey);
    /// Unpacks the record when it is packed, so that its subrecords can be read.
    void Unpack(std::string_view fileKey, std::string_view recordKey);

    /// Packs again every record that Unpack unpacked, and forgets them; the event loop runs meanwhile, as
    /// often as a busy window refreshes.
    void PackAll();

private:
    ShellWorkspace& files_;
    std::vector<std::pair<std::shared_ptr<esfile>, std::string>> unpacked_;
};

} // namespace sorlent
