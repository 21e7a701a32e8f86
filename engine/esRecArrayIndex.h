#pragma once

#include "model/KeyedCollection.h"
#include "platform/ProgressCallback.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorlent {

/// One entry of a record-key index or of a category's member list.
struct esRecArrayEntries
{
    std::string Key; ///< the record key
    std::int32_t IndexNumber = 0; ///< the record's position in the file's record array
};

/// The record-key index of one file: record key to array index. Add on a held key raises
/// the duplicate-key error; Item of a key not held raises the not-found error.
class esRecArrayIndex : public KeyedCollection<esRecArrayEntries>
{
public:
    /// Adds `Key` with `IndexNumber` (key first, then index) and returns the new entry.
    Pointer Add(std::string_view Key, std::int32_t IndexNumber);

    /// Removes every entry, from the last position to the first, reporting "Clearing Entry " and the
    /// position to `frmCallback` once every 21 removals. The count of removals carries over between
    /// calls. Nothing here yields to the event loop on its own: only the callback's Waiting may.
    void clear(ProgressCallback* frmCallback = nullptr);

private:
    std::int32_t removalCount_ = 0;
};

namespace detail {

/// The clearing of the record-key and category indices: removes the elements from the last
/// position to the first; before each removal `removalCount` grows by 1, and when it exceeds 20 the
/// callback (when given) is told the position being removed and the count starts again from 0.
template <class Collection>
void ClearReportingEvery21(Collection& collection, std::int32_t& removalCount, ProgressCallback* frmCallback)
{
    // The callback may run other code; take the last position afresh for every removal.
    while (collection.Count() > 0) {
        const std::int64_t position = collection.Count();
        if (++removalCount > 20) {
            if (frmCallback)
                frmCallback->Waiting(-1, "Clearing Entry " + std::to_string(position));
            removalCount = 0;
        }
        if (collection.Exists(position))
            collection.Remove(position);
    }
}

} // namespace detail

} // namespace sorlent
