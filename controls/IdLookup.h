#pragma once

#include "platform/ProgressCallback.h"
#include "platform/StatusTextCallback.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class ApplicationState;
class esfile;

/// One row of the look-up list: an ID and the title of the file it was found in.
struct LookupRow
{
    std::string ID;
    std::string File;
};

/// What the look-up dialog offers for a reference field, without a window. The field is named by the
/// state's DlgFileKey, DlgRecordKey, DlgSubrecordKey and DlgPropertyKey, its value by DlgValue.
///
/// The offered record types come from the field's "@TEXTLOOKUP" rule as written; the rows of a type are
/// the IDs of that type in the current file (category order), then in each master file in the order the
/// header lists them: an open master's records, or else the IDs of its ID index, or nothing. Rows are
/// neither sorted nor merged, so an ID held by two files is listed twice.
///
/// IDs compare without regard to ASCII case, as the game and the ID indices compare them: a value in
/// other letter case than the record's ID finds its type and its row.
class IdLookup
{
public:
    /// `frmMain` receives the progress of the fillings and `statusText` the index readers' closing call;
    /// either may be absent.
    IdLookup(ApplicationState& state, ProgressCallback* frmMain, StatusTextCallback* statusText);

    /// Reads the field's rule into OfferedTypes and finds the type that holds DlgValue: in the current
    /// file, then in each master (open, or by its ID index). SelectedType becomes the offered type of the
    /// hit, or the first offered type when there is none; empty when no type is offered.
    void BuildLookupList();
    [[nodiscard]] const std::vector<std::string>& OfferedTypes() const noexcept { return offeredTypes_; }
    [[nodiscard]] const std::string& SelectedType() const noexcept { return selectedType_; }

    /// Lists the rows of `recordType` and finds the first row whose ID is DlgValue (one trailing zero
    /// character dropped from both). Reports "Building lookup category list entry " every 51 rows of an
    /// open file and "Populating Grid " for every row of an ID index, then DoneWaiting.
    void PopulateLookupGrid(std::string_view recordType);
    [[nodiscard]] const std::vector<LookupRow>& Rows() const noexcept { return rows_; }
    /// The 0-based position of DlgValue's row; none when no row holds it.
    [[nodiscard]] std::optional<std::size_t> ValueRow() const noexcept { return valueRow_; }

private:
    /// The master file `name` when it is open under DataFilesPath joined with its name as spelled on disk;
    /// none when it is not open or the name could lead out of that folder.
    [[nodiscard]] std::shared_ptr<esfile> OpenMaster(const std::string& name) const;
    /// The record type of DlgValue's record in the category `recordType` of `file`; none when the category
    /// does not hold the value.
    [[nodiscard]] std::optional<std::string> TypeHolding(esfile& file, std::string_view recordType) const;
    [[nodiscard]] std::optional<std::string> FindValueType(esfile& file) const;
    void AddFileCategoryRows(esfile& file, std::string_view recordType);
    void AddIndexCategoryRows(const std::string& indexName, std::string_view recordType);

    ApplicationState& state_;
    ProgressCallback* frmMain_;
    StatusTextCallback* statusText_;
    std::vector<std::string> offeredTypes_;
    std::string selectedType_;
    std::vector<LookupRow> rows_;
    std::optional<std::size_t> valueRow_;
};

} // namespace sorlent
