#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

namespace sorlent::test {

/// The shared folder of real data files made by other tools, beside the project.
inline std::filesystem::path CorpusFolder()
{
    return std::filesystem::path(SORLENT_SOURCE_DIR) / ".." / "shared" / "corpus";
}

/// Every data file of the corpus, sorted; empty when the folder is absent.
inline std::vector<std::filesystem::path> CorpusFiles()
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder(), error)) {
        const auto extension = entry.path().extension().string();
        if (entry.is_regular_file() && extension != ".md" && extension != ".py")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace sorlent::test

/// Skips the current test when the corpus folder is absent.
#define SORLENT_REQUIRE_CORPUS()                                                                             \
    do {                                                                                                     \
        if (sorlent::test::CorpusFiles().empty())                                                            \
            GTEST_SKIP() << "no corpus at " << sorlent::test::CorpusFolder();                                \
    } while (false)
