// Google Benchmark case for the record form's pane: drawing a full page of heading rows (a main heading, a
// record heading, 126 subrecord headings and the "More" button) in the editor window, timed until the
// window has painted them. It needs no data file. The window runs offscreen unless the environment names
// another platform.
//
//     sorlent_form_draw_benchmarks [--benchmark_...]

#include "QuietEditorHost.h"

#include "app/ApplicationState.h"
#include "editor/form/RecordFormController.h"
#include "editor/form/RecordFormPane.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "workspace/esFiles.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace sorlent;

void DrawFullPageOfHeadings(benchmark::State& state)
{
    ApplicationState application(std::filesystem::temp_directory_path(), std::make_shared<esFiles>());
    QWidget area;
    area.resize(1000, 700);
    frmLowLevelEdit window(application, std::make_unique<bench::QuietEditorHost>(), &area);
    auto form = std::make_unique<RecordFormController>(application, RecordFormContext());
    RecordFormController& controller = *form;
    auto pane = std::make_unique<RecordFormPane>(window, controller);
    RecordFormPane& rows = *pane;
    form->SetView(std::move(pane));
    window.SetRecordForm(std::move(form));
    area.show();
    window.show();
    window.resize(1000, 700);

    const auto add = [&controller](std::int32_t kind, const char* caption) {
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

BENCHMARK(DrawFullPageOfHeadings)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
