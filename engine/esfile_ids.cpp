// esfile: record IDs, categories and their registration in the in-memory indices.

#include "engine/esfile.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "engine/CastFailures.h"
#include "engine/esIDRecipe.h"
#include "engine/esRawSubrecordSequence.h"
#include "engine/esUnpackedSubrecordSequence.h"
#include "model/TextCompare.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace sorlent {

namespace {

constexpr std::int32_t CategoryKeyLength = 4;

std::string_view CategoryOf(std::string_view key)
{
    return key.substr(0, CategoryKeyLength);
}

/// The subrecord bytes of a packed record: its first Size bytes of Data (Data may hold a placeholder).
std::span<const std::uint8_t> BodyOf(const tesRecord& record)
{
    const auto size = std::clamp<std::int64_t>(record.Size, 0, static_cast<std::int64_t>(record.Data.size()));
    return record.Data.span().first(static_cast<std::size_t>(size));
}

} // namespace

class esfile::IDRecipeCache
{
public:
    /// The recipe of the category `C` of `categories`, none when the category is not held. It is built
    /// anew when the category entry or its ID parts are not the ones the held recipe was built from (a
    /// category removed and made again, parts given afresh).
    const esIDRecipe* For(
        const sorlent::esRecArrayCatIndex& categories, std::string_view C, const Config* formatTemplate)
    {
        const auto category = categories.Item(C);
        if (!category)
            return nullptr;
        const auto* parts = category->esIDs.Get().get();
        const auto found = recipes_.find(C);
        if (found != recipes_.end()) {
            const auto& held = found->second;
            const bool sameCategory
                = !held.Category.owner_before(category) && !category.owner_before(held.Category);
            if (sameCategory && held.Parts == parts && held.PartCount == parts->Count())
                return held.Recipe.get();
        }
        Cached fresh { category, parts, parts->Count(),
            std::make_unique<esIDRecipe>(*category, formatTemplate) };
        return recipes_.insert_or_assign(std::string(C), std::move(fresh)).first->second.Recipe.get();
    }

private:
    struct Cached
    {
        std::weak_ptr<esRecArrayCatIndexEntries> Category;
        const esIDs* Parts = nullptr;
        std::int32_t PartCount = 0;
        std::unique_ptr<esIDRecipe> Recipe;
    };
    std::unordered_map<std::string, Cached, NoCaseHash, NoCaseEqual> recipes_;
};

esfile::IDRecipeCache& esfile::RecipeCache()
{
    if (!IDRecipes)
        IDRecipes = std::make_shared<IDRecipeCache>();
    return *IDRecipes;
}

std::string esfile::GetID(RecordRef RecIndex)
{
    const auto index = GetRecordIndex(RecIndex);
    auto& record = RecordAt(index);
    // An unpacked record is read from its subrecords: its bytes are not needed, and unloading afterwards
    // would drop the subrecords.
    const bool loadedHere = record.Packed && !record.Loaded;
    if (loadedHere)
        LoadRecord(index);

    const auto castFailures = CastFailures();
    const CastPlaceScope place(CastPlaceScope::Record { record.Key, record.ID });
    std::string id;
    if (!record.Packed) {
        id = GetIDFromSubRecords(index);
    } else if (const auto* recipe
        = RecipeCache().For(*esRecArrayCatIndex, record.Category, FormatTemplate.get())) {
        esRawSubrecordSequence subrecords(BodyOf(record));
        id = recipe->ComputeID(subrecords, record.RecordType);
    }

    if (id != record.ID)
        record.OldID = std::move(record.ID);
    record.ID = id;
    if (loadedHere)
        UnLoadRecordNoSave(index);
    return id;
}

std::string esfile::GetIDFromSubRecords(std::int32_t I)
{
    const auto& record = RecordView(I);
    const auto* recipe = RecipeCache().For(*esRecArrayCatIndex, record.Category, FormatTemplate.get());
    if (!recipe || !record.SubRecords)
        return {};
    // A decoded subrecord is read as packing would write it: a copy is encoded, the subrecord itself stays
    // as it is.
    esUnpackedSubrecordSequence subrecords(*record.SubRecords, [](const esSubRecord& decoded) {
        esSubRecord copy = decoded;
        EncodeSubRecord(copy);
        auto data = copy.Data();
        data.resize(static_cast<std::size_t>(std::max(copy.Size, 0)));
        return data;
    });
    return recipe->ComputeID(subrecords, record.RecordType);
}

