/*
 * Hands an existing subrecord straight to the collection's Insert.
 */
#include "model/esSubRecords.h"

namespace sorlent {

esSubRecords::Pointer esSubRecords::AddExisting(Pointer Subrecord)
{
    return Insert(std::move(Subrecord));
}

} // namespace sorlent
