#pragma once

#include <string>

namespace rodida {

// The log's path for a part program: its extension (from the last "." after the last "\", "/"
// or ":") replaced by ".LOG", or ".LOG" appended when the name has none.
std::string LogFileName(const std::string& programPath);

}  // namespace rodida
