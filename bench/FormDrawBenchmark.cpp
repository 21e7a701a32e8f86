// Google Benchmark cases for the record form's pane: drawing a full page of heading rows (a main heading, a
// record heading, 126 subrecord headings and the "More" button) in the editor window, which needs no data
// file; and building and drawing the first page of the record with the most subrecords of a data file
// (argument or SORLENT_BENCH_FILE), its field rows included. Each is timed until the window has painted
// the rows. The window runs offscreen unless the environment names another platform.
//
//     sorlent_form_draw_benchmarks [--benchmark_...] [FILE]

#include "LargestRecord.h"
#include "QuietEditorHost.h"
#include "WindowBenchmarkMain.h"

#include "app/ApplicationState.h"
#include "editor/form/FormBuilder.h"
#include "editor/form/RecordFormController.h"
#include "editor/form/RecordFormPane.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "workspace/esFiles.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace sorlent;

std::string BenchFile;

/// The editor window, shown, with the record form's controller and its pane over a file.
struct FormWindow
{
    explicit FormWindow(
        std::shared_ptr<esfile> file = nullptr, std::shared_ptr<Config> formatTemplate = nullptr)
    {
        application.FormatTemplate = std::move(formatTemplate);
        area.resize(1000, 700);
        window.CurrentFile = file;
        RecordFormContext context;
        context.ShownFile = &window.CurrentFile;
        auto form = std::make_unique<RecordFormController>(application, std::move(context));
        controller = form.get();
        auto pane = std::make_unique<RecordFormPane>(window, *form);
        rows = pane.get();
        form->SetView(std::move(pane));
        window.SetRecordForm(std::move(form));
        area.show();
        window.show();
        window.resize(1000, 700);
    }

    ApplicationState application { std::filesystem::temp_directory_path(), std::make_shared<esFiles>() };
    QWidget area;
    frmLowLevelEdit window { application, std::make_unique<bench::QuietEditorHost>(), &area };
    RecordFormController* controller = nullptr;
    RecordFormPane* rows = nullptr;
};

void DrawFullPageOfHeadings(benchmark::State& state)
{
    FormWindow shown;
    RecordFormController& controller = *shown.controller;
    RecordFormPane& rows = *shown.rows;

    using enum FormEntryKind;
    const auto add = [&controller](FormEntryKind kind, const char* caption) {
        auto entry = controller.FormEntries.Add();
        entry->FormEntryType = kind;
        entry->Caption = caption;
    };
    add(MainHeadingRow, "Non Player Character");
    add(RecordHeadingRow, "NPC_: fargoth");
    for (int n = 0; n < 126; ++n)
        add(SubrecordHeadingRow, "NPCO");
    add(MoreRow, "");

    // Each drawing destroys the rows of the last one and makes them anew.
    for (auto _ : state) {
        rows.DrawForm(true);
        QApplication::processEvents();
    }
    state.counters["entries"] = static_cast<double>(controller.FormEntries.Count());
}

void BuildAndDrawFirstPageOfLargestRecord(benchmark::State& state)
{
    if (BenchFile.empty()) {
        state.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return;
    }
    static bench::LargestRecordFile loaded(BenchFile);
    FormWindow shown(loaded.file, loaded.formatTemplate);
    RecordFormController& controller = *shown.controller;
    RecordFormPane& rows = *shown.rows;

    std::int32_t fields = 0;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.file->PackRecord(loaded.Key, false);
        controller.FormEntries.clear();
        state.ResumeTiming();
        bool full = false;
        FormBuilder builder(*loaded.file, loaded.formatTemplate.get(), controller.FormEntries, full, nullptr);
        builder.SelectedRecordPage(loaded.Key, 1);
        rows.DrawForm(true);
        QApplication::processEvents();
    }
    for (const auto& entry : controller.FormEntries)
        fields += entry->IsData ? 1 : 0;
    state.SetLabel(loaded.Key);
    state.counters["entries"] = static_cast<double>(controller.FormEntries.Count());
    state.counters["fields"] = static_cast<double>(fields);
}

BENCHMARK(DrawFullPageOfHeadings)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BuildAndDrawFirstPageOfLargestRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sorlent::bench::RunWindowBenchmarks(argc, argv, BenchFile);
}
