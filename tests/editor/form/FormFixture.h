#pragma once

#include "app/ApplicationState.h"
#include "app/RecordTypeIcons.h"
#include "editor/form/RecordFormController.h"
#include "editor/tree/NodeAppearance.h"
#include "editor/tree/RecordTreeModel.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "support/DataFileBuilder.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "workspace/esFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sorlent::test {

using enum FormEntryKind;

/// Spells, people who know them and land squares. A person's ID is its NAME; a land square's ID is made of
/// its two grid numbers; a person's known spell refers to a spell.
inline const char* const FormTemplate = R"([SPEL]
PropID = NAME:ID
[SPEL.NAME]
@Requirement = 2
ID = STRING,0
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
@StartGroup = MAINRECORD
@Requirement = 2
ID = STRING,0
[NPC_.FNAM]
Name = STRING,0
[NPC_.NPDT]
Level = SHORT,2
Gold = LONG,4
Rank = LONG,4
Wealth = LONG64,8
Weight = SINGLE,4
Speed = DOUBLE,8
Flags = BYTE,4
[NPC_.NPCS]
SpellID = STRING,32
[LAND]
PropID = INTV:GridX,INTV:GridY
[LAND.INTV]
@Requirement = 2
GridX = LONG,4
GridY = LONG,4
[@TEXTLOOKUP]
NPC_.NPCS.SpellID = SPEL
)";

inline constexpr std::int64_t Wealth = std::int64_t { 1 } << 62;

/// 1 SPEL fireball, 2 SPEL frostbite, 3 NPC_ fargoth (ten fields, knows fireball), 4 NPC_ vivec,
/// 5 LAND at 1,2, 6 LAND at 3,4.
inline DataFileBuilder FormFile(std::int32_t fargothGold = 25)
{
    DataFileBuilder builder;
    builder.Header().Record("SPEL").SubZ("NAME", "fireball").Record("SPEL").SubZ("NAME", "frostbite");
    builder.Record("NPC_").SubZ("NAME", "fargoth").SubZ("FNAM", "Fargoth");
    builder.Sub("NPDT",
        Fields()
            .Short(3)
            .Long(fargothGold)
            .Long(1)
            .Long64(Wealth)
            .Single(1.5f)
            .Double(2.25)
            .Raw({ 1, 2, 3, 4 }));
    builder.Sub("NPCS", Fields().Text("fireball", 32));
    builder.Record("NPC_").SubZ("NAME", "vivec");
    builder.Record("LAND").Sub("INTV", Fields().Long(1).Long(2));
    builder.Record("LAND").Sub("INTV", Fields().Long(3).Long(4));
    return builder;
}

/// Records what the form's view was asked to do.
struct RecordingFormView final : RecordFormView
{
    explicit RecordingFormView(std::vector<std::string>& calls)
        : calls_(calls)
    { }
    void FinishEdit() override { calls_.push_back("FinishEdit"); }
    void DrawForm(bool ShowProgress) override { calls_.push_back(ShowProgress ? "Draw progress" : "Draw"); }
    void ShowEntryData(std::int32_t Position) override
    {
        calls_.push_back("Show " + std::to_string(Position));
    }
    std::vector<std::string>& calls_;
};

/// The shown file with a tree of its record nodes and the form's controller over both.
class FormFixture : public ::testing::Test
{
protected:
    explicit FormFixture(const char* templateText = FormTemplate)
    {
        state_.FormatTemplate = TemplateFromText(templateText);
        file_->FormatTemplate = state_.FormatTemplate;
        file_->FileTitle = "Form.esp";
        file_->IndexFolder = folder_ / "Indices";
        std::filesystem::create_directories(file_->IndexFolder);
        LoadBuilt(*file_, FormFile(), folder_ / "Form.esp");
        files_->SetConfig(file_->FormatTemplate);
        EXPECT_NE(files_->Add(file_->FileName, file_), nullptr);
        for (const char* category : { "SPEL", "NPC_", "LAND" }) {
            auto* node = tree_.Add(nullptr, { .Key = category, .Text = category });
            for (const auto& member : *file_->esRecArrayCatIndex->Item(category)->esRecArrayCatEntries) {
                const auto& record = file_->RecordView(member->Key);
                tree_.Add(node, { .Key = record.Key, .Text = RecordNodeText(record.RecordType, record.ID) });
            }
        }
        state_.ShowScanReferences = [this] {
            std::vector<std::string> keys;
            for (const auto& listed : *state_.SharedEntryList)
                keys.push_back(listed->Key);
            offers_.push_back(keys);
            state_.SharedEntryList->clear();
        };
        form_.SetView(std::make_unique<RecordingFormView>(viewCalls_));
    }

