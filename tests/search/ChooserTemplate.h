#pragma once

namespace sorlent::test {

/// Two record types, one of them with a variant group name, a type that follows a parent and a special
/// group: the type choosers list NPC_ and CREA, and NAME once.
inline const char* const ChooserTemplate = R"([NPC_]
[NPC_.NAME]
ID = STRING,0
[NPC_.NPDT_12]
Level = SHORT,2
[CREA]
[CREA.NAME]
ID = STRING,0
[INFO]
@FollowsParent = DIAL,Topic
[INFO.NAME]
Text = STRING,0
[@TEXTLOOKUP]
NPC_.NAME.ID = CREA
)";

} // namespace sorlent::test
