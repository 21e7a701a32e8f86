/*
 * Runs the esprobe tool as a child process on small data files built by DataFileBuilder and checks
 * what it writes to standard output. One test checks the dump of decoded fields and the counts
 * that follow it, and the other checks the report on a damaged file. Commands go through popen and
 * so through the shell, which is why paths are wrapped in single quotes.
 */
#include "support/DataFileBuilder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;

// The template file shipped in the source tree, so the tool decodes fields with the same
// definitions as the program.
const std::filesystem::path ShippedTemplatePath
    = std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / "ESTemplate.ini";

/// What esprobe writes to standard output when run with `arguments`, each already quoted.
std::string ProbeOutput(const std::string& arguments)
{
    const auto command = "'" + std::string(SORLENT_ESPROBE) + "' " + arguments;
    // pclose is the deleter, so the pipe is closed and the child is waited for on every return.
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return {};
    std::string output;
    char buffer[4096];
    // Reads until fread returns 0 at the end of the child's output; appending only `read` bytes
    // keeps a short last block correct.
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        output.append(buffer, read);
    return output;
}

std::string Quoted(const std::filesystem::path& path)
{
    // Single quotes keep a path with spaces as one shell word.
    return "'" + path.string() + "'";
}

TEST(Esprobe, dumpPrintsEachDecodedFieldOnALineNamingItsRecordAndSubrecordBeforeTheCounts)
{
    test::TempDir folder;
    const auto file = DataFileBuilder()
                          .Header(32)
                          .Record("DIAL")
                          .SubZ("NAME", "Balmora")
                          .Sub("DATA", Fields().Long(4))
                          .Write(folder / "topic.ess");

    const auto output = ProbeOutput("--dump --template " + Quoted(ShippedTemplatePath) + " " + Quoted(file));

    // Fields on a dump line are separated by tabs and the line ends in CR LF, while the count
    // lines end in LF only.
    const auto field = output.find("Record Name:DIAL Size:28 Header1:0 Flags:0\tSUBRECORD Name:DATA "
                                   "Size:4\tPROPERTY DialogueType:4\r\n");
    EXPECT_NE(field, std::string::npos) << output;
    // No "Unknown Data" means the template decoded every subrecord of the record.
    EXPECT_EQ(output.find("Unknown Data"), std::string::npos) << output;
    const auto counts = output.find("records: 1\n");
    EXPECT_NE(counts, std::string::npos) << output;
    // The dump must come before the counts.
    EXPECT_LT(field, counts);
}

TEST(Esprobe, aDamagedFileIsProbedWithTheRecordsBeforeTheDamageAndSaysSo)
{
    test::TempDir folder;
    const auto file = DataFileBuilder()
                          .Header()
                          .Record("GMST")
                          .SubZ("NAME", "sOne")
                          .Record("GMST")
                          .SubZ("NAME", "sTwo")
                          .SizeField(4)
                          .Record("GMST")
                          .SubZ("NAME", "sThree")
                          .Write(folder / "damaged.esp");

    const auto output = ProbeOutput(
        "--template " + Quoted(ShippedTemplatePath) + " " + Quoted(file) + " 2>/dev/null; echo \"exit: $?\"");

    // The tool counts one record and says the file is damaged.
    EXPECT_NE(
        output.find("records: 1\ndamaged: only the records before the damage were read\n"), std::string::npos)
        << output;
    EXPECT_NE(output.find("load_ms: "), std::string::npos) << output;
    // A damaged file still ends the probe with exit status 0.
    EXPECT_NE(output.find("exit: 0\n"), std::string::npos) << output;
}

} // namespace
} // namespace sorlent
