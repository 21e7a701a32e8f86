#pragma once

#include "app/ApplicationState.h"
#include "editor/tree/EditorClipboard.h"
#include "editor/tree/EditorForm.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/EditorNavigation.h"
#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/TreeTestFiles.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessageService.h"
#include "workspace/esFiles.h"

#include <QApplication>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sorlent::test {

/// A main window that notes what the editor window asks of it.
class RecordingHost final : public EditorHost
{
public:
    ProgressCallback* Progress() override { return ProgressInstead ? ProgressInstead : &Calls; }
    void SetStatusText() override { ++StatusTexts; }
    void Report(const CommandFact& fact) override
    {
        const CommandState state = CommandStatesFor(fact);
        for (const auto& command : state.Enabled)
            Commands[command.Command] = command.Enabled;
        for (const CommandCaption& caption : state.Captions)
            Captions[caption.Command] = caption.Caption;
    }
    [[nodiscard]] bool CommandEnabled(CommandId command) const override
    {
        const auto found = Commands.find(command);
        return found != Commands.end() && found->second;
    }
    void SetCoolBarEnabled(bool enabled) override { CoolBar = enabled; }
    void ShowRecentFileItems() override { ++RecentFilesShown; }
    void ClickFileButton(const std::string& key) override
    {
        ClickedFileButtons.push_back(key);
        if (OnFileButton)
            OnFileButton(key);
    }
    void PopupContextMenu(std::optional<ScreenPoint> at) override
    {
        ++Popups;
        PopupPlaces.push_back(at);
    }
    void SetPageTabsEnabled(bool enabled) override { PageTabs.push_back(enabled); }

    /// The enabled state of a command; False for one never set.
    [[nodiscard]] bool On(CommandId command) const { return CommandEnabled(command); }

    RecordingProgress Calls;
    /// The progress display the window gets instead of Calls, when set.
    ProgressCallback* ProgressInstead = nullptr;
    std::map<CommandId, bool> Commands;
    std::map<CommandId, std::string> Captions;
    std::vector<bool> PageTabs;
    std::optional<bool> CoolBar;
    int RecentFilesShown = 0;
    std::vector<std::string> ClickedFileButtons;
    /// What a press of a file button does in the main window; nothing when unset.
    std::function<void(const std::string&)> OnFileButton;
    int Popups = 0;
    /// Where each popup was asked for; none for the mouse pointer.
    std::vector<std::optional<ScreenPoint>> PopupPlaces;
    int StatusTexts = 0;
};

/// Clipboard commands that note each call.
class RecordingClipboard final : public EditorClipboard
{
public:
    void CopyCutDelete(
        EditAction Action, const std::string& RecordKey, const std::string& SubRecordKey) override
    {
        Calls.push_back("CopyCutDelete " + std::to_string(Action) + "|" + RecordKey + "|" + SubRecordKey);
    }
    void Paste(bool MergeRecords, bool PasteInto, const std::string& DestinationKey) override
    {
        Calls.push_back(std::string("Paste ") + (MergeRecords ? "merge" : "") + (PasteInto ? " into" : "")
            + "|" + DestinationKey);
    }
    void CutCopyDeleteMarked(bool bDelete, bool bCopy) override
    {
        Calls.push_back(
            std::string("CutCopyDeleteMarked") + (bDelete ? " delete" : "") + (bCopy ? " copy" : ""));
    }

    std::vector<std::string> Calls;
};

