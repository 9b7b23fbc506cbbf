#include "log/sim_log.h"

#include <cstring>

#include "core/numeric.h"
#include "log/copy_text.h"
#include "log/format.h"
#include "log/log_name.h"

namespace rodida {

SimLog::~SimLog() {
  Close();
}

void SimLog::Create(const std::string& programPath) {
  Close();
  if (silent_) return;
  path_ = pathOverride_.empty() ? LogFileName(programPath) : pathOverride_;
  records_.Reset();
  expander_.Reset();
  StartPiece(writer_.HandedOver());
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

// The run's thread writes the last piece itself: the writer is done with the others.
void SimLog::Flush() {
  if (!active_) return;
  writer_.WaitIdle();
  LogBuffer& piece = pieces_[writer_.HandedOver() % kPieces];
  expandedBytes_ = expander_.Expand({piece.data(), records_.Finish()}, expanded_, expandedBytes_);
  records_.StartIn(piece);
  WriteOut({expanded_.data(), expandedBytes_});
  expandedBytes_ = 0;
  if (file_.IsOpen() && !file_.CutToWritten()) Report(file_.Problem());
}

void SimLog::HandOff() {
  const uint64_t piece = writer_.HandedOver();
  pieceBytes_[piece % kPieces] = records_.Finish();
  writer_.HandOver();
  StartPiece(piece + 1);
}

// A piece's room is free again once the writer is done with what it held.
void SimLog::StartPiece(uint64_t piece) {
  if (piece >= kPieces) writer_.WaitUntilDone(piece - kPieces + 1);
  LogBuffer& buffer = pieces_[piece % kPieces];
  buffer.Reserve(kPieceBytes + 4096, 0);
  records_.StartIn(buffer);
}

void SimLog::ExpandPiece(uint64_t n) {
  const LogBuffer& piece = pieces_[n % kPieces];
  expandedBytes_ =
      expander_.Expand({piece.data(), pieceBytes_[n % kPieces]}, expanded_, expandedBytes_);
  if (expandedBytes_ >= kWriteBytes) WriteExpanded();
}

void SimLog::WriteExpanded() {
  if (expandedBytes_ == 0) return;
  WriteOut({expanded_.data(), expandedBytes_});
  expandedBytes_ = 0;
}

void SimLog::Close() {
  Flush();
  writer_.Stop();
  if (!file_.Close()) Report(file_.Problem());
  active_ = false;
}

void SimLog::AppendInt(int64_t value, int width, int minDigits) {
  records_.Commit(WriteInt(records_.TextRoom(kMaxField), value, width, minDigits));
}

void SimLog::AppendFixed(double value, int width, int decimals, char separator) {
  records_.Commit(WriteFixed(records_.TextRoom(kMaxField), value, width, decimals, separator));
}

void SimLog::Text(std::string_view line) {
  if (!active_) return;
  char* out = CopyText(records_.TextRoom(line.size() + 2), line);
  std::memcpy(out, "\r\n", 2);
  records_.Commit(out + 2);
  GroupDone();
}

void SimLog::TextWithoutEnd(std::string_view text) {
  if (!active_) return;
  Append(text);
}

void SimLog::SourceLine(std::string_view text) {
  if (!active_) return;
  EndLine();
  Append(text);
  EndLine();
  GroupDone();
}

void SimLog::SourceLineWithoutBlanks(std::string_view text) {
  if (!active_) return;
  records_.SourceWithoutBlanks(text);
  GroupDone();
}

void SimLog::Block(std::string_view label, const TBlock& block) {
  if (!active_) return;
  records_.Block(label, block, separator_);
  GroupDone();
}

void SimLog::Position(std::string_view label, int32_t x, int32_t y, int32_t z) {
  if (!active_) return;
  records_.Position(label, x, y, z);
  GroupDone();
}

void SimLog::Circle(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                    int32_t radius, int32_t offsetRadius, int32_t centerX, int32_t centerY) {
  if (!active_) return;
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
  if (!active_) return;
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
  if (!active_) return;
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
