/*
 * Reads HOME, XDG_DATA_HOME and WINEPREFIX once, taking the home folder from the password database
 * when HOME is unset or empty.
 */
#include "platform/Environment.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace sorlent {

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFromPasswordDatabase()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system suggests no size, and then a 16384-byte buffer is used.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    // A lookup error, no entry for the user, or an entry without a home folder all give empty
    // text.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir)
        return {};
    return found->pw_dir;
}

} // namespace

Environment Environment::FromProcess()
{
    Environment environment;
    environment.Home = Variable("HOME");
    if (environment.Home.empty())
        environment.Home = HomeFromPasswordDatabase();
    environment.XdgDataHome = Variable("XDG_DATA_HOME");
    environment.WinePrefix = Variable("WINEPREFIX");
    return environment;
}

} // namespace sorlent
