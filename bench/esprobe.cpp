// esprobe: loads a data file with the engine, optionally unpacks and decodes every record and saves it
// again, closes it, and prints what it found and how long each step took, one "name: value" line each.
// Unpacking packs each record again after its subrecords are counted; with --leave-unpacked the records
// keep their subrecords, as with the editor's "leave records unpacked". With --dump it first prints the
// engine's own text dump of the loaded file, so that its decoded values can be compared with another
// reader's. A damaged file is probed with the records before the damage, and a line "damaged" says so.
//
//     esprobe [--template FILE] [--unpack [--leave-unpacked]] [--dump] [--save OUT] FILE

#include "DefaultTemplate.h"
#include "ScratchFolder.h"

#include "config/Config.h"
#include "config/ProgramFiles.h"
#include "engine/SubrecordCensus.h"
#include "engine/esfile.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace sorlent;

struct Options
{
    std::filesystem::path TemplatePath;
    bool Unpack = false;
    bool Dump = false;
    bool LeaveUnpacked = false;
    std::optional<std::filesystem::path> SaveTo;
    std::filesystem::path File;
};

constexpr std::string_view Usage
    = "usage: esprobe [--template FILE] [--unpack [--leave-unpacked]] [--dump] [--save OUT] FILE";

/// The options of the command line; nothing, after a message, when they are not usable.
std::optional<Options> ReadOptions(int argc, char** argv)
{
    Options options;
    std::optional<std::filesystem::path> file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--template" && hasValue) {
            options.TemplatePath = argv[++i];
        } else if (argument == "--save" && hasValue) {
            options.SaveTo = argv[++i];
        } else if (argument == "--unpack") {
            options.Unpack = true;
        } else if (argument == "--dump") {
            options.Dump = true;
        } else if (argument == "--leave-unpacked") {
            options.LeaveUnpacked = true;
        } else if (!argument.starts_with("--") && !file) {
            file = argument;
        } else {
            std::cerr << "esprobe: unexpected argument '" << argument << "'\n" << Usage << '\n';
            return std::nullopt;
        }
    }
    if (!file) {
        std::cerr << Usage << '\n';
        return std::nullopt;
    }
    options.File = *file;
    if (options.TemplatePath.empty())
        options.TemplatePath = bench::DefaultTemplatePath();
    return options;
}

/// Milliseconds taken by `step`.
template <class Step> long long TimeMs(Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

/// Prints the engine's text dump of `file` to standard output: every record with every decoded field, one
/// tab-separated line per field that names its record, subrecord and field with their header texts. The
/// engine writes the dump into the "Dumps" folder of a program folder; a scratch one stands in for it.
void PrintDump(esfile& file)
{
    constexpr std::int32_t FieldsDepth = 2;
    const bench::ScratchFolder programFolder("esprobe-dump-");
    std::filesystem::create_directory(programFolder.Path() / DumpsFolderName);
    const auto path = file.DumpAsText(FieldsDepth, true, true, false, false, nullptr, programFolder.Path());
    std::ifstream dump(path, std::ios::binary);
    // Inserting an empty buffer would leave the stream failed for the lines after the dump.
    if (dump.peek() != std::ifstream::traits_type::eof())
        std::cout << dump.rdbuf();
    std::cout.flush();
}

int Probe(const Options& options)
{
    auto formatTemplate = std::make_shared<Config>();
    if (formatTemplate->OpenFile(options.TemplatePath.string()) != 0) {
        std::cerr << "esprobe: cannot read the format template " << options.TemplatePath << '\n';
        return 1;
    }

    // The reference index the load writes goes to a folder removed with its content when the probe ends.
    const bench::ScratchFolder indices("esprobe-");
    auto held = std::make_unique<esfile>();
    auto& file = *held;
    file.FormatTemplate = formatTemplate;
    file.IndexFolder = indices.Path();
    file.FileTitle = options.File.filename().string();
    file.LeaveRecordsUnpacked = options.LeaveUnpacked;

    std::int32_t result = 0;
    const auto loadMs = TimeMs([&] { result = file.LoadFile(options.File.string(), true, true, nullptr); });
    // A damaged file opens with the records before the damage, as in the editor: they are probed too.
    const bool damaged = result == esfile::LoadDamaged;
    if (result != esfile::LoadSucceeded && !damaged) {
        std::cerr << "esprobe: " << options.File << " could not be loaded (result " << result << ")\n";
        return 1;
    }

    if (options.Dump)
        PrintDump(file);

    SubrecordCensus census;
    long long unpackMs = 0;
    if (options.Unpack)
        unpackMs = TimeMs([&] {
            for (std::int32_t index = 0; index <= file.RecordsUBound(); ++index) {
                census.TakeRecord(file, index);
                file.PackRecord(index, file.LeaveRecordsUnpacked);
            }
        });

    bool saved = true;
    long long saveMs = 0;
    if (options.SaveTo)
        saveMs = TimeMs([&] { saved = file.Save(options.SaveTo->string(), "", false, nullptr); });

    const auto records = file.RecordCount;
    const auto closeMs = TimeMs([&] { held.reset(); });

    std::cout << "records: " << records << '\n';
    if (damaged)
        std::cout << "damaged: only the records before the damage were read\n";
    if (options.Unpack) {
        const auto& totals = census.Totals();
        std::cout << "subrecords: " << totals.Subrecords << '\n'
                  << "undescribed: " << totals.Undescribed << '\n'
                  << "leftover: " << totals.Leftover << '\n'
                  << "undecoded: " << totals.Undecoded << '\n'
                  << "overrun: " << totals.Overrun << '\n';
    }
    std::cout << "load_ms: " << loadMs << '\n';
    if (options.Unpack)
        std::cout << "unpack_ms: " << unpackMs << '\n';
    if (options.SaveTo)
        std::cout << "save_ms: " << saveMs << '\n';
    std::cout << "close_ms: " << closeMs << '\n';
    if (!saved) {
        std::cerr << "esprobe: " << *options.SaveTo << " could not be saved\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = ReadOptions(argc, argv);
    if (!options)
        return 2;
    try {
        return Probe(*options);
    } catch (const std::exception& error) {
        std::cerr << "esprobe: " << error.what() << '\n';
        return 1;
    }
}
