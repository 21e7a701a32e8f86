#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sorlent {

/// The file name the save dialog proposes for a file titled `FileTitle`: its base name, a number of three
/// digits and its extension, with the smallest number from 1 whose name `NameTaken` does not answer True
/// for (the caller tests the folder the file is proposed in).
///
/// A title without "." is all base name and has no extension; otherwise its last four characters are
/// the extension (".esp") and the rest the base name. A base name that ends in three decimal digits
/// loses them, so that a numbered file is not numbered twice: "Test.esp" gives "Test001.esp",
/// "MyMod004.esp" "MyMod001.esp" and "NewFile" "NewFile001".
[[nodiscard]] std::string ProposeSaveName(
    std::string_view FileTitle, const std::function<bool(std::string_view name)>& NameTaken);

} // namespace sorlent
