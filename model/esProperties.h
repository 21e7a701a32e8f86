#pragma once

#include "model/KeyedCollection.h"
#include "model/esProperty.h"

namespace sorlent {

/// The typed fields of an unpacked subrecord, in layout order. Item gives no property for a missing key.
using esProperties = KeyedCollection<esProperty, OnDuplicate::Fail, OnMissing::ReturnNull>;

} // namespace sorlent
