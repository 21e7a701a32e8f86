#pragma once

#include "engine/AutoNew.h"
#include "engine/esIDs.h"
#include "engine/esRecArrayIndex.h"
#include "engine/esRecIDIndex.h"
#include "model/KeyedCollection.h"
#include "platform/ProgressCallback.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorlent {

/// The records of one category, in the order added: record key to array index. Add on a
/// held key raises the duplicate-key error; Item of a key not held raises the not-found error.
class esRecArrayCatEntries : public KeyedCollection<esRecArrayEntries>
{
public:
    /// Adds the record at `IndexNumber` under `Key`. Note the order: index first, then key.
    Pointer Add(std::int32_t IndexNumber, std::string_view Key);
};

/// One category of a file: its records, its ID index and the recipe of its IDs. The three
/// collections are created empty on their first read and the same objects are returned afterwards.
struct esRecArrayCatIndexEntries
{
    std::string Key; ///< the category key, the four-letter record type
    bool HexID = false; ///< numeric ID parts are written as 8 hexadecimal digits, joined without separator
    AutoNew<sorlent::esRecIDIndex> esRecIDIndex;
    AutoNew<sorlent::esIDs> esIDs;
    std::string SubDesc; ///< subrecord type of the description recipe
    std::string PropDesc; ///< property name of the description recipe
    std::string SubID; ///< read by the ID reader; no operation sets it
    AutoNew<sorlent::esRecArrayCatEntries> esRecArrayCatEntries;
};

/// The category index of one file: record type to category. Add on a held category and Item
/// of a category not held both return no entry and raise nothing; test with CatExists.
class esRecArrayCatIndex
    : public KeyedCollection<esRecArrayCatIndexEntries, OnDuplicate::ReturnNull, OnMissing::ReturnNull>
{
public:
    [[nodiscard]] bool CatExists(std::string_view Key) const { return Exists(Key); }

    /// Removes every category, from the last position to the first, reporting "Clearing Entry " and the
    /// position to `frmCallback` once every 21 removals; the count carries over between calls.
    void clear(ProgressCallback* frmCallback = nullptr);

private:
    std::int32_t removalCount_ = 0;
};

} // namespace sorlent
