#pragma once

#include <QRegularExpression>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class Config;
struct Environment;

/// One known tool of "Signatures.ini": a group whose name is the title and whose `Filename` names the
/// file to look for (wildcards "*" and "?" allowed, any case).
struct ToolSignature
{
    std::string Title;
    std::string Filename;
    /// The text before the first comma of `Category`; "Root" when missing or empty.
    std::string Category;
};

/// The usable signatures of `signatures` in file order: groups without a `Filename`, or with an empty
/// one, are left out.
[[nodiscard]] std::vector<ToolSignature> ReadToolSignatures(const Config& signatures);

/// False for the file-system types that hold no installed tools or are slow or unsafe to walk: pseudo,
/// memory, network, disk-image and optical file systems.
[[nodiscard]] bool IsScannableFileSystem(std::string_view type);

/// The folders a drive scan walks, in order: Wine's drive C of the prefix (when it exists), then the
/// root of every mounted volume of a scannable file system, sorted.
[[nodiscard]] std::vector<std::filesystem::path> ToolScanRoots(const Environment& environment);

/// Walks folders for the files of known tools and appends each tool found to the "Tools" group of the
/// settings. A folder is searched before its subfolders, names sorted; dot-folders, symbolic links and
/// other mount points are not entered; dot-files never match; unreadable folders are skipped. A tool
/// whose title "Tools" already holds, in any case, is never added again, so the first hit wins.
class ToolScanner
{
public:
    /// Told the folder about to be searched; returns false to cancel the scan.
    using Progress = std::function<bool(const std::filesystem::path& folder)>;

    ToolScanner(Config& settings, std::vector<ToolSignature> signatures, Progress progress);

    /// Walks `root` and everything below it on the same file system. False once the scan was cancelled.
    bool ScanFolder(const std::filesystem::path& root);

private:
    bool Walk(const std::filesystem::path& folder, unsigned long long device);
    void Match(const std::filesystem::path& folder, const std::vector<std::string>& files);

    Config& settings_;
    std::vector<ToolSignature> signatures_;
    std::vector<QRegularExpression> patterns_;
    Progress progress_;
};

} // namespace sorlent
