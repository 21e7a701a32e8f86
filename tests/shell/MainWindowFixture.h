#pragma once

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "config/ConfigTestFiles.h"
#include "engine/esfile.h"
#include "platform/Registry.h"
#include "shell/FileButtonBar.h"
#include "shell/MainWindowHooks.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"
#include "support/QtPrinting.h"
#include "support/ScriptedMessageService.h"
#include "workspace/esFiles.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace sorlent::test {

/// A page that answers the main window as a test sets it and notes what it was asked.
class FakePage final : public QWidget, public EditorPage
{
public:
    FakePage(ApplicationState& state, QWidget* parent)
        : QWidget(parent)
        , state_(state)
    { }

    [[nodiscard]] bool Busy() const override { return BusyAnswer; }
    [[nodiscard]] bool Showfile() override
    {
        ShownKeys.push_back(state_.CurrentFileKey);
        if (ShowfileFails)
            throw std::runtime_error("the page broke");
        return ShowfileAnswer;
    }
    void Save() override { Calls.push_back("Save " + state_.CurrentFileKey); }
    void CloseFile() override { Calls.push_back("CloseFile"); }
    void ChangeType() override { Calls.push_back("ChangeType"); }
    void SortSubrecords() override { Calls.push_back("SortSubrecords"); }
    void EditRaw() override { Calls.push_back("EditRaw"); }
    void SetHotTracking() override
    {
        Calls.push_back(std::string("SetHotTracking ") + (state_.Options.HotTracking ? "on" : "off"));
    }
    void LoadbgImage() override { Calls.push_back("LoadbgImage " + state_.Options.BackGroundImage); }

    [[nodiscard]] bool Offers(PageMember member) const override { return !NotOffered.contains(member); }
    void MarkAll() override { Calls.push_back("MarkAll"); }
    void ShowMarked() override { Calls.push_back("ShowMarked"); }
    void UnMark() override { Calls.push_back("UnMark"); }
    void CopyCutDelete(EditAction Action) override
    {
        Calls.push_back("CopyCutDelete " + std::to_string(Action));
    }
    void Paste(bool MergeRecords, bool PasteInto) override
    {
        Calls.push_back(std::string("Paste") + (MergeRecords ? " Merge" : "") + (PasteInto ? " Into" : ""));
    }
    void ClearClipboard() override { Calls.push_back("ClearClipboard"); }
    void Find() override { Calls.push_back("Find"); }
    void FindAll() override { Calls.push_back("FindAll"); }
    void FindRefs() override { Calls.push_back("FindRefs"); }
    void AddRecord() override { Calls.push_back("AddRecord"); }
    void AddSubrecord() override { Calls.push_back("AddSubrecord"); }
    void UpdateSupportFiles() override
    {
        Calls.push_back("UpdateSupportFiles");
        if (SupportFilesFails)
            throw std::runtime_error("the support-files dialog broke");
    }
    void Dump() override { Calls.push_back("Dump"); }
    void RefreshForm() override { Calls.push_back("RefreshForm"); }
    void Back() override { Calls.push_back("Back"); }
    void Forward() override { Calls.push_back("Forward"); }
    void UpLevel() override { Calls.push_back("UpLevel"); }
    void EnableEditingButtons() override
    {
        Calls.push_back(std::string("EnableEditingButtons ") + (state_.Options.EnableDelete ? "on" : "off"));
    }

    bool BusyAnswer = false;
    bool ShowfileAnswer = true;
    bool ShowfileFails = false;
    bool SupportFilesFails = false;
    /// The members the page does not carry out; it offers every other one.
    std::set<PageMember> NotOffered;
    std::vector<std::string> ShownKeys;
    /// The commands the page received besides Showfile, in order.
    std::vector<std::string> Calls;

private:
    ApplicationState& state_;
};

