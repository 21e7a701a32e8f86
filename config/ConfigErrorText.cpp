/*
 * Builds a failure message from a ConfigReport; the line part is added only when LineNumber is
 * positive.
 */
#include "config/ConfigErrorText.h"

namespace sorlent {

std::string ConfigErrorText(std::string_view what, const ConfigReport& report)
{
    std::string text = "Error: " + std::string(what) + "\n\n" + report.Description;
    text += "\nFile: " + report.FileName;
    if (report.LineNumber > 0)
        text += "\nLine " + std::to_string(report.LineNumber) + ": " + report.Line;
    return text;
}

} // namespace sorlent
