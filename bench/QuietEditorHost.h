#pragma once

#include "editor/tree/EditorHost.h"

namespace sorlent::bench {

/// A main window that shows no progress and lets the editor window enable anything.
class QuietEditorHost final : public EditorHost
{
public:
    ProgressCallback* Progress() override { return nullptr; }
    void SetStatusText() override { }
    void Report(const CommandFact&) override { }
    bool CommandEnabled(CommandId) const override { return true; }
    void SetCoolBarEnabled(bool) override { }
    void ShowRecentFileItems() override { }
    void ClickFileButton(const std::string&) override { }
    void PopupContextMenu(std::optional<ScreenPoint> /*at*/) override { }
    void SetPageTabsEnabled(bool) override { }
};

} // namespace sorlent::bench
