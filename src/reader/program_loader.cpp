#include "reader/program_loader.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace rodida {

namespace {

constexpr char kEndOfText = 26;

// How often `c` occurs in `text`; written as a sum of comparisons, which the compiler turns
// into wide vector steps: the loader counts three characters over the whole text.
size_t CountOf(std::string_view text, char c) {
  size_t count = 0;
  for (const char at : text) count += at == c ? 1 : 0;
  return count;
}

// `base`: the start of the text when the lines are cut in place from it, else nullptr;
// `lineFeed`: where the line's first line feed stands (npos for none).
void KeepLine(LoadedProgram& program, std::string_view line, int32_t editorLine, const char* base,
              size_t lineFeed) {
  line = line.substr(0, line.find(';'));
  if (line.empty()) return;
  if (lineFeed < line.size()) ++program.linesWithLineFeeds;
  if (base != nullptr) {
    program.lines.KeepInPlace(static_cast<size_t>(line.data() - base), line.size());
  } else {
    program.lines.push_back(line);
  }
  program.editorLines.push_back(editorLine);
}

// Where the text ends (at a byte 26 or its end), noting a byte 26 and what follows it.
std::string_view ReadableText(std::string_view text, LoadedProgram& program) {
  const size_t end = text.find(kEndOfText);
  if (end == std::string_view::npos) return text;
  const std::string_view all = text.substr(0, end);
  program.endOfTextLine = EditorLineBreaks(all) + 1;
  program.textAfterEnd = text.find_first_not_of("\r\n\x1a", end) != std::string_view::npos;
  return all;
}

void CountNulBytes(std::string_view all, LoadedProgram& program) {
  program.nulBytes = static_cast<int64_t>(CountOf(all, '\0'));
  if (program.nulBytes > 0)
    program.firstNulLine = EditorLineBreaks(all.substr(0, all.find('\0'))) + 1;
}

// The file's kind, refusing all but a regular file of a size the run can hold.
LoadStatus Classify(const std::string& path, std::uintmax_t& size) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return LoadStatus::Missing;
  if (ec)
    return ec == std::errc::permission_denied ? LoadStatus::PermissionDenied
                                              : LoadStatus::ReadFailed;
  if (status.type() == std::filesystem::file_type::directory) return LoadStatus::Folder;
  if (status.type() != std::filesystem::file_type::regular) return LoadStatus::NotRegularFile;
  size = std::filesystem::file_size(path, ec);
  if (ec) return LoadStatus::ReadFailed;
  return size > kMaxProgramBytes ? LoadStatus::TooLarge : LoadStatus::Loaded;
}

// Reads the file in large pieces into one text, room for its size taken first; a file that
// grows past the limit while it is read is refused like one that was too large from the start.
LoadStatus ReadText(const std::string& path, std::uintmax_t size, std::string& text) {
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return errno == EACCES || errno == EPERM ? LoadStatus::PermissionDenied
                                             : LoadStatus::ReadFailed;
  text.reserve(static_cast<size_t>(size));
  std::vector<char> piece(1 << 16);
  while (file.read(piece.data(), static_cast<std::streamsize>(piece.size())) || file.gcount() > 0) {
    text.append(piece.data(), static_cast<size_t>(file.gcount()));
    if (text.size() > kMaxProgramBytes) return LoadStatus::TooLarge;
  }
  return file.bad() ? LoadStatus::ReadFailed : LoadStatus::Loaded;
}

// What LoadProgram and LoadProgramFile tell of a file read (or refused) with `status`.
void SetStatus(LoadedProgram& program, LoadStatus status, std::uintmax_t size, size_t read) {
  program.status = status;
  program.fileSize = status == LoadStatus::TooLarge ? std::max<std::uintmax_t>(size, read) : size;
}

bool Readable(LoadStatus status) {
  return status == LoadStatus::Loaded || status == LoadStatus::ReadFailed;
}

}  // namespace

