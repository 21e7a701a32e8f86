/*
 * Builds the tree's root category nodes from the fixed category table and the file's category
 * index, and provides the root-level ordering and the percentages for progress reports.
 * ReportTreeUnload relies on RoundedPercent for the percent it shows while a tree is emptied from
 * its last node to its first.
 */
#include "editor/tree/CategoryTreeBuild.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "editor/tree/RecordCategories.h"
#include "engine/esfile.h"

#include <cmath>

namespace sorlent {

namespace {

/// Symbols, then digits, then letters; bytes above 127 (letters of the code page) after the ASCII letters.
int CharacterClass(unsigned char c) noexcept
{
    // Class order, for example: '@' gives 0, '5' gives 1, 'q' gives 2, byte 0xE9 gives 3.
    if (c >= '0' && c <= '9')
        return 1;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return 2;
    return c >= 0x80 ? 3 : 0;
}

unsigned char Folded(unsigned char c) noexcept
{
    // Only ASCII letters are folded, so bytes above 127 compare by their raw value.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

/// The progress step of the tree's emptying: a report at the first removal, then at every 44th.
constexpr int UnloadReportCounterStart = 50;
// The counter starts above the interval, so the first removal reports and the counter resets to 0.
// The next report comes 44 increments later; a tree of 10 nodes reports once, at node 10 with 100.
constexpr int UnloadReportInterval = 43;

} // namespace

std::vector<CategoryNode> BuildCategoryNodes(
    const esfile& CurrentFile, const Config* FormatTemplate, bool ViewRecordTypes)
{
    const auto checked
        = [&CurrentFile](std::string_view key) { return CurrentFile.CheckedNodes->GetChecked(key); };

    std::vector<CategoryNode> nodes;
    nodes.reserve(RecordCategories.size());
    for (const RecordCategory& category : RecordCategories) {
        CategoryNode node;
        node.Key = std::string(category.Key);
        node.Text
            = ViewRecordTypes ? node.Key + " " + std::string(category.Text) : std::string(category.Text);
        node.Image = node.Key;
        node.Checked = checked(node.Key);
        nodes.push_back(std::move(node));
    }

    for (const auto& category : *CurrentFile.esRecArrayCatIndex) {
        const auto count = category->esRecArrayCatEntries->Count();
        // An empty category adds nothing: a fixed one stays grey, and an unknown type gets no
        // node.
        if (count < 1)
            continue;
        auto node = std::find_if(nodes.begin(), nodes.end(),
            [&category](const CategoryNode& each) { return each.Key == category->Key; });
        if (node == nodes.end()) {
            CategoryNode unknown;
            unknown.Key = category->Key;
            unknown.Text = std::string(UnknownTypePrefix) + category->Key;
            unknown.Image = std::string(UnknownImage);
            unknown.Checked = checked(unknown.Key);
            // The returned iterator stays valid even if the insert reallocated, so the count below
            // goes on the new node.
            node = nodes.insert(nodes.end(), std::move(unknown));
        }
        node->HasRecords = true;
        // For example, three records turn "Weapon" into "Weapon  (3)".
        node->Text += "  (" + std::to_string(count) + ")";
    }

    if (FormatTemplate) {
        // Hiding runs after counting and removes fixed and unknown nodes alike.
        std::erase_if(nodes, [FormatTemplate](const CategoryNode& node) {
            return FormatTemplate->InstrExists(node.Key, RecordTypeEntry::Hidden);
        });
    }
    return nodes;
}

bool TreeTextLess(std::string_view left, std::string_view right) noexcept
{
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto l = static_cast<unsigned char>(left[i]);
        const auto r = static_cast<unsigned char>(right[i]);
        const int lc = CharacterClass(l);
        const int rc = CharacterClass(r);
        // Class decides before case: '~' in "~File Header" is class 0 and sorts before the class-2
        // 'A' of "Armor".
        if (lc != rc)
            return lc < rc;
        if (Folded(l) != Folded(r))
            return Folded(l) < Folded(r);
    }
    // An equal prefix falls back to length, so "Ab" sorts before "abc", and neither "AB" nor "ab"
    // is less than the other.
    return left.size() < right.size();
}

std::int32_t RoundedPercent(std::int64_t part, std::int64_t whole) noexcept
{
    // For example, 1 of 8 is 12.5 and rounds to 12, while 3 of 8 is 37.5 and rounds to 38.
    if (whole <= 0)
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<std::int32_t>(
        std::nearbyint(static_cast<double>(part) / static_cast<double>(whole) * 100.0));
}

void ReportTreeUnload(std::int32_t nodeCount, ProgressCallback* frmWaiting)
{
    if (!frmWaiting)
        return;
    int counter = UnloadReportCounterStart;
    for (std::int32_t i = nodeCount; i >= 1; --i) {
        if (++counter > UnloadReportInterval) {
            frmWaiting->Waiting(RoundedPercent(i, nodeCount), "Unloading Tree Node " + std::to_string(i));
            counter = 0;
        }
    }
    frmWaiting->DoneWaiting();
}

} // namespace sorlent
