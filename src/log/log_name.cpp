/*
 * Derives the log's path by text alone, ignoring dots in folder names: "C:\v1.2\part" becomes
 * "C:\v1.2\part.LOG", and "part.nc" becomes "part.LOG".
 */
#include "log/log_name.h"

namespace rodida {

std::string LogFileName(const std::string& programPath) {
  const size_t dot = programPath.find_last_of('.');
  const size_t separator = programPath.find_last_of("\\/:");
  const bool hasExtension =
      dot != std::string::npos && (separator == std::string::npos || dot > separator);
  return (hasExtension ? programPath.substr(0, dot) : programPath) + ".LOG";
}

}  // namespace rodida
