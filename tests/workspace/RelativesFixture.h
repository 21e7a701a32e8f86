#pragma once

#include "config/Config.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "support/DataFileBuilder.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "workspace/WindowLifetime.h"
#include "workspace/esFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent::test {

/// A progress window that records its calls and runs `OnWaiting` on each, so a test can act in the middle
/// of a scan (ask to cancel, look at the workspace). Pass Watch() to CancelProcess.
class ScriptedWindow final : public RecordingProgress
{
public:
    void Waiting(std::int32_t Percent, const std::string& Action) override
    {
        RecordingProgress::Waiting(Percent, Action);
        if (OnWaiting)
            OnWaiting(Percent, Action);
    }

    [[nodiscard]] std::weak_ptr<ProgressCallback> Watch() const { return lifetime_.Watch(); }

    /// The texts of the calls that begin with `prefix`, in order.
    [[nodiscard]] std::vector<std::string> Texts(std::string_view prefix) const
    {
        std::vector<std::string> texts;
        for (const auto& call : Calls)
            if (call.Action.starts_with(prefix))
                texts.push_back(call.Action);
        return texts;
    }

    std::function<void(std::int32_t, const std::string&)> OnWaiting;

private:
    WindowLifetime lifetime_ { *this };
};

/// Spells, a race and people who know them: the layouts and reference rules of the scans' tests, shaped
/// like the shipped template's. `npcsEntries` are the instructions of NPC_.NPCS (its requirement level,
/// "AllowNull"); `extra` is appended as it is.
inline std::shared_ptr<Config> PeopleTemplate(std::string_view npcsEntries = "", std::string_view extra = "")
{
    std::string text = R"([SPEL]
PropID = NAME:ID
[SPEL.NAME]
@Requirement = 2
ID = STRING,0
[RACE]
PropID = NAME:ID
[RACE.NAME]
@Requirement = 2
ID = STRING,0
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
@StartGroup = MAINRECORD
@Requirement = 2
ID = STRING,0
[NPC_.RNAM]
@StartGroup = MAINRECORD
@Requirement = 2
Race = STRING,0
[NPC_.AI_E]
TargetID = STRING,32
[NPC_.NPCS]
@StartGroup = SPELL
)";
    text += npcsEntries;
    text += R"(
SpellID = STRING,32
[@TEXTLOOKUP]
NPC_.RNAM.Race = RACE
NPC_.NPCS.SpellID = SPEL
NPC_.AI_E.TargetID = NPC_
)";
    text += extra;
    return TemplateFromText(text);
}

/// 1 SPEL fireball; 2 RACE Dark Elf; 3 NPC_ fargoth, a Dark Elf who knows fireball; 4 NPC_ vivec, a Dark
/// Elf; 5 NPC_ guard, who follows fargoth (AI_E). With `spellCharges` fargoth's spell group holds an XSPL
/// after his NPCS.
inline DataFileBuilder People(bool spellCharges = false)
{
    DataFileBuilder builder;
    builder.Header().Record("SPEL").SubZ("NAME", "fireball").Record("RACE").SubZ("NAME", "Dark Elf");
    builder.Record("NPC_")
        .SubZ("NAME", "fargoth")
        .SubZ("RNAM", "Dark Elf")
        .Sub("NPCS", Fields().Text("fireball", 32));
    if (spellCharges)
        builder.Sub("XSPL", Fields().Long(3));
    builder.Record("NPC_").SubZ("NAME", "vivec").SubZ("RNAM", "Dark Elf");
    builder.Record("NPC_").SubZ("NAME", "guard").Sub("AI_E", Fields().Text("fargoth", 32));
    return builder;
}

inline const char* ActionName(EditAction action)
{
    switch (action) {
    case EditNone:
        return "None";
    case EditDelete:
        return "Delete";
    case EditCut:
        return "Cut";
    case EditCopy:
        return "Copy";
    case EditClear:
        return "Clear";
    }
    return "?";
}

/// One listed relative in one line: "NPC_3.NPCS g1 Delete desc <- SPEL1" (record key and subrecord key,
/// generation, action, kind, and the entry it was reached from).
inline std::string Describe(const esRelative& entry)
{
    static const char* const kinds[] = { "anc", "desc", "both", "root" };
    auto text = entry.RecordKey;
    if (!entry.SubRecordKey.empty())
        text += "." + entry.SubRecordKey;
    text += " g" + std::to_string(entry.Generation) + " " + ActionName(entry.Action) + " "
        + kinds[entry.RelativeType];
    if (!entry.RelatedRecordKey.empty()) {
        text += " <- " + entry.RelatedRecordKey;
        if (!entry.RelatedSubRecordKey.empty())
            text += "." + entry.RelatedSubRecordKey;
    }
    return text;
}

/// A workspace holding one file, opened as a load leaves it, with its reference index built.
class RelativesFixture : public testing::Test
{
protected:
    /// Makes the file `builder` composes the workspace's one file, read with `formatTemplate`, which
    /// also becomes the workspace's template.
    std::shared_ptr<esfile> Open(const DataFileBuilder& builder, std::shared_ptr<Config> formatTemplate)
    {
        std::filesystem::create_directory(folder / "Indices");
        auto file = std::make_shared<esfile>();
        file->FormatTemplate = formatTemplate;
        file->FileTitle = "Test.esp";
        file->IndexFolder = folder / "Indices";
        LoadBuilt(*file, builder, folder / "Test.esp");
        const auto built = file->BuildReferenceIndex(nullptr);
        EXPECT_EQ(built.Error, 0) << built.Step;
        files.SetConfig(formatTemplate);
        fileKey = file->FileName;
        EXPECT_NE(files.Add(fileKey, file), nullptr);
        return file;
    }

    /// A scan of the record `recordKey` (its subrecord `subRecordKey` when not empty).
    void Scan(const std::string& recordKey, const std::string& subRecordKey, eesRelativeType direction,
        EditAction action, bool clear = true, ProgressCallback* window = nullptr)
    {
        files.RecurseRelatives(fileKey, recordKey, subRecordKey, direction, false, action, clear, "", window);
    }

    /// A scan of the file's marks.
    void ScanMarks(
        eesRelativeType direction, EditAction action, bool clear = true, ProgressCallback* window = nullptr)
    {
        files.RecurseRelatives(fileKey, "", "", direction, true, action, clear, "", window);
    }

    /// Every listed relative, described, in list order.
    [[nodiscard]] std::vector<std::string> Listed() const
    {
        std::vector<std::string> lines;
        for (const auto& entry : *files.esRelatives)
            lines.push_back(Describe(*entry));
        return lines;
    }

    /// The record keys of the starting entries (generation 0), with their subrecord keys.
    [[nodiscard]] std::vector<std::string> Seeds() const
    {
        std::vector<std::string> keys;
        for (const auto& entry : *files.esRelatives)
            if (entry->Generation == 0)
                keys.push_back(
                    entry->RecordKey + (entry->SubRecordKey.empty() ? "" : "." + entry->SubRecordKey));
        return keys;
    }

    TempDir folder;
    esFiles files;
    std::string fileKey;
};

} // namespace sorlent::test
