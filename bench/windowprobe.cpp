// windowprobe: opens a data file in the editor's main window through File > Open, as a user does: the
// open dialog comes up, the file's full name is typed into its name box and Return is pressed. Prints the
// milliseconds from that Return until the file's tree is shown and the window has handled every event the
// open left behind, and the same for the engine's own load of the file without a window, one
// "name: value" line each, and the main thread's processor time of both, split into user and kernel time
// beside its page faults and context switches and the whole process's processor time, which tell work
// that ran slower apart from waits on other threads. The window runs offscreen unless the
// environment names another platform. The engine loads after the window, with the window's file still open;
// --window-only or --engine-only times one of the two alone, the first load of its process, so that
// separate runs of each, taken in turn, compare the two without the first favouring the second or the
// other way round.
//
//     windowprobe [--template FILE] [--window-only | --engine-only] FILE

#include "DefaultTemplate.h"
#include "ScratchFolder.h"
#include "SilentMessages.h"

#include "app/ApplicationState.h"
#include "app/CommandId.h"
#include "config/Config.h"
#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "engine/esfile.h"
#include "platform/Registry.h"
#include "platform/qt/QtYieldHook.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"
#include "workspace/esFiles.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace sorlent;

constexpr std::string_view Usage
    = "usage: windowprobe [--template FILE] [--window-only | --engine-only] FILE";

/// What a run times.
struct Steps
{
    bool Window = true;
    bool Engine = true;
};

/// The wall time and the main thread's processor time since Start.
class Stopwatch
{
public:
    void Start()
    {
        cpuStart_ = ThreadCpuMs();
        (void)getrusage(RUSAGE_THREAD, &threadStart_);
        (void)getrusage(RUSAGE_SELF, &processStart_);
        wall_.start();
    }
    /// Prints the main thread's page faults, context switches and user and kernel time, and the whole
    /// process's processor time, since Start, one "`prefix`_name: value" line each.
    void PrintUsage(std::string_view prefix) const
    {
        rusage thread {};
        rusage process {};
        (void)getrusage(RUSAGE_THREAD, &thread);
        (void)getrusage(RUSAGE_SELF, &process);
        const auto processMs
            = Ms(process.ru_utime, processStart_.ru_utime) + Ms(process.ru_stime, processStart_.ru_stime);
        std::cout << prefix << "_minor_faults: " << thread.ru_minflt - threadStart_.ru_minflt << '\n'
                  << prefix << "_voluntary_switches: " << thread.ru_nvcsw - threadStart_.ru_nvcsw << '\n'
                  << prefix << "_involuntary_switches: " << thread.ru_nivcsw - threadStart_.ru_nivcsw << '\n'
                  << prefix << "_thread_user_ms: " << Ms(thread.ru_utime, threadStart_.ru_utime) << '\n'
                  << prefix << "_thread_sys_ms: " << Ms(thread.ru_stime, threadStart_.ru_stime) << '\n'
                  << prefix << "_process_cpu_ms: " << processMs << '\n';
    }
    [[nodiscard]] bool Started() const { return wall_.isValid(); }
    [[nodiscard]] long long WallMs() const { return wall_.elapsed(); }
    [[nodiscard]] long long CpuMs() const { return ThreadCpuMs() - cpuStart_; }

private:
    static long long ThreadCpuMs()
    {
        timespec now {};
        (void)clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }
    static long long Ms(const timeval& later, const timeval& earlier)
    {
        return (later.tv_sec - earlier.tv_sec) * 1000LL + (later.tv_usec - earlier.tv_usec) / 1000;
    }

    QElapsedTimer wall_;
    long long cpuStart_ = 0;
    rusage threadStart_ {};
    rusage processStart_ {};
};

/// Types `file` into the next open dialog that comes up and presses Return there; `pressed` starts when
/// the key goes down.
class DialogTypist
{
public:
    DialogTypist(std::filesystem::path file, Stopwatch& pressed)
        : file_(std::move(file))
        , pressed_(pressed)
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Act(); });
        poll_.start(1);
    }

    [[nodiscard]] bool Acted() const noexcept { return acted_; }

