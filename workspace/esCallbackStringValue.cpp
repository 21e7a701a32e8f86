/*
 * Passes each text, as its own copy, to the StringValue handler when one is set.
 */
#include "workspace/esCallbackStringValue.h"

#include <utility>

namespace sorlent {

void esCallbackStringValue::CallBack(std::string str)
{
    if (StringValue)
        StringValue(str);
}

} // namespace sorlent
