#pragma once

#include <string>

class QWidget;

namespace sorlent {

class ApplicationState;

/// Opens the configuration editor modally over `owner` on the file `fileName` of the program folder (a new
/// configuration when the name is empty): `CurrentConfigPath` becomes the file's full path and
/// `CurrentConfigTitle` the name (both empty for an empty name). After the editor has closed, a name that
/// is "ESTemplate.ini" in any case has the format template read again from the program folder.
void EditConfigFile(ApplicationState& state, const std::string& fileName, QWidget* owner);

} // namespace sorlent
