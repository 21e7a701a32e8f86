#pragma once

#include <string>

namespace sorlent {

/// The environment variables the platform layers read, taken once from the process so that tests can
/// hand in their own. An empty text means the variable is unset or empty.
struct Environment
{
    std::string Home;
    std::string XdgDataHome;
    std::string WinePrefix;

    /// The running process's values. A missing HOME falls back to the user's entry in the password
    /// database, so the folders below it never become relative paths.
    [[nodiscard]] static Environment FromProcess();
};

} // namespace sorlent
