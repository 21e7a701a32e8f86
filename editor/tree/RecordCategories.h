#pragma once

#include "app/PictureKeys.h"

#include <array>
#include <string_view>

namespace sorlent {

/// A fixed category of the editor window's tree: its record type (also the key of its picture) and the
/// text the tree shows for it.
struct RecordCategory
{
    std::string_view Key;
    std::string_view Text;
};

/// The categories the tree always lists, in the order they are added. The table is the program's own; the
/// format template neither adds to it nor changes it (it can only hide a category).
inline constexpr std::array<RecordCategory, 55> RecordCategories { {
    { "TES3", "~File Header" },
    { "GMST", "Game Settings" },
    { "GLOB", "Global Variables" },
    { "CLAS", "Character Classes" },
    { "FACT", "Factions" },
    { "RACE", "Races" },
    { "SOUN", "Sounds" },
    { "SKIL", "Skills" },
    { "MGEF", "Magic Effects" },
    { "SCPT", "Scripts" },
    { "REGN", "Regions" },
    { "BSGN", "Birth Signs" },
    { "LTEX", "Land Textures" },
    { "STAT", "Static Models" },
    { "DOOR", "Doors" },
    { "MISC", "Items Miscellaneous" },
    { "WEAP", "Weapons" },
    { "CONT", "Containers" },
    { "SPEL", "Spells" },
    { "CREA", "Creatures" },
    { "BODY", "Body Parts" },
    { "LIGH", "Lights" },
    { "ENCH", "Enchantments" },
    { "NPC_", "Non Player Characters" },
    { "ARMO", "Armour Types" },
    { "CLOT", "Clothing" },
    { "REPA", "Repair Equipment" },
    { "ACTI", "Activators" },
    { "APPA", "Alchemy Apparatus" },
    { "LOCK", "Lock Picking Items" },
    { "PROB", "Probe Items" },
    { "INGR", "Ingredients" },
    { "BOOK", "Books" },
    { "ALCH", "Alchemy" },
    { "LEVI", "Items Levelled" },
    { "LEVC", "Creatures Levelled" },
    { "CELL", "Cells" },
    { "LAND", "Landscape" },
    { "PGRD", "Path Grids" },
    { "SNDG", "Sound Generators" },
    { "DIAL", "Dialog" },
    { "INFO", "Dialog Responses/Info" },
    { "CNTC", "Containers Altered by Player" },
    { "CREC", "Creatures Altered/Killed by Player" },
    { "NPCC", "NPCs Altered/Killed by Player" },
    { "STLN", "Stolen Items" },
    { "QUES", "Quests" },
    { "FMAP", "Player Map" },
    { "SPLM", "Player Spell Data" },
    { "JOUR", "Player Journal" },
    { "REFR", "Player Reference Data" },
    { "GAME", "Player Location Data" },
    { "KLST", "Player Kill List" },
    { "PCDT", "Player Miscellaneous Data" },
    { "SSCR", "Scripts Startup" },
} };

/// The text that stands before a record type the table lacks.
inline constexpr std::string_view UnknownTypePrefix = "@Unknown Type ";

} // namespace sorlent
