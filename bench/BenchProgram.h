#pragma once

#include "DefaultTemplate.h"
#include "ScratchFolder.h"
#include "SilentMessages.h"

#include "app/ApplicationState.h"
#include "config/Config.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"
#include "workspace/esFiles.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sorlent::bench {

/// The program a window benchmark drives: its program folder a scratch folder, its workspace reading the
/// default format template, and the program's messages counted, not shown, while it lives.
struct BenchProgram
{
    explicit BenchProgram(std::string_view folderPrefix)
        : installed(messages)
        , folder(folderPrefix)
        , files(std::make_shared<esFiles>())
        , state(folder.Path(), files)
    {
        const auto formatTemplate = OpenDefaultTemplate();
        files->SetConfig(formatTemplate);
        state.FormatTemplate = formatTemplate;
    }

    /// Adds the data file at `path` to the workspace as the current file, titled by its name, its indices
    /// kept in the scratch folder. Loading it is the caller's step.
    std::shared_ptr<esfile> AddCurrentFile(const std::string& path)
    {
        auto file = files->Add(path);
        file->FileTitle = std::filesystem::path(path).filename().string();
        file->IndexFolder = folder.Path();
        state.CurrentFileKey = path;
        return file;
    }

    SilentMessages messages;
    ScopedMessageService installed;
    ScratchFolder folder;
    std::shared_ptr<esFiles> files;
    ApplicationState state;
};

} // namespace sorlent::bench
