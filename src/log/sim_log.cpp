#include "log/sim_log.h"

#include <algorithm>
#include <bit>

#include "core/numeric.h"
#include "log/format.h"
#include "log/log_name.h"

namespace rodida {

namespace {

// Written out in pieces of 256 KiB: as fast as larger ones (smaller ones slow the run down),
// and the buffer stays a small part of a run's memory.
constexpr size_t kFlushThreshold = 1 << 18;
// About the length of a noted line, for the threshold.
constexpr size_t kNotedLineBytes = 48;
// The most a noted line takes: the label and a block dump's letter and tail, or a position's
// fields (the last of which may fill all of its room).
constexpr size_t kMostNotedLine =
    NotedLine::kMostLabel + std::max(1 + BlockTails::kMostTail, 3 * kMaxField);

// The bytes of `word` that are blanks, each as its high bit (exact: no carry crosses a byte).
uint64_t BlankBytes(uint64_t word) {
  constexpr uint64_t kBlanks = 0x2020202020202020;
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  const uint64_t zeroIsBlank = word ^ kBlanks;
  return ~(((zeroIsBlank & kLow7) + kLow7) | zeroIsBlank | kLow7);
}

}  // namespace

SimLog::~SimLog() {
  Close();
}

void SimLog::Create(const std::string& programPath) {
  Close();
  if (silent_) return;
  path_ = pathOverride_.empty() ? LogFileName(programPath) : pathOverride_;
  ReadyBuffer();
  active_ = true;
  writeFailed_ = false;
  problem_.clear();
  keep_ = {{programPath, "the part program"}};
  file_ = OutputFile::Open(path_, keep_);
  // An old log is written over, not emptied first (see OutputFile::WriteOver); every flush cuts
  // what is left of it.
  if (file_.IsOpen() && file_.Lock() && !file_.WriteOver() && !file_.Truncate()) {
    Report(file_.Problem());
    file_.Close();
  }
  skip_ = file_.Refused();
  if (!file_.Problem().empty()) {
    Report(file_.Problem(), skip_ ? "; this run writes no log" : "");
    file_.Close();
  }
  Append("Log of:");
  Append(programPath);
  EndLine();
  HandOff();
}

void SimLog::ReadyBuffer() {
  buffer_.Reserve(kFlushThreshold + 4096, 0);
  used_ = 0;
}

// A log that could not be created (a folder not there yet, no permission) is tried again at
// every flush; what comes after a success is written, appended as any group is.
void SimLog::OpenAgain() {
  OutputFile file = OutputFile::Open(path_, keep_);
  if (file.IsOpen() && file.Lock()) {
    file_ = std::move(file);
  } else {
    skip_ = file.Refused();
  }
}

// The log's name no longer holds the open file: deleted or moved, the name gets a new file with
// everything written so far; taken by another file, that file is left alone and the log ends.
void SimLog::KeepAtItsName() {
  if (!OutputFile::Missing(path_)) {
    Report("was replaced by another file during the run", "; the rest of the log was not written");
  } else if (!file_.RecreateAt(path_)) {
    Report("was removed during the run and could not be created again: " + file_.Problem());
  } else {
    return;
  }
  skip_ = true;
  file_.Close();
}

void SimLog::Report(const std::string& reason, const char* consequence) {
  writeFailed_ = true;
  if (problem_.empty()) problem_ = "the log " + path_ + " " + reason + consequence;
}

void SimLog::WriteOut(std::string_view text) {
  if (!active_ || skip_) return;
  if (!file_.IsOpen()) {
    OpenAgain();
  } else if (!file_.StillAt(path_)) {
    KeepAtItsName();
  }
  if (!file_.IsOpen()) {
    writeFailed_ = true;
  } else if (!text.empty() && !file_.Write(text)) {
    Report(file_.Problem());
  }
}

void SimLog::Flush() {
  writer_.Wait();
  WriteOut(Expand(std::string_view(buffer_.data(), used_), noted_));
  used_ = 0;
  noted_.clear();
  if (file_.IsOpen() && !file_.CutToWritten()) Report(file_.Problem());
}

// The full buffer goes to the writer thread and the lines go on into the other one.
void SimLog::HandOff() {
  writer_.Wait();
  std::swap(buffer_, written_);
  std::swap(noted_, writtenNoted_);
  const std::string_view text(written_.data(), used_);
  ReadyBuffer();
  noted_.clear();
  writer_.Start([this, text] { WriteOut(Expand(text, writtenNoted_)); });
}

std::string_view SimLog::Expand(std::string_view text, const std::vector<NotedLine>& noted) {
  if (noted.empty()) return text;
  expanded_.Reserve(text.size() + noted.size() * kMostNotedLine, 0);
  char* out = expanded_.data();
  size_t from = 0;
  for (const NotedLine& line : noted) {
    out = CopyText(out, text.substr(from, line.at - from));
    from = line.at;
    out = CopyText(out, std::string_view(line.label, line.labelLength));
    const TBlock& block = line.block;
    out = line.isBlock ? WriteBlock(out, block, line.separator)
                       : WritePosition(out, block.X, block.Y, block.Z);
  }
  out = CopyText(out, text.substr(from));
  return {expanded_.data(), static_cast<size_t>(out - expanded_.data())};
}

char* SimLog::WriteBlock(char* out, const TBlock& block, char separator) {
  const int letter = Letter(block);
  *out++ = letter >= 127 ? '?' : static_cast<char>(letter);
  return CopyText(out, blockTails_.Of(block, separator));
}

char* SimLog::WritePosition(char* out, int32_t x, int32_t y, int32_t z) {
  out = WriteInt(out, x, 6);
  out = WriteInt(out, y, 6);
  out = WriteInt(out, z, 3);
  std::memcpy(out, "\r\n", 2);  // three 32-bit fields leave far more room than that
  return out + 2;
}

bool SimLog::Note(std::string_view label, bool isBlock, const TBlock& block) {
  if (label.size() > NotedLine::kMostLabel) return false;
  NotedLine& line = noted_.emplace_back();
  line.at = used_;
  line.isBlock = isBlock;
  line.labelLength = static_cast<uint8_t>(label.size());
  line.separator = separator_;
  CopyText(line.label, label);
  line.block = block;
  return true;
}

void SimLog::Close() {
  Flush();
  writer_.Stop();
  if (!file_.Close()) Report(file_.Problem());
  active_ = false;
}

void SimLog::GroupDone() {
  if (used_ + noted_.size() * kNotedLineBytes >= kFlushThreshold) HandOff();
}

// A group longer than the buffer (a program line of megabytes) widens it.
void SimLog::Grow(size_t count) {
  buffer_.Reserve(std::max(2 * buffer_.size(), used_ + count), used_);
}

void SimLog::AppendInt(int64_t value, int width, int minDigits) {
  Commit(WriteInt(Room(kMaxField), value, width, minDigits));
}

void SimLog::AppendFixed(double value, int width, int decimals, char separator) {
  Commit(WriteFixed(Room(kMaxField), value, width, decimals, separator));
}

void SimLog::Text(std::string_view line) {
  if (silent_) return;
  Append(line);
  EndLine();
  GroupDone();
}

void SimLog::TextWithoutEnd(std::string_view text) {
  if (silent_) return;
  Append(text);
}

void SimLog::SourceLine(std::string_view text) {
  if (silent_) return;
  EndLine();
  Append(text);
  EndLine();
  GroupDone();
}

void SimLog::SourceLineWithoutBlanks(std::string_view text) {
  if (silent_) return;
  EndLine();
  // Eight characters at a time are stored whole, and the line goes on after the first blank
  // among them: a program line has a few words, so a few such steps copy it. The room holds
  // the last store's overhang.
  char* out = Room(text.size() + 8);
  const char* in = text.data();
  const char* const end = in + text.size();
  if constexpr (std::endian::native == std::endian::little) {
    while (end - in >= 8) {
      uint64_t word;
      std::memcpy(&word, in, 8);
      std::memcpy(out, &word, 8);
      const uint64_t blanks = BlankBytes(word);
      const int kept = blanks == 0 ? 8 : std::countr_zero(blanks) / 8;
      out += kept;
      in += blanks == 0 ? 8 : kept + 1;
    }
  }
  for (; in != end; ++in) {
    *out = *in;
    out += *in != ' ';
  }
  Commit(out);
  EndLine();
  GroupDone();
}

// Both are noted where they stand and formatted as the buffer is written out. A label too long
// to note (no run's) has its line written at once: the lines noted before it still go first.
void SimLog::Block(std::string_view label, const TBlock& block) {
  if (silent_) return;
  if (!Note(label, true, block)) {
    char* out = CopyText(Room(label.size() + 1 + BlockTails::kMostTail), label);
    Commit(WriteBlock(out, block, separator_));
  }
  GroupDone();
}

void SimLog::Position(std::string_view label, int32_t x, int32_t y, int32_t z) {
  if (silent_) return;
  if (!Note(label, false, TBlock{0, 0.0f, x, y, z})) {
    Commit(WritePosition(CopyText(Room(label.size() + 3 * kMaxField), label), x, y, z));
  }
  GroupDone();
}

void SimLog::Circle(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                    int32_t radius, int32_t offsetRadius, int32_t centerX, int32_t centerY) {
  if (silent_) return;
  Append("Circle:");
  AppendInt(startX, 6);
  AppendInt(startY, 6);
  Append(" to ");
  AppendInt(targetX, 6);
  AppendInt(targetY, 6);
  Append(" KR:");
  AppendInt(radius);
  Append(" DR:");
  AppendInt(Abs64(offsetRadius));
  EndLine();
  Append("Center:");
  AppendInt(centerX, 6);
  AppendInt(centerY, 6);
  EndLine();
  GroupDone();
}

void SimLog::Params(int result, float t, float t1, float t2) {
  if (silent_) return;
  if (result == 0) {
    Text("Params Passante");
    return;
  }
  Append(result == 1 ? "Params Tangente:=" : "Params Sekante:=");
  AppendFixed(t, 6, 4, separator_);
  Append(" von ");
  AppendFixed(t1, 6, 4, separator_);
  Append("  ");
  AppendFixed(t2, 6, 4, separator_);
  EndLine();
  GroupDone();
}

void SimLog::View(int32_t offsetX, int32_t offsetY, float scale) {
  if (silent_) return;
  Append("OffSetX:");
  AppendInt(offsetX);
  EndLine();
  Append("OffSetY:");
  AppendInt(offsetY);
  EndLine();
  Append("Scale  :");
  AppendFixed(scale, 3, 6, '.');
  EndLine();
  GroupDone();
}

}  // namespace rodida