/// A workspace whose release a test can watch, with a step text a test sets.
class WatchedWorkspace final : public esFiles
{
public:
    [[nodiscard]] std::string ProgAction() const override { return Action; }
    void Shutdown() override
    {
        ++ShutdownCount;
        if (OnShutdown)
            OnShutdown();
        esFiles::Shutdown();
    }

    std::string Action;
    int ShutdownCount = 0;
    std::function<void()> OnShutdown;
};

/// Hooks that note every call; with UseFakePages the pages are FakePages.
class RecordingHooks final : public MainWindowHooks
{
public:
    void ShowSplash(frmMain&) override { Calls.push_back("ShowSplash"); }
    void LoadRecentFiles(frmMain&) override { Calls.push_back("LoadRecentFiles"); }
    void BuildToolsMenu(frmMain&) override { Calls.push_back("BuildToolsMenu"); }
    QWidget* CreatePage(frmMain& main, int page, QWidget* parent) override
    {
        Calls.push_back("CreatePage " + std::to_string(page));
        if (!UseFakePages)
            return MainWindowHooks::CreatePage(main, page, parent);
        LastPage = new FakePage(main.State(), parent);
        LastPage->NotOffered = PagesDoNotOffer;
        return LastPage;
    }
    bool CloseOpenFile(frmMain& main, const std::string& FileKey, bool CanCancel) override
    {
        Calls.push_back("CloseOpenFile " + FileKey + (CanCancel ? " with Cancel" : " Yes/No")
            + (main.State().ShuttingDown ? " shutting down" : ""));
        return UseRealClose ? MainWindowHooks::CloseOpenFile(main, FileKey, CanCancel) : true;
    }
    void SaveRecentFiles(frmMain& main) override
    {
        Calls.push_back("SaveRecentFiles");
        (void)main.State().AppSettings->SetVar("RecentFiles", "Recent.esp", "/data/Recent.esp");
    }

    bool UseFakePages = false;
    /// Files are closed by the main window's close routine, not only noted.
    bool UseRealClose = false;
    FakePage* LastPage = nullptr;
    /// What every fake page made from now on does not offer.
    std::set<PageMember> PagesDoNotOffer;
    std::vector<std::string> Calls;
};

/// A program started in a temporary program folder with a small template and an empty Wine prefix; a
/// test adds files and then shows the main window with Start().
class MainWindowTest : public testing::Test
{
protected:
    MainWindowTest()
    {
        WriteText(folder_, "ESTemplate.ini", "[TES3]\r\n");
        StartProgram(state_, Registry(folder_ / "prefix"));
    }
    ~MainWindowTest() override
    {
        window_.reset();
        QApplication::processEvents();
    }

    /// Makes the main window and runs its load.
    void Start()
    {
        window_ = std::make_unique<frmMain>(state_, hooks_);
        window_->LoadAndShow();
    }

    /// Adds an open file to the workspace (not to the file buttons).
    std::shared_ptr<esfile> Open(
        const std::string& key, const std::string& title, bool support = false, bool clipboard = false)
    {
        auto file = files_->Add(key);
        file->FileTitle = title;
        file->IsSupport = support;
        file->Clipboard = clipboard;
        return file;
    }

    [[nodiscard]] QAction* Command(CommandId command) const { return window_->Command(command); }
    [[nodiscard]] QList<QToolButton*> FileButtonList() const { return window_->FileButtons()->Buttons(); }
    [[nodiscard]] std::vector<std::string> FileButtonKeys() const
    {
        std::vector<std::string> keys;
        for (const QToolButton* button : FileButtonList())
            keys.push_back(FileButtonBar::Key(button));
        return keys;
    }

    TempDir folder_;
    ScriptedMessageService messages_;
    std::shared_ptr<WatchedWorkspace> files_ = std::make_shared<WatchedWorkspace>();
    ApplicationState state_ { folder_.Path(), files_ };
    std::shared_ptr<RecordingHooks> hooks_ = std::make_shared<RecordingHooks>();
    std::unique_ptr<frmMain> window_;
};

} // namespace sorlent::test
