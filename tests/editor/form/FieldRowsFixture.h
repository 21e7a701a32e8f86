#pragma once

#include "FormFixture.h"
#include "FormPaneFixture.h"

#include <QPushButton>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sorlent::test {

/// The form's template with a book text: the person's full name is previewed on "Paper.bmp".
/// With `moreLookups` the template's "@TEXTLOOKUP" group holds more rules, and `moreGroups` follow.
inline std::string FieldTemplate(const std::string& moreLookups = {}, const std::string& moreGroups = {})
{
    return std::string(FormTemplate) + moreLookups + "[@HTML]\nNPC_.FNAM.Name = Paper.bmp, 2\n" + moreGroups;
}

/// The editor window showing the form's file, with the rows of entries a test adds in its pane.
class FieldRowsTest : public FormPaneTest
{
protected:
    explicit FieldRowsTest(const std::string& templateText = FieldTemplate())
    {
        state_.FormatTemplate = TemplateFromText(templateText);
        auto file = std::make_shared<esfile>();
        file->FormatTemplate = state_.FormatTemplate;
        file->FileTitle = "Form.esp";
        file->IndexFolder = folder_ / "Indices";
        std::filesystem::create_directories(file->IndexFolder);
        LoadBuilt(*file, FormFile(), folder_ / "Form.esp");
        files_->SetConfig(state_.FormatTemplate);
        EXPECT_NE(files_->Add(file->FileName, file), nullptr);
        window_->CurrentFile = file;
    }

    /// Adds a field of the person fargoth's known spell, or of another property when named.
    esLLFormEntry& Field(FormEntryKind kind, PropertyValue data, const std::string& property = "SpellID",
        const std::string& subrecord = "NPCS")
    {
        auto& entry = *controller_->FormEntries.Add();
        entry.FormEntryType = kind;
        entry.IsData = true;
        entry.Caption = "   Field " + std::to_string(controller_->FormEntries.Count());
        entry.RecordKey = "NPC_3";
        entry.RecordType = "NPC_";
        entry.SubRecordKey = subrecord;
        entry.SubrecordType = subrecord;
        entry.PropertyName = property;
        entry.Data = entry.OldData = std::move(data);
        return entry;
    }

    /// One field of every kind: text, the five numbers, bytes, an ID, one byte, a file, the parent, flags.
    void EveryKind()
    {
        Field(TextRow, std::string("Fargoth"), "Title", "FNAM");
        Field(SingleRow, 1.5f);
        Field(DoubleRow, 2.25);
        Field(LongRow, std::int32_t { 25 });
        Field(Long64Row, std::int64_t { 7 });
        Field(ShortRow, std::int16_t { 3 });
        Field(ByteArrayRow, Bytes { 1, 2, 3 });
        Field(ReferenceRow, std::string("fireball"));
        Field(OneByteRow, Bytes { 7 });
        Field(FileNameRow, std::string("a\\b.nif"));
        Field(ParentReferenceRow, std::int16_t { 0 });
        Field(FlagRow, Bytes { 1, 2, 3, 4 });
    }

    /// The one control of a name in the pane.
    template <class Control = QWidget> Control* One(const char* name) const
    {
        const auto found = Rows()->findChildren<Control*>(QLatin1String(name));
        EXPECT_EQ(found.size(), 1) << name;
        return found.isEmpty() ? nullptr : found.front();
    }
    /// The control of a name in the row of the entry at a 1-based position.
    template <class Control = QWidget> Control* At(const char* name, std::int32_t position) const
    {
        for (Control* control : Rows()->findChildren<Control*>(QLatin1String(name)))
            if (control->property("Tag").toInt() == position)
                return control;
        ADD_FAILURE() << "no " << name << " in row " << position;
        return nullptr;
    }
    /// Draws with a field button handler, so that the buttons take the states their rules give.
    void DrawWithButtons()
    {
        pane_->SetFieldButtonHandler(
            [this](FieldButton button, std::int32_t position) { clicks_.emplace_back(button, position); });
        pane_->DrawForm(false);
    }

    std::vector<std::pair<FieldButton, std::int32_t>> clicks_;
};

} // namespace sorlent::test
