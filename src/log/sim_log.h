// The simulation log: a plain text trace of one DRAW run, beside the part program.
//
// Every routine that logs writes one group of lines through the methods below. The file is held
// open for the run and written through a buffer; a full buffer is written by a helper thread
// while the next one fills. The block dumps and the position lines, five of every straight move
// and the most costly lines to format, are only noted where they stand in the buffer: the
// helper thread formats them as it writes the buffer out. Flush() makes the file on disk complete
// (every group whole, nothing of an older log after them) and is called whenever the run waits for
// the user, at the run's end and when the log is destroyed. Failures never stop a run: a group that
// cannot be written is dropped, and WriteFailed() and Problem() tell the runner and the window
// afterwards.
//
// Holding the file open lets the log carry a lock for the whole run (two runs on one program
// must not mix their lines: the second one writes no log), which a file reopened for every
// group could not. What reopening gave, a log that survives being deleted, is kept: every flush
// checks that the name still holds the open file, and when the name is free again the log is
// created anew with all its lines so far. A log never goes through a symbolic link.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/machine.h"
#include "core/output_file.h"
#include "log/background_job.h"
#include "log/block_tails.h"
#include "log/log_buffer.h"

namespace rodida {

// A line that Block or Position noted: it belongs at byte `at` of the buffer's text, before
// what was written there after it.
struct NotedLine {
  static constexpr size_t kMostLabel = 8;  // "Data[1] "; a longer label is written at once
  size_t at = 0;
  bool isBlock = true;  // a block dump, else a position line of block's X, Y and Z
  uint8_t labelLength = 0;
  char separator = '.';
  char label[kMostLabel];
  TBlock block;
};

class SimLog {
 public:
  SimLog() = default;
  SimLog(const SimLog&) = delete;
  SimLog& operator=(const SimLog&) = delete;
  ~SimLog();

  // The decimal separator of the "%12.9f" and "%6.4f" fields (the user's locale).
  void SetDecimalSeparator(char separator) { separator_ = separator; }

  // Starts a new log for the program at `programPath`: creates the file, or writes over the old
  // log that it holds, and writes "Log of:" with the path. This run writes no log when the name is
  // a symbolic link, denotes the program itself or a folder, or holds the log of a run still going
  // on.
  void Create(const std::string& programPath);
  // Writes the log to `path` instead of the name derived from the program (empty: derive it).
  void SetPathOverride(std::string path) { pathOverride_ = std::move(path); }
  // Writes nothing at all, not even a file: for a run that only walks the program (the program
  // check), whose lines would be thrown away.
  void Silence() { silent_ = true; }
  void Flush();
  void Close();

  // Both wait for the buffer the writer thread has in hand: its failures count too.
  bool WriteFailed() const {
    writer_.Wait();
    return writeFailed_;
  }
  // What went wrong first, as a sentence about the log ("the log X is a symbolic link; ..."),
  // or an empty text.
  const std::string& Problem() const {
    writer_.Wait();
    return problem_;
  }
  const std::string& Path() const { return path_; }

  // A line of literal text, and the start of a line that the next group continues.
  void Text(std::string_view line);
  void TextWithoutEnd(std::string_view text);
  // An empty line, then a fetched program line.
  void SourceLine(std::string_view text);
  // The same for a program line as it stands: its blanks are left out as it is written.
  void SourceLineWithoutBlanks(std::string_view text);
  // "Data[n] " dump of a block.
  void Block(std::string_view label, const TBlock& block);
  // "LineTo:" / "PenPos:" with three fields of 6, 6 and 3 columns.
  void Position(std::string_view label, int32_t x, int32_t y, int32_t z);
  // "Circle:" and "Center:" lines at the start of an arc.
  void Circle(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int32_t radius,
              int32_t offsetRadius, int32_t centerX, int32_t centerY);
  // The line of a line-circle intersection: result 0, 1 or 2 and the three parameters.
  void Params(int result, float t, float t1, float t2);
  // The fitted view: "OffSetX:", "OffSetY:", "Scale  :".
  void View(int32_t offsetX, int32_t offsetY, float scale);

