#pragma once

#include "model/KeyedCollection.h"
#include "model/esSubRecord.h"

namespace sorlent {

/// The subrecords of an unpacked record, in record order.
class esSubRecords : public KeyedCollection<esSubRecord>
{
public:
    /// Appends an existing subrecord under its own Key; a held key raises the duplicate-key error.
    Pointer AddExisting(Pointer Subrecord);
};

} // namespace sorlent
