// The cutter radius text of the command line, read as the window's field reads it.
#pragma once

#include <string>

namespace rodida {

// A warning when the field's reading of `text` is not the number the text says ("abc" is read
// as 0, "1e9" as 1, "12.5" as 12), or an empty text when it is.
std::string RadiusWarning(const std::string& text);

}  // namespace rodida