void esfile::IndexLoadedRecord(std::int32_t RecIndex, KeyCheck check)
{
    IndexRecord(RecIndex, check);
    (void)GetID(RecIndex);
    IndexRecordID(RecIndex);
}

void esfile::IndexRecord(std::int32_t I, KeyCheck check)
{
    auto& record = RecordAt(I);
    const std::string_view key = record.Key;
    const auto category = CategoryOf(key);
    auto held = esRecArrayCatIndex->Item(category);
    // The key is hashed once for both look-ups and both insertions. A load vouches for its keys: looking
    // each one up in two tables of hundreds of thousands of keys was a large part of its time.
    const auto hash = KeyPositions::Hash(key);
    if (check == KeyCheck::Checked
        && (esRecArrayIndex->Exists(key, hash) || (held && held->esRecArrayCatEntries->Exists(key, hash))))
        RaiseDuplicateKey(key);
    if (!held)
        held = AddCategory(category);

    // Both indices hold the one entry of the record: they always give a key the same array index.
    auto entry = KeyEntries.Next();
    entry->Key = std::string(key);
    entry->IndexNumber = I;
    held->esRecArrayCatEntries->InsertNew(entry, hash);
    record.Category = CategoryText(category);
    esRecArrayIndex->InsertNew(std::move(entry), hash);
}

const SharedText& esfile::CategoryText(std::string_view C)
{
    return PooledText(C);
}

const SharedText& esfile::PooledText(std::string_view text)
{
    auto held = PooledTexts.find(text);
    if (held == PooledTexts.end())
        held = PooledTexts.emplace(std::string(text), SharedText(text)).first;
    return held->second;
}

void esfile::IndexRecordID(std::int32_t I)
{
    const auto& record = RecordView(I);
    if (record.ID.empty())
        return;
    const auto category = esRecArrayCatIndex->Item(record.Category);
    if (!category)
        return;
    auto& ids = *category->esRecIDIndex;
    const auto hash = KeyPositions::Hash(record.ID);
    if (ids.Exists(record.ID, hash))
        return;
    auto entry = IDEntries.Next();
    entry->Key = record.ID;
    entry->IndexNumber = I;
    entry->Description = record.Description;
    entry->RecordType = record.RecordType;
    ids.InsertNew(std::move(entry), hash);
}

std::shared_ptr<esRecArrayCatIndexEntries> esfile::AddCategory(std::string_view C)
{
    if (auto held = esRecArrayCatIndex->Item(C))
        return held;
    auto category = esRecArrayCatIndex->Add(C);
    const auto* formatTemplate = FormatTemplate.get();
    if (!formatTemplate)
        return category;

    if (const auto propID = formatTemplate->FindVar(C, RecordTypeEntry::PropID)) {
        for (const auto& part : ReadPropIDParts(propID->Value)) {
            const auto layout = formatTemplate->Groups().Item(LayoutGroupName(C, part.SubID));
            category->esIDs->Add(part.SubID, part.PropID, layout && layout->Variables().Count() > 1);
        }
    }
    if (const auto propDesc = formatTemplate->FindVar(C, RecordTypeEntry::PropDesc)) {
        category->SubDesc = propDesc->Value1();
        category->PropDesc = propDesc->Value2();
    }
    category->HexID = formatTemplate->InstrExists(C, RecordTypeEntry::HexID);
    return category;
}

