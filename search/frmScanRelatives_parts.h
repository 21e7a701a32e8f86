#pragma once

#include "search/RelativesRules.h"

#include <array>

// What the files of the relatives wizard share: the grids' columns and the order of the grids.
namespace sorlent::scan_relatives {

/// The columns of a grid. The Selected grid has no generation and no related entry.
constexpr int KeyColumn = 0;
constexpr int ActionColumn = 1;
constexpr int GenerationColumn = 2;
constexpr int RelatedColumn = 4;

int EntryColumn(RelativesGrid grid);

int Index(RelativesGrid grid);

constexpr std::array<RelativesGrid, RelativesGridCount> AllGrids
    = { RelativesGrid::Selected, RelativesGrid::Ancestors, RelativesGrid::Descendents };

} // namespace sorlent::scan_relatives
