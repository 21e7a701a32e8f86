/*
 * Builds the command names from the same list as CommandId, in the same order, so a command's
 * value indexes its own name.
 */
#include "app/CommandId.h"

#include <array>

namespace sorlent {

namespace {

constexpr std::array<std::string_view, CommandCount> Names = {
#define SORLENT_COMMAND_NAME(name) #name,
    SORLENT_MAIN_COMMANDS(SORLENT_COMMAND_NAME)
#undef SORLENT_COMMAND_NAME
};

} // namespace

std::string_view CommandName(CommandId command)
{
    return Names.at(static_cast<std::size_t>(command));
}

} // namespace sorlent
