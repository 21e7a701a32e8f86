/*
 * Finds a command's row in the command table by a linear search on its identifier.
 */
#include "shell/MainCommands.h"

#include <algorithm>

namespace sorlent {

const MainCommand* FindCommandRow(std::span<const MainCommand> commands, CommandId command)
{
    const auto row
        = std::ranges::find_if(commands, [command](const MainCommand& each) { return each.Id == command; });
    return row == commands.end() ? nullptr : &*row;
}

} // namespace sorlent