namespace {

// Cuts `text` into the program's lines, in place when `inPlace` (the text is then the buffer
// of program.lines, see ProgramText::InPlace).
void Split(std::string_view text, LoadedProgram& program, bool inPlace) {
  const char* base = inPlace ? text.data() : nullptr;
  const std::string_view all = ReadableText(text, program);
  CountNulBytes(all, program);
  const size_t crs = CountOf(all, '\r') + 1;
  program.lines.reserve(crs, inPlace ? 0 : all.size());
  int32_t editorLine = 1;
  size_t start = 0;
  for (size_t cr = all.find('\r'); cr != std::string_view::npos; cr = all.find('\r', start)) {
    // A line is read before it is kept: keeping it in place may move it over itself.
    const std::string_view line = all.substr(start, cr - start);
    // Most lines hold no line feed: one quick search tells.
    const size_t lineFeed = line.find('\n');
    const int32_t editorLines =
        lineFeed == std::string_view::npos
            ? 1
            : static_cast<int32_t>(CountOf(line.substr(lineFeed), '\n')) + 1;
    KeepLine(program, line, editorLine, base, lineFeed);
    editorLine += editorLines;
    start = cr + 1;
    if (start < all.size() && all[start] == '\n') ++start;
  }
  const std::string_view last = all.substr(start);
  const bool lastEnded = last.empty() || last.back() == '\n';
  program.editorLineCount = editorLine - 1 + EditorLineBreaks(last) + (lastEnded ? 0 : 1);
  program.readerLineCount = static_cast<int32_t>(crs) - (last.empty() ? 1 : 0);
  KeepLine(program, last, editorLine, base, last.find('\n'));
}

}  // namespace

LoadedProgram SplitProgram(std::string_view text) {
  LoadedProgram program;
  Split(text, program, false);
  program.lines.shrink_to_fit();
  return program;
}

ProgramText SplitProgramText(const std::string& text) {
  return SplitProgram(text).lines;
}

LoadStatus ReadProgramFile(const std::string& path, std::string& text, std::uintmax_t& size) {
  const LoadStatus status = Classify(path, size);
  return status == LoadStatus::Loaded ? ReadText(path, size, text) : status;
}

LoadedProgram LoadProgram(const std::string& path) {
  std::uintmax_t size = 0;
  std::string text;
  const LoadStatus status = ReadProgramFile(path, text, size);
  const size_t read = text.size();
  LoadedProgram program;
  if (Readable(status)) {
    // The file's text becomes the lines' buffer: no second copy of a large program.
    program.lines = ProgramText::InPlace(std::move(text));
    Split(program.lines.Uncut(), program, true);
    program.lines.FinishInPlace();
  }
  SetStatus(program, status, size, read);
  return program;
}

ProgramFile LoadProgramFile(const std::string& path) {
  std::uintmax_t size = 0;
  ProgramFile file;
  const LoadStatus status = ReadProgramFile(path, file.text, size);
  if (Readable(status)) file.program = SplitProgram(file.text);
  SetStatus(file.program, status, size, file.text.size());
  if (!Readable(status)) file.text.clear();
  return file;
}

std::string LoadFailureText(const LoadedProgram& program) {
  switch (program.status) {
    case LoadStatus::Loaded:
      return "";
    case LoadStatus::Missing:
      return "the file does not exist";
    case LoadStatus::Folder:
      return "this is a folder, not a part program file";
    case LoadStatus::NotRegularFile:
      return "not a regular file (a pipe, a device or a socket): it is not read";
    case LoadStatus::PermissionDenied:
      return "the file may not be read (permission denied)";
    case LoadStatus::TooLarge:
      return "the file has " + std::to_string(program.fileSize) + " bytes, more than the " +
             std::to_string(kMaxProgramBytes) +
             " bytes (64 MiB) a part program may have: it is not read";
    case LoadStatus::ReadFailed:
      break;
  }
  return "reading the file failed after " + std::to_string(program.lines.size()) + " lines";
}

}  // namespace rodida
