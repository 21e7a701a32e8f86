#pragma once

#include "platform/ProgressCallback.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class Config;
class esfile;

/// One root node of the editor window's tree as the category build makes it.
struct CategoryNode
{
    std::string Key; ///< the record type
    std::string Text; ///< one-byte text as the tree shows it, the record count included
    std::string Image; ///< the picture key: the record type, or "Unknown"
    bool HasRecords = false; ///< shown black; grey while the file holds no record of the type
    bool Checked = false; ///< the file's marks hold the record type
};

/// The category nodes of `CurrentFile`: the fixed categories in table order (with "TYPE " before each text
/// when `ViewRecordTypes` is on), then one "@Unknown Type TYPE" node for each record type of the file's
/// category index that the table lacks, in index order; a category holding records is black and gets "  (n)"
/// behind its text; a category whose type has a group with the instruction "Hidden" in `FormatTemplate` is
/// left out, fixed or not. The list is not sorted: the tree sorts its root level (TreeTextLess).
[[nodiscard]] std::vector<CategoryNode> BuildCategoryNodes(
    const esfile& CurrentFile, const Config* FormatTemplate, bool ViewRecordTypes);

/// The order of the tree's root level: without regard to ASCII case, and symbols before digits before
/// letters, so "@Unknown Type X" and "~File Header" stand before the lettered categories.
[[nodiscard]] bool TreeTextLess(std::string_view left, std::string_view right) noexcept;

/// `part` of `whole` in percent, rounded to the nearest whole number with halves to even; 0 when `whole`
/// is not above 0.
[[nodiscard]] std::int32_t RoundedPercent(std::int64_t part, std::int64_t whole) noexcept;

/// The progress of emptying a tree of `nodeCount` nodes, which are removed from the last to the first:
/// "Unloading Tree Node " and the position at the first removal and at every 44th after it, the percent
/// falling as the tree empties; then DoneWaiting, also for an empty tree. No calls without a callback.
void ReportTreeUnload(std::int32_t nodeCount, ProgressCallback* frmWaiting);

} // namespace sorlent
