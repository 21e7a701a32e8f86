#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sorlent {

/// The file name the save dialog proposes for a file titled `FileTitle`: its base name, a number of three
/// digits and the extension of the file's type `TypeExtension` (".esp"), with the smallest number from 1
/// whose name `NameTaken` does not answer True for (the caller tests the folder the file is proposed in).
///
/// A title without "." is all base name and gets `TypeExtension`; otherwise its last four characters are
/// its extension and the rest the base name. The title's extension stays when it names the type in
/// another case and gives way to `TypeExtension` otherwise, so that a master changed to a plug-in is
/// proposed as a plug-in. A base name that ends in three decimal digits loses them, so that a numbered
/// file is not numbered twice: "Test.esp" gives "Test001.esp", "MyMod004.esp" "MyMod001.esp" and "NewFile"
/// of a plug-in "NewFile001.esp".
[[nodiscard]] std::string ProposeSaveName(std::string_view FileTitle, std::string_view TypeExtension,
    const std::function<bool(std::string_view name)>& NameTaken);

} // namespace sorlent
