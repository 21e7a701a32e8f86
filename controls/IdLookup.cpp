#include "controls/IdLookup.h"

#include "app/ApplicationState.h"
#include "config/LeadingNumber.h"
#include "config/TemplateVocabulary.h"
#include "engine/IdIndexReaders.h"
#include "engine/IndexFileNames.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "platform/WindowsPath.h"
#include "workspace/ShellWorkspace.h"

namespace sorlent {

namespace {

/// Rows of an open file between two progress reports.
constexpr std::int32_t RowsPerReport = 51;

constexpr std::string_view BuildingStep = "Building lookup category list entry ";
constexpr std::string_view PopulatingStep = "Populating Grid ";

/// IDs read from a file may end in the zero character that terminated them there; it is no part of the ID.
std::string_view WithoutTrailingZero(std::string_view id)
{
    if (!id.empty() && id.back() == '\0')
        id.remove_suffix(1);
    return id;
}

} // namespace

IdLookup::IdLookup(ApplicationState& state, ProgressCallback* frmMain, StatusTextCallback* statusText)
    : state_(state)
    , frmMain_(frmMain)
    , statusText_(statusText)
{ }

// ---- offered types --------------------------------------------------------------------------------------

void IdLookup::BuildLookupList()
{
    offeredTypes_.clear();
    selectedType_.clear();
    const auto file = state_.Files->Item(state_.DlgFileKey);

    if (state_.FormatTemplate->GroupExists(TemplateGroup::TextLookup)) {
        const tesRecord& record = file->RecordView(state_.DlgRecordKey);
        const auto subrecord = FindSubRecord(record, state_.DlgSubrecordKey);
        if (subrecord) {
            const auto rule = state_.FormatTemplate->FindVar(TemplateGroup::TextLookup,
                FieldEntryName(record.RecordType, subrecord->SubRecordType, state_.DlgPropertyKey));
            if (rule)
                offeredTypes_ = SplitAtCommas(rule->Value);
        }
    }
    if (offeredTypes_.empty())
        return;

    // The type of the hit is matched to the offered type it came from without regard to case, so the
    // chooser shows that type as the rule writes it.
    if (const auto hit = FindValueType(*file)) {
        for (const auto& type : offeredTypes_) {
            if (EqualsNoCase(type, *hit)) {
                selectedType_ = type;
                return;
            }
        }
    }
    selectedType_ = offeredTypes_.front();
}

std::optional<std::string> IdLookup::FindValueType(esfile& file) const
{
    for (const auto& type : offeredTypes_) {
        if (auto hit = TypeHolding(file, type))
            return hit;
    }
    const IdIndexReaders readers(state_.ProgramFolder / IndicesFolderName, frmMain_, statusText_);
    for (const auto& master : *file.esMasterFiles) {
        if (const auto open = OpenMaster(master->Key)) {
            for (const auto& type : offeredTypes_) {
                if (auto hit = TypeHolding(*open, type))
                    return hit;
            }
        } else if (readers.IndexFileExists(master->Key)) {
            for (const auto& type : offeredTypes_) {
                if (readers.IndexListContains(master->Key, type)
                    && readers.IndexCategoryContains(master->Key, type, state_.DlgValue))
                    return type;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> IdLookup::TypeHolding(esfile& file, std::string_view recordType) const
{
    const auto category = file.esRecArrayCatIndex->Item(recordType);
    if (!category || !category->esRecIDIndex->Exists(state_.DlgValue))
        return std::nullopt;
    return file.RecordView(category->esRecIDIndex->Item(state_.DlgValue)->IndexNumber).RecordType;
}

std::shared_ptr<esfile> IdLookup::OpenMaster(const std::string& name) const
{
    if (!IsSafeIndexName(name))
        return nullptr;
    const auto key = FindBelowNoCase(state_.DataFilesPath, { name }).string();
    return state_.Files->Exists(key) ? state_.Files->Item(key) : nullptr;
}

// ---- rows -----------------------------------------------------------------------------------------------

void IdLookup::PopulateLookupGrid(std::string_view recordType)
{
    rows_.clear();
    valueRow_.reset();
    const auto file = state_.Files->Item(state_.DlgFileKey);

    // Category keys are never empty, so an empty type (no rule) lists nothing; no index is read for it.
    if (!recordType.empty()) {
        AddFileCategoryRows(*file, recordType);
        const IdIndexReaders readers(state_.ProgramFolder / IndicesFolderName, frmMain_, statusText_);
        for (const auto& master : *file->esMasterFiles) {
            if (const auto open = OpenMaster(master->Key))
                AddFileCategoryRows(*open, recordType);
            else if (readers.IndexFileExists(master->Key))
                AddIndexCategoryRows(master->Key, recordType);
        }
    }
    if (frmMain_)
        frmMain_->DoneWaiting();

    const auto value = WithoutTrailingZero(state_.DlgValue);
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (EqualsNoCase(rows_[row].ID, value)) {
            valueRow_ = row;
            break;
        }
    }
}

void IdLookup::AddFileCategoryRows(esfile& file, std::string_view recordType)
{
    const auto category = file.esRecArrayCatIndex->Item(recordType);
    if (!category)
        return;
    // The progress reports let events run, so the category is walked by position and its count read
    // again at each step: a record removed meanwhile ends the walk instead of leaving a dangling iterator.
    const auto& entries = *category->esRecArrayCatEntries;
    const std::int32_t count = entries.Count();
    rows_.reserve(rows_.size() + static_cast<std::size_t>(count));
    std::int32_t sinceReport = 0;
    for (std::int32_t added = 1; added <= entries.Count(); ++added) {
        const auto& record = file.RecordView(entries.Item(std::int64_t { added })->IndexNumber);
        rows_.push_back({ std::string(WithoutTrailingZero(record.ID)), file.FileTitle });
        if (++sinceReport == RowsPerReport) {
            sinceReport = 0;
            if (frmMain_) {
                frmMain_->Waiting(RoundHalfEven(added * 100.0 / count),
                    std::string(BuildingStep) + std::to_string(added + 1) + " of "
                        + std::to_string(entries.Count()));
            }
        }
    }
}

void IdLookup::AddIndexCategoryRows(const std::string& indexName, std::string_view recordType)
{
    const IdIndexReaders readers(state_.ProgramFolder / IndicesFolderName, frmMain_, statusText_);
    auto& shared = *state_.SharedEntryList;
    (void)readers.LoadIndexCategory(indexName, recordType, shared);
    rows_.reserve(rows_.size() + static_cast<std::size_t>(shared.Count()));
    // By position, as above: the progress reports let events run, and other windows use the shared list.
    for (std::int32_t position = 1; position <= shared.Count(); ++position) {
        const auto entry = shared.Item(std::int64_t { position });
        rows_.push_back({ std::string(WithoutTrailingZero(entry->Key)), entry->FileKey });
        if (frmMain_)
            frmMain_->Waiting(-1, std::string(PopulatingStep) + entry->FileKey + " " + rows_.back().ID);
    }
}

} // namespace sorlent
