#pragma once

#include "shell/ShellWorkspace.h"

#include <memory>
#include <string>
#include <vector>

namespace sorlent {

/// A workspace that holds the open files and the two options and nothing more: no reference rules, no
/// relatives, no progress or cancel state. Shutdown releases the files in one step, last added first, and
/// leaves no step text.
class SimpleWorkspace : public ShellWorkspace
{
public:
    void SetConfig(std::shared_ptr<const sorlent::Config> config) override;
    void SetLeaveRecordsUnpacked(bool leaveUnpacked) override;
    void SetSafeCutBehaviour(bool safeCut) override;
    std::shared_ptr<esfile> Add(std::string_view FileName) override;
    [[nodiscard]] std::int32_t Count() const override;
    [[nodiscard]] std::shared_ptr<esfile> Item(std::int32_t position) const override;
    [[nodiscard]] std::shared_ptr<esfile> Item(std::string_view key) const override;
    [[nodiscard]] bool Exists(std::string_view key) const override;
    [[nodiscard]] std::string ProgAction() const override;
    void Shutdown() override;

    [[nodiscard]] const std::shared_ptr<const sorlent::Config>& Config() const noexcept { return config_; }
    [[nodiscard]] bool LeaveRecordsUnpacked() const noexcept { return leaveRecordsUnpacked_; }
    [[nodiscard]] bool SafeCutBehaviour() const noexcept { return safeCutBehaviour_; }

private:
    [[nodiscard]] std::shared_ptr<esfile> Find(std::string_view key) const;

    struct OpenFile
    {
        std::string Key; ///< the key the file was added under; it never changes while the file is open
        std::shared_ptr<esfile> File;
    };

    std::vector<OpenFile> files_;
    std::shared_ptr<const sorlent::Config> config_;
    bool leaveRecordsUnpacked_ = false;
    bool safeCutBehaviour_ = false;
};

} // namespace sorlent
