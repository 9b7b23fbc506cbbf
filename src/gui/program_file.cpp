/*
 * Tests a path for existence, kind, read permission and size, in that order, and returns the text
 * for the first test that refuses it; the file is never opened.
 */
#include "gui/program_file.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace rodida {

std::string ProgramFileProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Comes before the test of ec, which may be set for a missing file too and would give the vaguer
  // text.
  if (status.type() == fs::file_type::not_found) return "there is no file " + path;
  if (ec) return "cannot read " + path + ": " + ec.message();
  if (status.type() == fs::file_type::directory) return path + " is a folder";
  if (status.type() != fs::file_type::regular) {
    return path + " is not a regular file (a pipe, a device or a socket)";
  }
  if (::access(path.c_str(), R_OK) != 0) return path + " may not be read (permission denied)";
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > kMostProgramBytes) {
    return path + " is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(kMostProgramBytes >> 20) + " MiB a program may have";
  }
  return {};
}

}  // namespace rodida
