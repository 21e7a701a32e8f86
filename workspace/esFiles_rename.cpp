// esFiles: the ID reference rename, which carries changed record IDs into the fields that refer to them.

#include "workspace/esFiles.h"

#include "engine/FieldCodec.h"
#include "engine/esRecArrayCatIndex.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "model/esError.h"
#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"

#include <exception>
#include <string>
#include <vector>

namespace sorlent {

namespace {

/// One listed record whose ID changed, read from the WorkFile.
struct Rename
{
    std::string OldID;
    std::string NewID;
    std::string RecordType;
};

/// The renames the list asks for, in list order. Each entry's RecordIndex is looked up by its key on
/// every run, since deletions and loads move records. An entry whose OldID is empty (it would match every
/// empty field) or equal to its ID renames nothing and is left out.
std::vector<Rename> ListedRenames(esCheckedEntries& IDList, esfile& workFile)
{
    std::vector<Rename> renames;
    for (const auto& entry : IDList) {
        if (entry->Key.empty())
            continue;
        entry->RecordIndex = workFile.GetRecordIndex(entry->Key);
        const auto& record = workFile.RecordView(entry->RecordIndex);
        if (record.OldID.empty() || record.OldID == record.ID)
            continue;
        renames.push_back({ record.OldID, record.ID, record.RecordType });
    }
    return renames;
}

/// Whether the rule may point at a record of one of the renamed records' types.
bool RuleIsRelevant(const esTextLookup& rule, const std::vector<Rename>& renames)
{
    if (!rule.esLookupTypes.IsHeld())
        return false;
    for (const auto& rename : renames)
        for (const auto& target : *rule.esLookupTypes)
            if (target->Key == rename.RecordType)
                return true;
    return false;
}

} // namespace

void esFiles::ChangeIDReferences(std::string_view FileKey, sorlent::esCheckedEntries& IDList,
    bool CheckAllFiles, esCallbackStringValue* cbsv)
{
    BusyScope busy(*this);
    try {
        BuildTextLookupList(nullptr);
        const std::string fileKey(FileKey);
        workFile_ = Item(fileKey);
        if (CheckAllFiles) {
            // Keys first: the yields inside the work may let other code open or close files.
            std::vector<std::string> keys;
            for (const auto& file : *this)
                keys.push_back(file->FileName);
            for (const auto& key : keys) {
                if (cancelRequested_)
                    break;
                if (Exists(key))
                    ChangeIDReferencesInFile(IDList, key, cbsv);
            }
        } else {
            ChangeIDReferencesInFile(IDList, fileKey, cbsv);
        }
        esTextLookups->clear();
    } catch (const std::exception& failure) {
        if (esTextLookups.IsHeld())
            esTextLookups->clear();
        if (!cancelRequested_) {
            const auto* error = dynamic_cast<const esError*>(&failure);
            const auto number = error ? static_cast<std::int32_t>(error->Number) : 0;
            ShowMessage(std::to_string(number) + ": " + failure.what());
        }
    }
    // The request, if any, is dropped: CancelProcess while Busy only forgets the window.
    CancelProcess(std::weak_ptr<ProgressCallback>());
    cancelRequested_ = false;
}

void esFiles::ChangeIDReferencesInFile(
    sorlent::esCheckedEntries& IDList, const std::string& FileKey, esCallbackStringValue* cbsv)
{
    const auto scanned = Item(FileKey);
    esfile& file = *scanned;
    // Another file than the WorkFile is named in the progress text.
    const bool otherFile = !file.FileName.empty() && file.FileName != workFile_->FileName;
    const std::string checking = otherFile ? "Checking: File " + file.FileName + " / " : "Checking: ";
    const auto renames = ListedRenames(IDList, *workFile_);
    if (renames.empty())
        return;

    for (const auto& rule : *esTextLookups) {
        if (cancelRequested_)
            break;
        if (!RuleIsRelevant(*rule, renames))
            continue;
        const auto category = file.esRecArrayCatIndex->Item(rule->RecordType);
        if (!category)
            continue;
        // The indices of the category's records, taken first: nothing here adds or removes records.
        std::vector<std::int32_t> indices;
        for (const auto& member : *category->esRecArrayCatEntries)
            indices.push_back(member->IndexNumber);

        for (const auto index : indices) {
            const bool recordWasPacked = file.RecordView(index).Packed;
            if (recordWasPacked)
                file.UnPackRecord(index, false);
            const auto record = file.Record(index);
            if (record.SubRecords) {
                for (const auto& subRecord : *record.SubRecords) {
                    if (subRecord->SubRecordType != rule->SubrecordType)
                        continue;
                    const bool subRecordWasPacked = subRecord->Packed();
                    if (subRecordWasPacked)
                        (void)file.UnpackSubRecord(index, subRecord->Key);

                    progAction_ = checking + "Record " + record.Key + " (" + record.ID + ")  / Subrecord "
                        + subRecord->Key;
                    YieldToEventLoop();

                    const auto property = subRecord->Properties()->Item(rule->PropertyType);
                    if (property) {
                        // Compared with the value before this run, so a field changed here is not
                        // renamed again by a later entry.
                        const auto before = ValueText(property->Data);
                        for (const auto& rename : renames) {
                            if (EqualsNoCase(before, rename.OldID)) {
                                property->Data = rename.NewID;
                                file.MarkChanged();
                                if (cbsv)
                                    cbsv->CallBack(record.RecordType + "/" + subRecord->SubRecordType + "/"
                                        + property->Description + "  " + record.ID);
                                break;
                            }
                        }
                    }
                    if (subRecordWasPacked)
                        file.PackSubRecord(index, subRecord->Key);
                    if (cancelRequested_)
                        break;
                }
            }
            if (recordWasPacked && !LeaveRecordsUnpacked())
                file.PackRecord(index, false);
            if (cancelRequested_)
                break;
        }
    }
}

} // namespace sorlent