private:
    void Act()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll_.stop();
        acted_ = true;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        name->setText(QString::fromStdString(file_.string()));
        pressed_.Start();
        QTest::keyClick(name, Qt::Key_Return);
    }

    std::filesystem::path file_;
    Stopwatch& pressed_;
    QTimer poll_;
    bool acted_ = false;
};

int Probe(const std::filesystem::path& templatePath, const std::filesystem::path& file, Steps steps)
{
    // The program folder is a scratch one with the format template: the probe must not read or change the
    // settings, recent files or indices of an installed program.
    const bench::ScratchFolder programFolder("windowprobe-");
    std::filesystem::copy_file(templatePath, programFolder.Path() / "ESTemplate.ini");
    bench::SilentMessages messages;
    const ScopedMessageService installedMessages(messages);
    // The program's own hook: a long operation's progress reports let the window handle its events.
    const QtYieldHook yieldHook;

    auto files = std::make_shared<esFiles>();
    ApplicationState state(programFolder.Path(), files);
    StartProgram(state, Registry(programFolder.Path() / "prefix"));
    state.DataFilesPath = std::filesystem::absolute(file).parent_path();

    // The engine's load of the same file, for the ratio of the two; the file stays loaded like the window's.
    esfile alone;
    alone.FormatTemplate = state.FormatTemplate;
    alone.IndexFolder = programFolder.Path();
    alone.FileTitle = file.filename().string();
    // Loads the file into `alone` and prints the figures of that load.
    const auto loadEngine = [&] {
        Stopwatch loading;
        loading.Start();
        const auto loaded = alone.LoadFile(file.string(), true, false, nullptr);
        const auto loadMs = loading.WallMs();
        const auto loadCpuMs = loading.CpuMs();
        loading.PrintUsage("load");
        if (loaded != esfile::LoadSucceeded) {
            std::cerr << "windowprobe: the engine could not load " << file << '\n';
            return false;
        }
        std::cout << "records: " << alone.RecordCount << '\n'
                  << "load_ms: " << loadMs << '\n'
                  << "load_cpu_ms: " << loadCpuMs << '\n';
        return true;
    };
    if (!steps.Window)
        return loadEngine() ? 0 : 1;

    frmMain window(state);
    window.LoadAndShow();
    QApplication::processEvents();

    Stopwatch pressed;
    DialogTypist typist(std::filesystem::absolute(file), pressed);
    window.Command(CommandId::mnuFileOpen)->trigger();
    QApplication::processEvents();
    const auto openMs = pressed.Started() ? pressed.WallMs() : -1;
    const auto openCpuMs = pressed.Started() ? pressed.CpuMs() : -1;
    if (pressed.Started())
        pressed.PrintUsage("open");
    if (!typist.Acted() || files->Count() < 2) {
        std::cerr << "windowprobe: " << file << " was not opened (" << messages.Count << " messages)\n";
        return 1;
    }
    const auto* editor = dynamic_cast<frmLowLevelEdit*>(window.CurrentPage());
    const auto categories = editor ? editor->TreeModel().rowCount() : 0;

    std::cout << "categories: " << categories << '\n'
              << "messages: " << messages.Count << '\n'
              << "open_ms: " << openMs << '\n'
              << "open_cpu_ms: " << openCpuMs << '\n';
    if (!steps.Engine)
        return 0;
    return loadEngine() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path templatePath;
    std::filesystem::path file;
    Steps steps;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--template" && i + 1 < argc) {
            templatePath = argv[++i];
        } else if (argument == "--window-only" && steps.Engine && steps.Window) {
            steps.Engine = false;
        } else if (argument == "--engine-only" && steps.Engine && steps.Window) {
            steps.Window = false;
        } else if (!argument.starts_with("--") && file.empty()) {
            file = argument;
        } else {
            std::cerr << "windowprobe: unexpected argument '" << argument << "'\n" << Usage << '\n';
            return 2;
        }
    }
    if (file.empty()) {
        std::cerr << Usage << '\n';
        return 2;
    }
    if (templatePath.empty())
        templatePath = bench::DefaultTemplatePath();
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    try {
        return Probe(templatePath, file, steps);
    } catch (const std::exception& error) {
        std::cerr << "windowprobe: " << error.what() << '\n';
        return 1;
    }
}
