#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sorlent {

/// The workspace key of a new file, which is also its file name, save name and title: "NewFile" while no
/// open file has that key (`KeyExists` answers for the workspace), otherwise "NewFile" followed by the
/// smallest number from 1 on, in at least three digits, that no open file has ("NewFile001").
[[nodiscard]] std::string NewFileKey(const std::function<bool(std::string_view)>& KeyExists);

} // namespace sorlent
