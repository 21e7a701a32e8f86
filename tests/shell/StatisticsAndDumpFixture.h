#pragma once

#include "app/ApplicationState.h"
#include "engine/esfile.h"
#include "support/DataFileBuilder.h"
#include "support/LoadedStore.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "workspace/esFiles.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace sorlent::test {

/// A program state whose current file is read from what a DataFileBuilder composed, with a "Dumps" folder
/// and an owner window for the dialogs.
class CurrentFileTest : public testing::Test
{
protected:
    CurrentFileTest() { std::filesystem::create_directory(folder_.Path() / "Dumps"); }

    /// Makes the file the current one, as a load leaves it.
    std::shared_ptr<esfile> MakeCurrent(
        const DataFileBuilder& builder, const std::string& title = "Plugin.esp")
    {
        const std::string key = (folder_.Path() / title).string();
        auto file = files_->Add(key);
        FillStoreAsLoaded(*file, builder.Write(folder_.Path() / title));
        file->FileTitle = title;
        state_.CurrentFileKey = key;
        return file;
    }

    TempDir folder_;
    ScriptedMessageService messages_;
    std::shared_ptr<esFiles> files_ = std::make_shared<esFiles>();
    ApplicationState state_ { folder_.Path(), files_ };
    QWidget owner_;
};

} // namespace sorlent::test
