#pragma once

#include "support/DataFileBuilder.h"

namespace sorlent::test {

/// A shop: goods of two types and people who refer to them. NPCO holds a count before the item, so its
/// first property carries no rule; CNAM has two rule-carrying properties.
inline const char* const ShopTemplate = R"([NPC_]
PropID = NAME:ID
[NPC_.NAME]
@StartGroup = MAINRECORD
@Requirement = 2
ID = STRING,0
[NPC_.RNAM]
Race = STRING,0
[NPC_.NPCO]
Count = LONG,4
ItemID = STRING,32
[NPC_.CNAM]
Primary = STRING,32
Secondary = STRING,32
[MISC]
PropID = NAME:ID
[MISC.NAME]
@Requirement = 2
ID = STRING,0
[WEAP]
PropID = NAME:ID
[WEAP.NAME]
@Requirement = 2
ID = STRING,0
[@TEXTLOOKUP]
NPC_.RNAM.Race = RACE
NPC_.NPCO.ItemID = MISC,WEAP
NPC_.CNAM.Primary = MISC
NPC_.CNAM.Secondary = MISC
)";

/// 1 MISC twin, 2 WEAP twin, 3 WEAP blade, 4 MISC gold; 5 NPC_ fargoth: RNAM a race that only a master
/// holds, NPCO twin, NPCO blade, CNAM naming nothing first and gold second; 6 NPC_ vivec: NPCO twin.
inline DataFileBuilder Shop()
{
    DataFileBuilder builder;
    builder.Header();
    builder.Record("MISC").SubZ("NAME", "twin").Record("WEAP").SubZ("NAME", "twin");
    builder.Record("WEAP").SubZ("NAME", "blade").Record("MISC").SubZ("NAME", "gold");
    builder.Record("NPC_")
        .SubZ("NAME", "fargoth")
        .SubZ("RNAM", "Dark Elf")
        .Sub("NPCO", Fields().Long(1).Text("twin", 32))
        .Sub("NPCO", Fields().Long(1).Text("blade", 32))
        .Sub("CNAM", Fields().Text("nothing", 32).Text("gold", 32));
    builder.Record("NPC_").SubZ("NAME", "vivec").Sub("NPCO", Fields().Long(2).Text("twin", 32));
    return builder;
}

} // namespace sorlent::test
