/*
 * Drives the reference browser window over the shop with a built reference index. It checks that
 * the window refuses a second step while a listing runs, and that a close during a listing waits
 * for it and then releases everything. The page notes the navigation calls it gets and the host
 * notes its command holds. The host's progress display runs a test's step at the first report,
 * standing in for events handled while the listing waits.
 */
#include "search/frmReferences.h"

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "search/ReferenceBrowserHost.h"
#include "search/ReferenceShop.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "workspace/esFiles.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

/// An editor page that notes what the browser asks of it, at the second entry of a history of two, with
/// the record MISC1 selected.
class NotingPage final : public EditorPage
{
public:
    [[nodiscard]] bool Busy() const override { return false; }
    [[nodiscard]] bool Showfile() override { return true; }
    void Back() override { Calls.push_back("Back"); }
    void HoldNavigation(bool held) override { Calls.push_back(held ? "hold" : "free"); }
    [[nodiscard]] std::string SelectedCategoryKey() const override { return "MISC"; }
    [[nodiscard]] std::string SelectedRecordKey() const override { return "MISC1"; }
    [[nodiscard]] std::int32_t HistoryPosition() const override { return 2; }
    [[nodiscard]] std::int32_t HistoryCount() const override { return 2; }

    std::vector<std::string> Calls;
};

/// A progress display that runs a test's step at its first report, as events handled inside Waiting do.
class SteppingProgress final : public RecordingProgress
{
public:
    void Waiting(std::int32_t Percent, const std::string& Action) override
    {
        RecordingProgress::Waiting(Percent, Action);
        // std::exchange clears the step before it runs, so it runs once even if it leads to
        // further reports.
        if (auto step = std::exchange(OnFirstReport, nullptr))
            step();
    }

    std::function<void()> OnFirstReport;
};

/// The main window as a host that notes its holds.
class NotingHost final : public ReferenceBrowserHost
{
public:
    ProgressCallback* Progress() override { return &Display; }
    void HoldCommands(bool held) override { Holds.push_back(held); }

    SteppingProgress Display;
    std::vector<bool> Holds;
};

/// The shop open with its reference index, and a page for the browser to steer.
class ReferenceBrowserWindow : public testing::Test
{
protected:
    ReferenceBrowserWindow()
    {
        auto formatTemplate = TemplateFromText(ShopTemplate);
        auto file = std::make_shared<esfile>();
        file->FormatTemplate = formatTemplate;
        file->FileTitle = "Shop.esp";
        file->IndexFolder = folder_ / "Indices";
        std::filesystem::create_directories(file->IndexFolder);
        LoadBuilt(*file, Shop(), folder_ / "Shop.esp");
        // Builds the real index so listings have descendants to read; the fixture expects it to
        // report no error.
        EXPECT_EQ(file->BuildReferenceIndex(nullptr).Error, 0);
        files_->SetConfig(formatTemplate);
        // The workspace holds the file under its FileName, which ShowReferences is given as the
        // key.
        EXPECT_NE(files_->Add(file->FileName, file), nullptr);
        key_ = file->FileName;
        state_.CurrentFileKey = key_;
        state_.CurrentEditorForm = &page_;
    }
    // Handles events the browser left queued before the fixture's members are destroyed.
    ~ReferenceBrowserWindow() override { QApplication::processEvents(); }

    // Browses MISC twin; the result is null when the browser did not stay open.
    frmReferences* Show() { return ShowReferences(state_, key_, "twin", "MISC", host_, nullptr); }

    ScriptedMessageService messages_;
    TempDir folder_;
    std::shared_ptr<esFiles> files_ = std::make_shared<esFiles>();
    ApplicationState state_ { folder_.Path(), files_ };
    std::string key_;
    NotingPage page_;
    std::shared_ptr<NotingHost> host_ = std::make_shared<NotingHost>();
};

TEST_F(ReferenceBrowserWindow, aStepAskedForWhileTheReferencesAreListedIsRefused)
{
    // A QPointer turns null once the browser is deleted.
    QPointer<frmReferences> browser = Show();
    ASSERT_NE(browser, nullptr);
    auto* back = browser->findChild<QAction*>(QStringLiteral("Back"));
    ASSERT_TRUE(back->isEnabled());
    back->trigger();
    ASSERT_EQ(page_.Calls, (std::vector<std::string> { "hold", "Back" })) << "a step between listings runs";

    // The step lists again; a second step asked for meanwhile is refused.
    page_.Calls.clear();
    // The step lists again, and at that listing's first report the same action is triggered once
    // more.
    host_->Display.OnFirstReport = [back] { back->trigger(); };
    back->trigger();
    // Only the outer step reaches the page; the nested trigger adds no call.
    EXPECT_EQ(page_.Calls, (std::vector<std::string> { "Back" }));
    browser->close();
}

TEST_F(ReferenceBrowserWindow, aCloseWhileTheReferencesAreListedWaitsForTheListingAndThenFreesEverything)
{
    // Closes every browser window while its first listing is still running.
    host_->Display.OnFirstReport = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* browser = qobject_cast<frmReferences*>(window))
                browser->close();
        }
    };

    EXPECT_EQ(Show(), nullptr) << "the browser closed as soon as its first listing had returned";

    // Navigation and commands are each held once and freed once, around the single report and
    // Done.
    EXPECT_EQ(page_.Calls, (std::vector<std::string> { "hold", "free" }));
    EXPECT_EQ(host_->Holds, (std::vector<bool> { true, false }));
    EXPECT_EQ(host_->Display.Calls.size(), 1u);
    EXPECT_EQ(host_->Display.DoneCount, 1);
    EXPECT_EQ(files_->TextLookups().Count(), 0);
}

} // namespace
} // namespace sorlent::test
