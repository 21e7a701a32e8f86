#include "editor/form/RecordFormController.h"

#include "app/ApplicationState.h"
#include "app/MainFormLockGuard.h"
#include "config/TemplateVocabulary.h"
#include "editor/form/FormBuilder.h"
#include "editor/tree/NodeAppearance.h"
#include "engine/esTextLookups.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "platform/MessageBoxService.h"
#include "platform/ScopedFlag.h"
#include "platform/WindowsPath.h"
#include "workspace/ShellWorkspace.h"

#include <algorithm>
#include <set>
#include <utility>

namespace sorlent {

RecordFormController::RecordFormController(ApplicationState& state, RecordFormContext context)
    : state_(state)
    , context_(std::move(context))
    , view_(std::make_unique<RecordFormView>())
{ }

RecordFormController::~RecordFormController() = default;

void RecordFormController::SetView(std::unique_ptr<RecordFormView> view)
{
    view_ = view ? std::move(view) : std::make_unique<RecordFormView>();
}

void RecordFormController::SetBackColours()
{
    BackColours = { 0xBF9060u, 0xFFD4BAu, 0xFFFFFFu };
}

void RecordFormController::ResizeEditPane()
{
    view_->ResizeEditPane();
}

void RecordFormController::DropFormEntries()
{
    FormEntries.clear();
}

std::shared_ptr<esfile> RecordFormController::ShownFile() const
{
    return context_.ShownFile ? *context_.ShownFile : nullptr;
}

RecordTreeModel::Node* RecordFormController::GetNodeByKey(std::string_view Key) const
{
    return context_.Tree ? context_.Tree->Find(Key) : nullptr;
}

void RecordFormController::SetNodeText(
    std::string_view RecordKey, std::string_view RecordType, std::string_view ID) const
{
    if (auto* node = GetNodeByKey(RecordKey))
        context_.Tree->SetText(node, RecordNodeText(RecordType, ID));
}

bool RecordFormController::UseProperty(
    esfile& file, esLLFormEntry& entry, const std::function<void(esProperty&)>& use)
{
    auto subRecord = FindSubRecord(file.Record(entry.RecordKey), entry.SubRecordKey);
    if (!subRecord)
        return false;
    entry.SubRecPacked = subRecord->Packed();
    if (entry.SubRecPacked) {
        if (!file.UnpackSubRecord(entry.RecordKey, entry.SubRecordKey))
            return false;
        subRecord = FindSubRecord(file.Record(entry.RecordKey), entry.SubRecordKey);
    }
    auto property = subRecord->Properties()->Item(entry.PropertyName);
    if (property)
        use(*property);
    if (entry.SubRecPacked)
        file.PackSubRecord(entry.RecordKey, entry.SubRecordKey);
    return property != nullptr;
}

bool RecordFormController::WriteProperty(esfile& file, esLLFormEntry& entry, const PropertyValue& value)
{
    return UseProperty(file, entry, [&value](esProperty& property) { property.Data = value; });
}

void RecordFormController::RestoreIdentity(esfile& file, const std::string& RecordKey)
{
    for (std::int32_t position = 1; position <= FormEntries.Count(); ++position) {
        auto& entry = *FormEntries.Item(position);
        if (!entry.IDEntry || entry.RecordKey != RecordKey)
            continue;
        (void)WriteProperty(file, entry, entry.OldData);
        // The field goes back with its property: a field showing an ID the record does not hold would
        // never be written again.
        entry.Data = entry.OldData;
        entry.Changed = false;
        view_->ShowEntryData(position);
    }
}

void RecordFormController::CommitFormEntries()
{
    view_->FinishEdit();
    state_.SharedEntryList->clear();
    if (!FormChanged)
        return;
    const auto file = ShownFile();
    if (!file) {
        FormChanged = false;
        fileChangedBeforeEdits_.reset();
        return;
    }

    // Records this commit unpacked are packed again on every way out, unless the option keeps them
    // unpacked.
    std::vector<std::string> unpackedRecords;
    bool packed = false;
    const auto packAgain = [&] {
        if (std::exchange(packed, true) || state_.Options.LeaveRecordsUnpacked)
            return;
        for (const auto& key : unpackedRecords)
            if (file->esRecArrayIndex->Exists(key))
                file->PackRecord(key, false);
    };
    const AtScopeEnd packOnError([&] {
        try {
            packAgain();
        } catch (...) {
            // A scope guard's action, run also while unwinding: nothing may escape it.
            // Already leaving with an error; a record left unpacked loses nothing.
        }
    });
    const auto unpackRecord = [&](esLLFormEntry& entry) {
        entry.RecPacked = file->RecordView(entry.RecordKey).Packed;
        if (entry.RecPacked) {
            file->UnPackRecord(entry.RecordKey, false);
            unpackedRecords.push_back(entry.RecordKey);
        }
    };
    const auto recordExists = [&](const std::string& key) { return file->esRecArrayIndex->Exists(key); };

    // Data pass: only edited fields are written, so an unedited field keeps its bytes.
    bool wroteReference = false;
    std::vector<esLLFormEntry*> written;
    for (const auto& entry : FormEntries) {
        if (!entry->IsData || !entry->Changed || entry->SubRecordKey.empty() || entry->PropertyName.empty()
            || !recordExists(entry->RecordKey))
            continue;
        unpackRecord(*entry);
        if (!WriteProperty(*file, *entry, entry->Data))
            continue;
        written.push_back(entry.get());
        file->MarkChanged();
        wroteReference = wroteReference || entry->FormEntryType == FormEntryKind::ReferenceRow;
    }

    // Identity pass: a changed identity property renames its record, unless another record of the
    // category holds the new ID already.
    std::set<std::string> refused;
    bool keptIDChange = false;
    for (const auto& entry : FormEntries) {
        if (!entry->IDEntry || !entry->Changed || !recordExists(entry->RecordKey))
            continue;
        const auto category = file->esRecArrayCatIndex->Item(entry->RecordType);
        if (!category)
            continue;
        const auto& parts = *category->esIDs;
        const bool isIDPart = std::any_of(parts.begin(), parts.end(), [&](const auto& part) {
            return EqualsNoCase(part->SubID, entry->SubrecordType)
                && EqualsNoCase(part->PropID, entry->PropertyName);
        });
        if (!isIDPart)
            continue;
        if (!refused.contains(entry->RecordKey) && !state_.SharedEntryList->Exists(entry->RecordKey))
            state_.SharedEntryList->Add(entry->RecordKey, -1);

        const auto change = file->ChangeRecordID(entry->RecordKey);
        const auto record = file->Record(entry->RecordKey);
        SetNodeText(entry->RecordKey, entry->RecordType, record.ID);
        if (change == esfile::IDChange::Emptied) {
            // A record that had an ID keeps one: references to the old ID would otherwise be rewritten
            // into empty texts.
            ShowMessage("Warning! The ID Index could not be updated because the new ID is empty. The record "
                        "keeps the ID '"
                + std::string(record.OldID.view()) + "'.");
        } else if (change == esfile::IDChange::Moved) {
            keptIDChange = true;
            continue;
        } else if (change == esfile::IDChange::AlreadyHeld) {
            continue;
        } else {
            ShowMessage("Warning! The ID Index could not be updated because the ID '" + record.ID
                + "' is already in use by another record.");
        }
        SetNodeText(entry->RecordKey, entry->RecordType, record.OldID.view());
        if (state_.SharedEntryList->Exists(entry->RecordKey))
            state_.SharedEntryList->Remove(entry->RecordKey);
        refused.insert(entry->RecordKey);
        RestoreIdentity(*file, entry->RecordKey);
        (void)file->GetID(entry->RecordKey);
    }
    keptIDChange = keptIDChange || state_.SharedEntryList->Count() > 0;

    if (state_.SharedEntryList->Count() > 0 && ReferencedTypeChanged() && state_.ShowScanReferences)
        state_.ShowScanReferences();
    if (keptIDChange || wroteReference)
        (void)file->BuildReferenceIndex(context_.Progress ? context_.Progress() : nullptr);

    packAgain();
    // Edits that came to nothing (a refused ID is put back) leave the file as it was before them.
    const bool keptEdit = std::any_of(written.begin(), written.end(),
        [&](const esLLFormEntry* entry) { return !entry->IDEntry || !refused.contains(entry->RecordKey); });
    if (!keptEdit && fileChangedBeforeEdits_)
        file->RestoreChanged(*fileChangedBeforeEdits_);
    fileChangedBeforeEdits_.reset();
    for (auto* entry : written)
        entry->Changed = false;
    FormChanged = false;
}

bool RecordFormController::ReferencedTypeChanged() const
{
    esTextLookups rules;
    rules.Load(state_.FormatTemplate.get());
    bool referenced = false;
    for (const auto& listed : *state_.SharedEntryList) {
        const auto recordType = std::string_view(listed->Key).substr(0, 4);
        for (const auto& rule : rules)
            referenced = referenced || rule->esLookupTypes->Exists(recordType);
    }
    return referenced;
}

void RecordFormController::ClearForm(bool Commit)
{
    if (ClearingForm)
        return;
    const ScopedFlag clearing(ClearingForm);
    if (Commit)
        CommitFormEntries();
    FormEntries.clear();
    FormFull = false;
    // A form built later finds the masters in the data folder as it then is.
    masterKeys_.clear();
    view_->DrawForm(true);
}

// ---- the fields' edits ---------------------------------------------------------------------------------

esLLFormEntry* RecordFormController::EntryToStore(std::int32_t EntryNumber)
{
    if (ClearingForm || formBuilding_ || FormDrawing || EntryNumber < 1 || EntryNumber > FormEntries.Count())
        return nullptr;
    return FormEntries.Item(EntryNumber).get();
}

void RecordFormController::MarkEdited(esLLFormEntry& entry)
{
    // The file is marked too: closing it then asks to save, and the commit writes every marked entry.
    entry.Changed = true;
    FormChanged = true;
    if (const auto file = ShownFile()) {
        if (!fileChangedBeforeEdits_)
            fileChangedBeforeEdits_ = file->Changed();
        file->MarkChanged();
    }
}

void RecordFormController::MarkFileChanged()
{
    if (const auto file = ShownFile())
        file->MarkChanged();
    // The change stays whatever becomes of the fields' edits.
    if (fileChangedBeforeEdits_)
        fileChangedBeforeEdits_ = true;
}

void RecordFormController::SetEntryData(std::int32_t EntryNumber, PropertyValue Value)
{
    if (auto* entry = EntryToStore(EntryNumber)) {
        entry->Data = std::move(Value);
        MarkEdited(*entry);
    }
}

void RecordFormController::SetEntryByte(std::int32_t EntryNumber, std::int32_t Offset, std::uint8_t Value)
{
    if (auto* entry = EntryToStore(EntryNumber)) {
        entry->SetByte(Offset, Value);
        MarkEdited(*entry);
    }
}

void RecordFormController::UndoEntryBytes(std::int32_t EntryNumber)
{
    auto* entry = EntryToStore(EntryNumber);
    if (!entry)
        return;
    // The property still holds the last committed value; a property gone since keeps the build's.
    PropertyValue present = entry->OldData;
    if (const auto file = ShownFile())
        (void)UseProperty(*file, *entry, [&present](esProperty& property) { present = property.Data; });
    entry->Data = std::move(present);
    MarkEdited(*entry);
}

bool RecordFormController::FollowsParent(std::string_view RecordType) const
{
    return state_.FormatTemplate
        && state_.FormatTemplate->InstrExists(RecordType, RecordTypeEntry::FollowsParent);
}

// ---- building ------------------------------------------------------------------------------------------

void RecordFormController::BuildForm(
    std::int32_t Offset, bool ForceBuild, bool ChildMode, const std::string& ParentKey)
{
    // A window event that ran during a build (a click while a unit yielded) must not start another.
    if (formBuilding_)
        return;
    // Released in reverse order on every way out: the busy flag, the main window's lock, then the pane,
    // the edit commands and the focus.
    const AtScopeEnd ended([this] {
        try {
            ResizeEditPane();
            if (context_.BuildEnded)
                context_.BuildEnded();
        } catch (...) {
            // A scope guard's action, run also while unwinding: nothing may escape it.
            // The window is usable again whatever its last touches met.
        }
    });
    const MainFormLockGuard lock(state_);
    ShowChildren = ChildMode;
    ParentRecordKey = ParentKey;
    const ScopedFlag building(formBuilding_);
    try {
        if (context_.BuildSuppressed && context_.BuildSuppressed())
            return;
        const auto file = ShownFile();
        if (!file || FormIsCurrent(*file, Offset, ForceBuild))
            return;
        Build(*file, Offset);
    } catch (const esError&) {
        // The build ends where it failed; the form drawn empty by the clearing stays. Any other failure
        // is a fault for the window's guard to report.
    }
}

bool RecordFormController::FormIsCurrent(const esfile& file, std::int32_t Offset, bool ForceBuild) const
{
    const TreeNodeRef& shown = FormNode();
    if (!shown.Set || file.Marked() != file.LastMarked() || LastBuildOffset != Offset
        || FormEntries.Count() < 1 || ForceBuild)
        return false;
    const RecordTreeModel::Node* selected = context_.SelectedNode ? context_.SelectedNode() : nullptr;
    // With nothing selected there is nothing new to show: the last form stays.
    if (!selected)
        return true;
    // Subrecord nodes of different records share keys ("NAME"): the node must be the very one shown, which
    // a tree rebuilt since then no longer holds.
    const bool sameNode = selected->Data.Key == shown.Key && shown.Index.isValid() && context_.Tree
        && shown.Index == context_.Tree->IndexOf(selected);
    return sameNode && !file.ShowMarked();
}

void RecordFormController::Build(esfile& file, std::int32_t Offset)
{
    file.RememberMarked();
    LastBuildOffset = Offset;
    ClearForm(true);
    FormBuilder builder(file, state_.FormatTemplate.get(), FormEntries, FormFull,
        context_.Progress ? context_.Progress() : nullptr);
    if (file.Marked())
        builder.AddMarkedActions();

    if (file.ShowMarked() && !ShowChildren) {
        if (file.CheckedNodes->Count() >= 1) {
            builder.MarkedPage(Offset);
            LastShownOffset = builder.LastShownOffset();
            view_->DrawForm(true);
            return;
        }
        // A marked view without marks shows the selection instead.
        file.SetShowMarked(false);
    }
    if (ShowChildren) {
        builder.ChildRecordsPage(ParentRecordKey, Offset);
        LastShownOffset = builder.LastShownOffset();
        view_->DrawForm(true);
        return;
    }

    RecordTreeModel::Node* selected = context_.SelectedNode ? context_.SelectedNode() : nullptr;
    TreeNodeRef& shown = FormNode();
    shown.Clear();
    if (selected && context_.Tree)
        shown = { QPersistentModelIndex(context_.Tree->IndexOf(selected)), selected->Data.Key, true };
    const auto level = selected && context_.Tree ? context_.Tree->LevelOf(*selected)
                                                 : RecordTreeModel::NodeLevel::Category;
    switch (level) {
    case RecordTreeModel::NodeLevel::Category:
        view_->DrawForm(false);
        break;
    case RecordTreeModel::NodeLevel::Record:
        builder.SelectedRecordPage(selected->Data.Key, Offset);
        LastShownOffset = builder.LastShownOffset();
        view_->DrawForm(true);
        break;
    case RecordTreeModel::NodeLevel::Subrecord:
        builder.SelectedSubrecordForm(selected->Parent->Data.Key, selected->Data.Key);
        view_->DrawForm(false);
        break;
    }
}

void RecordFormController::GetTextLookupTypes(
    std::string_view RecordType, std::string_view SubrecordType, std::string_view PropertyName)
{
    LookupTypeCount = 0;
    LookupTypes.assign(1, std::string());
    const auto& formatTemplate = state_.FormatTemplate;
    if (!formatTemplate || !formatTemplate->GroupExists("@TEXTLOOKUP"))
        return;
    std::string key;
    key.append(RecordType).append(".").append(SubrecordType).append(".").append(PropertyName);
    const auto variable = formatTemplate->FindVar("@TEXTLOOKUP", key);
    if (!variable || variable->Value.empty())
        return;
    LookupTypes = SplitAtCommas(variable->Value);
    LookupTypeCount = static_cast<std::int32_t>(LookupTypes.size());
}

std::optional<RecordFormController::LookupTarget> RecordFormController::IdInFile(
    const esfile& file, std::string_view ID) const
{
    for (std::int32_t n = 0; n < LookupTypeCount; ++n) {
        const auto& type = LookupTypes[static_cast<std::size_t>(n)];
        if (!file.esRecArrayCatIndex->CatExists(type))
            continue;
        const auto& index = *file.esRecArrayCatIndex->Item(type)->esRecIDIndex;
        if (!index.Exists(ID))
            continue;
        const auto& record = file.RecordView(index.Item(ID)->IndexNumber);
        return LookupTarget { .FileKey = {}, .RecordType = record.RecordType, .RecordKey = record.Key };
    }
    return std::nullopt;
}

std::optional<RecordFormController::LookupTarget> RecordFormController::TextLookupTarget(
    std::string_view RecordType, std::string_view SubrecordType, std::string_view PropertyName,
    std::string_view ID)
{
    GetTextLookupTypes(RecordType, SubrecordType, PropertyName);
    const auto file = ShownFile();
    if (!file || LookupTypeCount == 0)
        return std::nullopt;
    if (auto target = IdInFile(*file, ID))
        return target;
    if (!state_.Files)
        return std::nullopt;
    // A master counts only when it is open under the key the workspace gives a file of the game's data
    // folder: that folder joined with the name as spelled on disk.
    for (const auto& master : *file->esMasterFiles) {
        const auto& key = MasterKey(master->Key);
        if (!state_.Files->Exists(key))
            continue;
        const auto holder = state_.Files->Item(key);
        if (auto target = IdInFile(*holder, ID)) {
            target->FileKey = holder->FileName;
            return target;
        }
    }
    return std::nullopt;
}

const std::string& RecordFormController::MasterKey(const std::string& name)
{
    auto [known, added] = masterKeys_.try_emplace({ state_.DataFilesPath.string(), name });
    if (added)
        known->second = FindBelowNoCase(state_.DataFilesPath, { name }).string();
    return known->second;
}

bool RecordFormController::TextLookupTargetExists(std::string_view RecordType, std::string_view SubrecordType,
    std::string_view PropertyName, std::string_view ID)
{
    return TextLookupTarget(RecordType, SubrecordType, PropertyName, ID).has_value();
}

std::string RecordFormController::GetParentID(std::string_view RecordKey) const
{
    const auto file = ShownFile();
    if (!file)
        return {};
    const auto& record = file->RecordView(RecordKey);
    const auto parent = record.ParentRecord.view();
    if (parent.empty() || !file->esRecArrayIndex->Exists(parent))
        return {};
    return file->RecordView(parent).ID;
}

} // namespace sorlent