 private:
  // The lines are built straight into the buffer: Room makes space at its end, the writers
  // fill it, Commit takes what they wrote.
  char* Room(size_t count) {
    if (buffer_.size() - used_ < count) Grow(count);
    return buffer_.data() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<size_t>(end - buffer_.data()); }
  // Copies `text` to `out`. The texts of most lines (labels, kept block texts) are short: two
  // overlapping fixed-size moves copy them, without a library call.
  static char* CopyText(char* out, std::string_view text) {
    const size_t n = text.size();
    if (n >= 4 && n < 8) {
      CopyOverlapping<4>(out, text.data(), n);
    } else if (n >= 8 && n <= 16) {
      CopyOverlapping<8>(out, text.data(), n);
    } else if (n > 16 && n <= 32) {
      CopyOverlapping<16>(out, text.data(), n);
    } else if (n > 32 && n <= 64) {
      CopyOverlapping<32>(out, text.data(), n);
    } else if (n != 0) {
      std::memcpy(out, text.data(), n);
    }
    return out + n;
  }
  // The first and the last `chunk` of the `n` characters at `from` (chunk <= n <= 2 * chunk).
  template <size_t chunk>
  static void CopyOverlapping(char* out, const char* from, size_t n) {
    std::memcpy(out, from, chunk);
    std::memcpy(out + n - chunk, from + n - chunk, chunk);
  }
  void Grow(size_t count);
  void Append(std::string_view text) {
    if (text.empty()) return;  // the buffer may have no storage yet
    CopyText(Room(text.size()), text);
    used_ += text.size();
  }
  void Append(char c) {
    *Room(1) = c;
    ++used_;
  }
  void AppendInt(int64_t value, int width = 0, int minDigits = 1);
  void AppendFixed(double value, int width, int decimals, char separator);
  void EndLine() { Append("\r\n"); }
  // Notes a line of `label` for Expand; false, and nothing noted, when the label is too long.
  bool Note(std::string_view label, bool isBlock, const TBlock& block);
  // The text of a buffer with its noted lines put in, in expanded_ (or `text` itself when it
  // notes none); on the writer thread, or on the run's with the writer idle.
  // The letter and the tail of a block dump, at `out` (room for BlockTails::kMostTail + 1).
  char* WriteBlock(char* out, const TBlock& block, char separator);
  // The three fields and the line end of a position line, at `out` (room for 3 * kMaxField).
  static char* WritePosition(char* out, int32_t x, int32_t y, int32_t z);
  std::string_view Expand(std::string_view text, const std::vector<NotedLine>& noted);
  void GroupDone();
  void ReadyBuffer();
  void HandOff();
  // Writes `text` to the file, keeping the file at its name; on the writer thread or, with the
  // writer idle, on the run's.
  void WriteOut(std::string_view text);
  void OpenAgain();
  void KeepAtItsName();
  void Report(const std::string& reason, const char* consequence = "");

  std::string path_;
  std::string pathOverride_;
  OutputFile file_;
  std::vector<KeptFile> keep_;  // what the log must never be: the program
  bool active_ = false;         // a log has been started and not closed
  bool silent_ = false;         // see Silence
  bool skip_ = false;           // this run writes no more of its log (see Create)
  bool writeFailed_ = false;
  std::string problem_;
  char separator_ = '.';
  BlockTails blockTails_;  // used where the block dumps are formatted (Expand)
  LogBuffer buffer_;
  size_t used_ = 0;
  std::vector<NotedLine> noted_;         // the noted lines of buffer_'s text
  LogBuffer written_;                    // the buffer the writer thread has or last had in hand
  std::vector<NotedLine> writtenNoted_;  // and its noted lines
  LogBuffer expanded_;                   // the writer's text with the noted lines put in
  // The file's state above is the writer's while it has a buffer in hand: every other use of it
  // waits for the writer first. Last member: the thread ends before the rest goes.
  mutable BackgroundJob writer_;
};

}  // namespace rodida
