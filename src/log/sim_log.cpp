#include "log/sim_log.h"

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
  buffer_.reserve(kFlushThreshold + 4096);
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
    buffer_.clear();
    return;
  }
  if (file_ == nullptr) file_ = std::fopen(path_.c_str(), "ab");
  if (file_ == nullptr) {
    writeFailed_ = true;
  } else if (!buffer_.empty()) {
    const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
    if (!written || std::fflush(file_) != 0) writeFailed_ = true;
  }
  buffer_.clear();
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
  if (buffer_.size() >= kFlushThreshold) Flush();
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
  buffer_ += letter >= 127 ? '?' : static_cast<char>(letter);
  Append(":");
  AppendInt(buffer_, Number(block), 0, 3);
  Append(" X:");
  AppendInt(buffer_, block.X, 6);
  Append(" Y:");
  AppendInt(buffer_, block.Y, 6);
  Append(" Z:");
  AppendInt(buffer_, block.Z, 3);
  Append(" m:");
  AppendFixed(buffer_, block.Angle, 12, 9, separator_);
  EndLine();
  GroupDone();
}

void SimLog::Position(std::string_view label, int32_t x, int32_t y, int32_t z) {
  Append(label);
  AppendInt(buffer_, x, 6);
  AppendInt(buffer_, y, 6);
  AppendInt(buffer_, z, 3);
  EndLine();
  GroupDone();
}

void SimLog::Circle(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                    int32_t radius, int32_t offsetRadius, int32_t centerX, int32_t centerY) {
  Append("Circle:");
  AppendInt(buffer_, startX, 6);
  AppendInt(buffer_, startY, 6);
  Append(" to ");
  AppendInt(buffer_, targetX, 6);
  AppendInt(buffer_, targetY, 6);
  Append(" KR:");
  AppendInt(buffer_, radius);
  Append(" DR:");
  AppendInt(buffer_, Abs64(offsetRadius));
  EndLine();
  Append("Center:");
  AppendInt(buffer_, centerX, 6);
  AppendInt(buffer_, centerY, 6);
  EndLine();
  GroupDone();
}

void SimLog::Params(int result, float t, float t1, float t2) {
  if (result == 0) {
    Text("Params Passante");
    return;
  }
  Append(result == 1 ? "Params Tangente:=" : "Params Sekante:=");
  AppendFixed(buffer_, t, 6, 4, separator_);
  Append(" von ");
  AppendFixed(buffer_, t1, 6, 4, separator_);
  Append("  ");
  AppendFixed(buffer_, t2, 6, 4, separator_);
  EndLine();
  GroupDone();
}

void SimLog::View(int32_t offsetX, int32_t offsetY, float scale) {
  Append("OffSetX:");
  AppendInt(buffer_, offsetX);
  EndLine();
  Append("OffSetY:");
  AppendInt(buffer_, offsetY);
  EndLine();
  Append("Scale  :");
  AppendFixed(buffer_, scale, 3, 6, '.');
  EndLine();
  GroupDone();
}

}  // namespace rodida