void esfile::RebuildIndices(ProgressCallback* frmWaiting)
{
    if (frmWaiting)
        frmWaiting->Waiting(-1, "Clearing Indices...");
    // The listed keys and IDs leave each index in one pass over it: a delete can list most of a large
    // file, and removing entries one by one would move the entries behind each of them every time.
    using NoCaseSet = std::unordered_set<std::string, NoCaseHash, NoCaseEqual>;
    NoCaseSet removedKeys;
    std::unordered_map<std::string, NoCaseSet, NoCaseHash, NoCaseEqual> removedIDs;
    for (const auto& entry : *esKeys) {
        removedKeys.insert(entry->Key);
        auto& ids = removedIDs[std::string(CategoryOf(entry->Key))];
        if (!entry->ID.empty())
            ids.insert(entry->ID);
    }
    for (const auto& removed : removedIDs) {
        // Named, not a structured binding: clang before 16 cannot capture a binding in a lambda.
        const auto& ids = removed.second;
        const auto category = esRecArrayCatIndex->Item(removed.first);
        if (!category)
            continue;
        category->esRecIDIndex->RemoveWhere(
            [&](const esRecIDEntry& held) { return ids.contains(held.ID()); });
        category->esRecArrayCatEntries->RemoveWhere(
            [&](const esRecArrayEntries& held) { return removedKeys.contains(held.Key); });
    }
    esRecArrayIndex->RemoveWhere(
        [&](const esRecArrayEntries& held) { return removedKeys.contains(held.Key); });

    if (frmWaiting)
        frmWaiting->Waiting(-1, "Rebuilding Indices...");
    for (std::int32_t i = 0; i <= RecordsUBound(); ++i) {
        const auto& record = Records[static_cast<std::size_t>(i)];
        // A blank slot (no key) is not a record.
        if (!record.Key.empty()) {
            const auto category = AddCategory(CategoryOf(record.Key));
            if (!record.ID.empty()) {
                auto& ids = *category->esRecIDIndex;
                if (ids.Exists(record.ID))
                    ids.Item(record.ID)->IndexNumber = i;
                else
                    ids.Add(record.ID, i, "", record.RecordType);
            }
            auto& members = *category->esRecArrayCatEntries;
            if (members.Exists(record.Key))
                members.Item(record.Key)->IndexNumber = i;
            else
                members.Add(i, record.Key);
            if (esRecArrayIndex->Exists(record.Key))
                esRecArrayIndex->Item(record.Key)->IndexNumber = i;
            else
                esRecArrayIndex->Add(record.Key, i);
        }
        if (frmWaiting)
            frmWaiting->Waiting(-1, "Rebuilding Index Value " + std::to_string(i));
    }
}

esfile::IDChange esfile::ChangeRecordID(RecordRef RecIndex)
{
    const auto index = GetRecordIndex(RecIndex);
    (void)GetID(index);
    const auto& record = RecordView(index);
    if (record.ID.empty() && !record.OldID.view().empty())
        return IDChange::Emptied;
    const auto category = esRecArrayCatIndex->Item(record.Category);
    if (!category)
        return IDChange::AlreadyHeld;
    auto& ids = *category->esRecIDIndex;
    if (!ids.Exists(record.ID)) {
        // Only this record's own entry moves: a record that had no ID, or whose old ID another record
        // held first, gets an entry of its own, so that a look-up of the new ID finds it.
        const auto oldID = record.OldID.view();
        if (!oldID.empty() && ids.Exists(oldID) && ids.Item(oldID)->IndexNumber == index)
            ids.ChangeID(oldID, record.ID);
        else if (!record.ID.empty())
            (void)ids.Add(record.ID, index, record.Description, record.RecordType);
        return IDChange::Moved;
    }
    if (RecordView(ids.Item(record.ID)->IndexNumber).Key == record.Key)
        return IDChange::AlreadyHeld;
    return IDChange::Taken;
}

void esfile::ReindexRecordID(std::int32_t Index, std::string_view PreviousID)
{
    const auto& record = RecordView(Index);
    const auto category = esRecArrayCatIndex->Item(CategoryOf(record.Key));
    if (!category)
        return;
    auto& ids = *category->esRecIDIndex;
    if (!PreviousID.empty() && PreviousID != record.ID && ids.Exists(PreviousID)
        && ids.Item(PreviousID)->IndexNumber == Index)
        ids.Remove(PreviousID);
    if (record.ID.empty())
        return;
    if (!ids.Exists(record.ID))
        ids.Add(record.ID, Index, record.Description, record.RecordType);
    else if (const auto entry = ids.Item(record.ID); entry->IndexNumber == Index)
        entry->Description = record.Description;
}

void esfile::EnterInIDIndex(std::int32_t Index, std::string_view ID, std::string_view Description)
{
    const auto& record = RecordView(Index);
    if (const auto category = esRecArrayCatIndex->Item(record.Category))
        (void)category->esRecIDIndex->Add(ID, Index, Description, record.RecordType);
}

} // namespace sorlent