    /// The current value of a property, read without leaving anything unpacked that was packed.
    PropertyValue Value(const std::string& recordKey, const std::string& subKey, const std::string& property)
    {
        const bool packed = file_->RecordView(recordKey).Packed;
        file_->UnPackRecord(recordKey, false);
        const auto subRecord = FindSubRecord(file_->Record(recordKey), subKey);
        EXPECT_NE(subRecord, nullptr) << recordKey << " " << subKey;
        const bool subPacked = subRecord->Packed();
        EXPECT_TRUE(file_->UnpackSubRecord(recordKey, subKey));
        const auto value
            = FindSubRecord(file_->Record(recordKey), subKey)->Properties()->Item(property)->Data;
        if (subPacked)
            file_->PackSubRecord(recordKey, subKey);
        if (packed)
            file_->PackRecord(recordKey, false);
        return value;
    }

    /// Adds the entry of a data field as the form builder makes it, holding the property's value.
    esLLFormEntry& Field(const std::string& recordKey, const std::string& subKey, const std::string& property,
        FormEntryKind type = TextRow, bool identity = false)
    {
        auto& entry = *form_.FormEntries.Add();
        entry.RecordKey = recordKey;
        entry.SubRecordKey = subKey;
        entry.PropertyName = property;
        entry.FormEntryType = type;
        entry.IsData = true;
        entry.IDEntry = identity;
        entry.RecordType = recordKey.substr(0, 4);
        entry.SubrecordType = subKey;
        entry.Data = entry.OldData = Value(recordKey, subKey, property);
        return entry;
    }

    /// Stores an edit in an entry as a field's change handler does.
    void Edit(esLLFormEntry& entry, PropertyValue value)
    {
        entry.Data = std::move(value);
        entry.Changed = true;
        form_.FormChanged = true;
    }

    /// The record's ID in the category's ID index, and the record it names there; empty when absent.
    std::string IndexedRecord(const std::string& category, const std::string& id) const
    {
        const auto& index = *file_->esRecArrayCatIndex->Item(category)->esRecIDIndex;
        return index.Exists(id) ? file_->RecordView(index.Item(id)->IndexNumber).Key : std::string();
    }

    std::string NodeText(const std::string& key) const { return tree_.Find(key)->Data.Text; }

    TempDir folder_;
    std::shared_ptr<esfile> file_ = std::make_shared<esfile>();
    std::shared_ptr<esFiles> files_ = std::make_shared<esFiles>();
    ApplicationState state_ { folder_ / "Program", files_ };
    RecordTreeModel tree_ { RecordTypeIcons::Shared() };
    RecordTreeModel::Node* selected_ = nullptr;
    bool buildSuppressed_ = false;
    int buildsEnded_ = 0;
    RecordFormController form_ { state_,
        RecordFormContext { .ShownFile = &file_,
            .Tree = &tree_,
            .Progress = [] { return nullptr; },
            .SelectedNode = [this] { return selected_; },
            .BuildSuppressed = [this] { return buildSuppressed_; },
            .BuildEnded = [this] { ++buildsEnded_; } } };
    ScriptedMessageService messages_;
    std::vector<std::vector<std::string>> offers_;
    std::vector<std::string> viewCalls_;
};

} // namespace sorlent::test
