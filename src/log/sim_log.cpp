#include "log/sim_log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/numeric.h"
#include "log/format.h"
#include "log/log_name.h"

namespace rodida {

namespace {

constexpr size_t kFlushThreshold = 1 << 20;

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

SimLog::~SimLog() {
  Close();
}

void SimLog::Create(const std::string& programPath) {
  Close();
  path_ = pathOverride_.empty() ? LogFileName(programPath) : pathOverride_;
  if (buffer_.size() < kFlushThreshold + 4096) buffer_.resize(kFlushThreshold + 4096);
  used_ = 0;
  active_ = true;
  skip_ = SameFile(path_, programPath);
  if (skip_) {
    writeFailed_ = true;
    return;
  }
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ == nullptr) writeFailed_ = true;
  Append("Log of:");
  Append(programPath);
  EndLine();
  Flush();
}

void SimLog::Flush() {
  if (!active_ || skip_) {
    used_ = 0;
    return;
  }
  if (file_ == nullptr) file_ = std::fopen(path_.c_str(), "ab");
  if (file_ == nullptr) {
    writeFailed_ = true;
  } else if (used_ != 0) {
    const bool written = std::fwrite(buffer_.data(), 1, used_, file_) == used_;
    if (!written || std::fflush(file_) != 0) writeFailed_ = true;
  }
  used_ = 0;
}

void SimLog::Close() {
  Flush();
  if (file_ != nullptr) {
    if (std::fclose(file_) != 0) writeFailed_ = true;
    file_ = nullptr;
  }
  active_ = false;
}

void SimLog::GroupDone() {
  if (used_ >= kFlushThreshold) Flush();
}

// A group longer than the buffer (a program line of megabytes) widens it.
void SimLog::Grow(size_t count) {
  buffer_.resize(std::max(2 * buffer_.size(), used_ + count));
}

void SimLog::AppendInt(int64_t value, int width, int minDigits) {
  Commit(WriteInt(Room(kMaxField), value, width, minDigits));
}

void SimLog::AppendFixed(double value, int width, int decimals, char separator) {
  Commit(WriteFixed(Room(kMaxField), value, width, decimals, separator));
}

void SimLog::Text(std::string_view line) {
  Append(line);
  EndLine();
  GroupDone();
}

void SimLog::TextWithoutEnd(std::string_view text) {
  Append(text);
}

void SimLog::SourceLine(std::string_view text) {
  EndLine();
  Append(text);
  EndLine();
  GroupDone();
}

void SimLog::Block(std::string_view label, const TBlock& block) {
  const int letter = Letter(block);
  Append(label);
  Append(letter >= 127 ? '?' : static_cast<char>(letter));
  Append(":");
  AppendInt(Number(block), 0, 3);
  Append(blockTails_.Of(block, separator_));
  EndLine();
  GroupDone();
}

void SimLog::Position(std::string_view label, int32_t x, int32_t y, int32_t z) {
  Append(label);
  AppendInt(x, 6);
  AppendInt(y, 6);
  AppendInt(z, 3);
  EndLine();
  GroupDone();
}

void SimLog::Circle(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                    int32_t radius, int32_t offsetRadius, int32_t centerX, int32_t centerY) {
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
