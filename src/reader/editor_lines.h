// Editor lines: a text's lines as a text editor counts them, where a line ends at CR LF, LF or
// CR. This program ends a line only at CR (or CR LF), so the two counts differ in files with LF
// line ends; findings and the program view speak of editor lines.
//
// EditorLines keeps the editor line every program line starts at, as runs of consecutive
// editor lines. In most programs each line ends at CR LF and the next program line starts one
// editor line further: a million such lines are one run of eight bytes instead of four megabytes.
// Where most lines break the run (LF inside the lines, many comment lines) the lines are kept one
// by one, as a run takes four times a line's room.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace rodida {

// The text of every editor line, without its line end; a text that ends with a line end has
// no empty line after it, and an empty text has no line.
std::vector<std::string_view> EditorLineTexts(std::string_view text);
// The line ends in the text: CR LF, LF and CR each count once.
int32_t EditorLineBreaks(std::string_view text);

class EditorLines {
 public:
  size_t size() const { return size_; }

  // The editor line (counted from 1) program line `i` starts at; `i` below size().
  int32_t operator[](size_t i) const {
    if (runs_.empty()) return dense_[i];
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), i,
                                        [](size_t at, const Run& run) { return at < run.first; });
    const Run& run = *(after - 1);
    return static_cast<int32_t>(run.editorLine + static_cast<int64_t>(i - run.first));
  }

  // A line whose editor line does not follow its predecessor's starts a run.
  void push_back(int32_t editorLine) {
    if (!dense_.empty()) {
      dense_.push_back(editorLine);
    } else if (size_ == 0 || int64_t{editorLine} != int64_t{last_} + 1) {
      runs_.push_back({size_, editorLine});
      if (runs_.size() > size_ / 4 + kFewRuns) MakeDense();
    }
    last_ = editorLine;
    ++size_;
  }

  // All of them, one per program line.
  std::vector<int32_t> ToVector() const {
    std::vector<int32_t> all;
    all.reserve(size_);
    for (size_t i = 0; i < size_; ++i) all.push_back((*this)[i]);
    return all;
  }

  bool operator==(const std::vector<int32_t>& all) const { return ToVector() == all; }
  bool operator==(const EditorLines& other) const { return ToVector() == other.ToVector(); }

 private:
  // Below this many runs they are kept as runs whatever the program's length.
  static constexpr size_t kFewRuns = 64;
  struct Run {
    size_t first;        // the program line the run starts at
    int32_t editorLine;  // its editor line
  };

  // Called with the run of the line being added already pushed, before size_ counts it.
  void MakeDense() {
    std::vector<int32_t> all = ToVector();
    all.push_back(runs_.back().editorLine);
    runs_.clear();
    runs_.shrink_to_fit();
    dense_ = std::move(all);
  }

  std::vector<Run> runs_;
  std::vector<int32_t> dense_;
  size_t size_ = 0;
  int32_t last_ = 0;  // the editor line of the line added last
};

}  // namespace rodida