/// A record form that notes the calls it gets and answers FormBuilding as a test sets it.
class RecordingForm final : public EditorForm
{
public:
    [[nodiscard]] bool FormBuilding() const override { return Building; }
    void CommitFormEntries() override { Calls.push_back("CommitFormEntries"); }
    void ClearForm(bool Commit) override
    {
        Calls.push_back(Commit ? "ClearForm commit" : "ClearForm");
        if (OnClear)
            OnClear();
    }
    void BuildForm(
        std::int32_t Offset, bool ForceBuild, bool ShowChildren, const std::string& ParentKey) override
    {
        Calls.push_back("BuildForm " + std::to_string(Offset));
        ForcedBuilds += ForceBuild ? 1 : 0;
        Builds.push_back(std::to_string(Offset) + (ForceBuild ? "|force|" : "||")
            + (ShowChildren ? "children|" : "|") + ParentKey);
        if (OnBuild)
            OnBuild();
    }
    void DropFormEntries() override { Calls.push_back("DropFormEntries"); }

    bool Building = false;
    /// What ClearForm and BuildForm do after noting the call (a test's failure); nothing when unset.
    std::function<void()> OnClear;
    std::function<void()> OnBuild;
    std::vector<std::string> Calls;
    int ForcedBuilds = 0;
    /// Every BuildForm as "offset|force|children|parent key", with empty fields for False.
    std::vector<std::string> Builds;
};

/// Navigation that notes each GotoRecord with its keys and flags.
class RecordingNavigation final : public EditorNavigation
{
public:
    bool GotoRecord(const std::string& RecordType, const std::string& RecordKey, const std::string& FileKey,
        const std::string& SubRecordKey, bool addtohistory, bool ForceNewNavigate, bool bNoSetFocus) override
    {
        Calls.push_back("GotoRecord " + RecordType + "|" + RecordKey + "|" + FileKey + "|" + SubRecordKey
            + "|" + (addtohistory ? "history" : "") + (ForceNewNavigate ? " force" : "")
            + (bNoSetFocus ? " nofocus" : ""));
        return true;
    }
    void SetNavButtons() override { Calls.push_back("SetNavButtons"); }

    std::vector<std::string> Calls;
};

/// An editor window over a workspace with the clipboard file and the files a test opens, at a fixed size.
class EditorWindowTest : public testing::Test
{
protected:
    EditorWindowTest()
    {
        auto clipboard = files_->Add("<Clipboard>");
        clipboard->FileTitle = "Clipboard";
        clipboard->Clipboard = true;
        state_.CurrentFileKey = "<Clipboard>";
        state_.CurrentFileIsClipboard = true;

        auto host = std::make_unique<RecordingHost>();
        host_ = host.get();
        window_ = std::make_unique<frmLowLevelEdit>(state_, std::move(host), &area_);
        auto form = std::make_unique<RecordingForm>();
        form_ = form.get();
        window_->SetRecordForm(std::move(form));
        auto navigation = std::make_unique<RecordingNavigation>();
        navigation_ = navigation.get();
        window_->SetNavigation(std::move(navigation));
        area_.resize(800, 600);
        area_.show();
    }

    /// Adds a file holding what `builder` composed under the key `key`.
    std::shared_ptr<esfile> Open(
        const DataFileBuilder& builder, const std::string& key, const std::string& name = "Plugin.esp")
    {
        auto file = files_->Add(key);
        FillStoreAsLoaded(*file, builder.Write(folder_ / name));
        file->FileName = key;
        file->FileTitle = name;
        return file;
    }

    /// Makes `key` the current file and shows it.
    bool Show(const std::string& key)
    {
        state_.CurrentFileKey = key;
        return window_->Showfile();
    }

    /// The texts of the tree's root level, top to bottom.
    [[nodiscard]] std::vector<std::string> RootTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& node : window_->TreeModel().Root().Children)
            texts.push_back(node->Data.Text);
        return texts;
    }

    TempDir folder_;
    ScriptedMessageService messages_;
    std::shared_ptr<esFiles> files_ = std::make_shared<esFiles>();
    ApplicationState state_ { folder_.Path(), files_ };
    QWidget area_;
    std::unique_ptr<frmLowLevelEdit> window_;
    RecordingHost* host_ = nullptr;
    RecordingForm* form_ = nullptr;
    RecordingNavigation* navigation_ = nullptr;
};

} // namespace sorlent::test
