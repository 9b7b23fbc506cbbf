// Reading a part program file into its lines.
//
// Only a regular file is read: a missing file, a folder, a file without read permission, a
// pipe, a device or a socket is refused before anything is read (a pipe or a device is never
// opened, so loading never blocks), and so is a file larger than kMaxProgramBytes. Beside the
// program lines the loader keeps, for the program check and the program view, the editor line
// every program line starts at: a text editor ends a line at CR LF, LF or CR, this program only
// at CR (or CR LF), so the two counts differ in files with LF line ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_text.h"
#include "reader/editor_lines.h"

namespace rodida {

// The largest program file read: 64 MiB. The largest real part programs are a few million
// lines (tens of MiB); a run holds about one and a half times the file's size (up to about five
// times where nearly every coordinate differs), so this keeps the memory of one run well below
// what a desktop has, instead of running out of it.
inline constexpr std::uintmax_t kMaxProgramBytes = std::uintmax_t{64} << 20;

enum class LoadStatus {
  Loaded,            // the whole file was read
  Missing,           // no file of that name
  Folder,            // the name is a folder's
  NotRegularFile,    // a pipe, a device or a socket: not opened
  PermissionDenied,  // the file may not be read
  TooLarge,          // larger than kMaxProgramBytes: not read
  ReadFailed,        // opening or reading failed otherwise; the lines before the failure stay
};

struct LoadedProgram {
  ProgramText lines;
  // For every line, the editor line (counted from 1) it starts at.
  EditorLines editorLines;
  // Editor lines of the text that was read (up to a byte 26), and lines as this reader splits
  // it (at CR), empty and comment lines included.
  int32_t editorLineCount = 0;
  int32_t readerLineCount = 0;
  // Lines that hold a line feed: each is several editor lines.
  int32_t linesWithLineFeeds = 0;
  // Editor line of the byte 26 that ended the text, and whether anything but line ends came
  // after it; 0 when the text has no byte 26.
  int32_t endOfTextLine = 0;
  bool textAfterEnd = false;
  // NUL bytes in the text read, and the editor line of the first.
  int64_t nulBytes = 0;
  int32_t firstNulLine = 0;

  LoadStatus status = LoadStatus::Loaded;
  std::uintmax_t fileSize = 0;  // bytes, where the file could be measured

  bool complete() const { return status == LoadStatus::Loaded; }
};

// A line ends at a carriage return; a line feed right after it is skipped, a line feed on its
// own does not end a line, and byte 26 ends the text. A comment runs from the first ";" to the
// end of its line and is cut; lines that are then empty are dropped, all others are kept byte
// for byte.
LoadedProgram LoadProgram(const std::string& path);

// A program file as the window holds it: the program LoadProgram reads, and the file's whole
// text (past a byte 26 too), which the program view lists as its editor lines. Read once, so
// that the listing shows the file the program was loaded from.
struct ProgramFile {
  LoadedProgram program;
  std::string text;  // empty when the file was refused
};
ProgramFile LoadProgramFile(const std::string& path);

// The file's whole text under the same refusals, for readers of other dialects; `size` is the
// file's size where it could be measured.
LoadStatus ReadProgramFile(const std::string& path, std::string& text, std::uintmax_t& size);

// The same rules applied to text already in memory (status Loaded).
LoadedProgram SplitProgram(std::string_view text);
ProgramText SplitProgramText(const std::string& text);

// What went wrong in a few words, for a program that could not be loaded ("" when it was).
std::string LoadFailureText(const LoadedProgram& program);

}  // namespace rodida
