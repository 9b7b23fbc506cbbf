// The simulation log: a plain text trace of one DRAW run, beside the part program.
//
// Every routine that logs writes one group of lines through the methods below. The run's thread
// notes them as compact records (record_encoder.h): text as it stands, and the costly lines
// (the block dumps and the position lines, five of every straight move, and the program lines
// without their blanks) as their numbers and bytes. The records fill pieces of kPieceBytes in
// a ring of kPieces; a full piece goes to the writer thread, which turns it into text and
// writes it while the run goes on with the next piece (writer_thread.h). Every write ends at a
// group's end. Flush() makes the file on disk complete (every group whole, nothing of an older
// log after them) and is called whenever the run waits for the user, at the run's end and when
// the log is destroyed. Failures never stop a run: a group that cannot be written is dropped,
// and WriteFailed() and Problem() tell the runner and the window afterwards.
//
// Holding the file open lets the log carry a lock for the whole run (two runs on one program
// must not mix their lines: the second one writes no log), which a file reopened for every
// group could not. What reopening gave, a log that survives being deleted, is kept: every flush
// checks that the name still holds the open file, and when the name is free again the log is
// created anew with all its lines so far. A log never goes through a symbolic link.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/machine.h"
#include "core/output_file.h"
#include "log/log_buffer.h"
#include "log/record_encoder.h"
#include "log/record_expander.h"
#include "log/writer_thread.h"

namespace rodida {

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

  // Both wait for the pieces the writer thread has in hand: their failures count too.
  bool WriteFailed() const {
    writer_.WaitIdle();
    return writeFailed_;
  }
  // What went wrong first, as a sentence about the log ("the log X is a symbolic link; ..."),
  // or an empty text.
  const std::string& Problem() const {
    writer_.WaitIdle();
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
  // Written out in pieces of 64 KiB of records (about 300 KiB of text): a full ring is a few
  // milliseconds of a run ahead of the writer, and the last piece, which the run's end waits
  // for, is short. The text goes to the file in writes of at least kWriteBytes.
  static constexpr size_t kPieceBytes = 64 << 10;
  static constexpr size_t kPieces = 16;
  static constexpr size_t kWriteBytes = 256 << 10;

  void Append(std::string_view text) { records_.Text(text); }
  void AppendInt(int64_t value, int width = 0, int minDigits = 1);
  void AppendFixed(double value, int width, int decimals, char separator);
  void EndLine() { Append("\r\n"); }
  void GroupDone() {
    if (records_.Used() >= kPieceBytes) HandOff();
  }
  // The piece being filled goes to the writer thread; the records go on in the next one.
  void HandOff();
  void StartPiece(uint64_t piece);
  // On the writer thread, or on the run's with the writer idle: piece `n` turned into text,
  // and the text written.
  void ExpandPiece(uint64_t n);
  void WriteExpanded();
  // Writes `text` to the file, keeping the file at its name.
  void WriteOut(std::string_view text);
  void OpenAgain();
  void KeepAtItsName();
  void Report(const std::string& reason, const char* consequence = "");

  // The file's state from here to problem_ is the writer's while it has pieces in hand.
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
  // The run's thread's: the records, into the pieces of the ring.
  RecordEncoder records_;
  std::array<LogBuffer, kPieces> pieces_;
  std::array<size_t, kPieces> pieceBytes_{};  // the records in each piece handed over
  // The writer's while it has pieces in hand, as the file's state: every other use waits for
  // the writer first.
  RecordExpander expander_;
  LogBuffer expanded_;  // text not written yet, whole groups
  size_t expandedBytes_ = 0;
  // Last member: the thread ends before the rest goes.
  mutable WriterThread writer_{[this](uint64_t n) { ExpandPiece(n); }, [this] { WriteExpanded(); }};
};

}  // namespace rodida
