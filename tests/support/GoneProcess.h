#pragma once

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sys/types.h>

namespace sorlent::test {

/// A process number that no running process has: the highest free one below the system's limit.
inline ::pid_t GoneProcessId()
{
    ::pid_t limit = 32768;
    std::ifstream("/proc/sys/kernel/pid_max") >> limit;
    for (::pid_t pid = limit - 1; pid > 1; --pid) {
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return pid;
    }
    return 0;
}

} // namespace sorlent::test
