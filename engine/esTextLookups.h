#pragma once

#include "engine/AutoNew.h"
#include "engine/esLookupTypes.h"
#include "engine/estlRecordTypes.h"
#include "model/KeyedCollection.h"

#include <string>
#include <string_view>

namespace sorlent {

class Config;

/// One reference rule: a field, named record type "." subrecord type "." property, that holds
/// the ID of a record of one of the target types.
struct esTextLookup
{
    std::string Key; ///< the rule's name as the format template writes it
    /// The target record types; created empty on first read.
    AutoNew<sorlent::esLookupTypes> esLookupTypes;
    std::string PropertyType; ///< the property name, as written
    std::string SubrecordType; ///< upper case; may be longer than four letters ("NAME_NEXT")
    std::string RecordType; ///< upper case
};

/// The reference rules of the format template group "@TEXTLOOKUP": a list of every rule
/// (keyed by the rule's name, without regard to case) and the rule tree that answers, with two keyed
/// look-ups, whether a rule covers a record type and subrecord type and which property holds the ID.
/// Item of a rule not held raises the not-found error.
class esTextLookups : public KeyedCollection<esTextLookup>
{
public:
    /// The rule tree; created empty on first read, replaced by assignment.
    AutoNew<sorlent::estlRecordTypes> estlRecordTypes;

    /// Adds a rule under `Key` and enters it in the tree; returns it. A name already held raises the
    /// duplicate-key error and changes nothing.
    Pointer Add(std::string_view Key, std::string_view RecordType, std::string_view SubrecordType,
        std::string_view PropertyType);

    /// Removes every rule and empties the tree, so that removed rules no longer steer anything.
    void clear();

    /// Empties the list and loads the rules of `formatTemplate`'s group "@TEXTLOOKUP", in order. A
    /// variable whose name has fewer than three parts separated by "." is no rule and is skipped; parts
    /// after the third are ignored. Record and subrecord types are upper-cased; the property name and the
    /// rule's name stay as written. The value is split at "," into target types taken exactly as written
    /// (no trimming); an empty value gives no target type. A type listed twice in one rule, or a rule
    /// whose name the list holds already, is skipped and the loading goes on. No template loads no rule.
    void Load(const Config* formatTemplate);
};

} // namespace sorlent
