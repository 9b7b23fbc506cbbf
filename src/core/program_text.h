// The lines of a part program, kept in one buffer with the end of every line: a program of a
// million lines holds its text and about two bytes a line, not a string object and an
// allocation per line. Lines read as string views into the buffer.
//
// A line's end is kept as its distance from the start of its block of 64 lines, in 16 bits,
// beside the start of every block; a program with a block longer than that (lines of a
// kilobyte and more on average) keeps every end in 32 bits instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace rodida {

class ProgramText {
 public:
  ProgramText() = default;
  ProgramText(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) push_back(line);
  }
  ProgramText(const std::vector<std::string>& lines) {  // NOLINT: reads as the list of lines
    for (const std::string& line : lines) push_back(line);
  }

  size_t size() const { return lines_; }
  bool empty() const { return lines_ == 0; }
  std::string_view operator[](size_t i) const {
    const size_t start = i == 0 ? 0 : End(i - 1);
    return std::string_view(text_).substr(start, End(i) - start);
  }
  std::string_view back() const { return (*this)[size() - 1]; }

  // Adds a line; a program text is bounded by the loader far below 4 GiB.
  void push_back(std::string_view line);

  // Cutting a text into lines in place, without a second copy of it: the text becomes the
  // buffer, each KeepInPlace(at, length) makes text[at, at + length) the next line (at no
  // smaller than the end of the lines so far, so the lines only ever move forward), and
  // FinishInPlace drops what is left behind.
  static ProgramText InPlace(std::string&& text);
  void KeepInPlace(size_t at, size_t length);
  // The whole text being cut.
  std::string_view Uncut() const { return text_; }
  void FinishInPlace();
  void reserve(size_t lines, size_t bytes) {
    offsets_.reserve(lines);
    blockStarts_.reserve(lines / kBlock + 1);
    text_.reserve(bytes);
  }
  // Gives back the room that reserve took beyond what the lines hold.
  void shrink_to_fit() {
    offsets_.shrink_to_fit();
    blockStarts_.shrink_to_fit();
    wideEnds_.shrink_to_fit();
    text_.shrink_to_fit();
  }
  void clear() { *this = ProgramText(); }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    const_iterator(const ProgramText* text, size_t i) : text_(text), i_(i) {}
    std::string_view operator*() const { return (*text_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }

   private:
    const ProgramText* text_;
    size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // The lines as strings, for the few callers that keep or edit them one by one.
  std::vector<std::string> Lines() const;

  // The same ends always take the same form, so the forms compare as the ends do.
  bool operator==(const ProgramText& other) const {
    return lines_ == other.lines_ && offsets_ == other.offsets_ &&
           blockStarts_ == other.blockStarts_ && wideEnds_ == other.wideEnds_ &&
           text_ == other.text_;
  }

 private:
  static constexpr size_t kBlockBits = 6;
  static constexpr size_t kBlock = size_t{1} << kBlockBits;

  size_t End(size_t i) const {
    return wide_ ? wideEnds_[i] : size_t{blockStarts_[i >> kBlockBits]} + offsets_[i];
  }
  // Adds a line that ends at `end`.
  void AddEnd(uint32_t end);
  // Every end in 32 bits from now on.
  void MakeWide();

  std::string text_;
  size_t lines_ = 0;
  bool wide_ = false;
  std::vector<uint16_t> offsets_;      // each line's end from its block's start
  std::vector<uint32_t> blockStarts_;  // where each block of kBlock lines starts
  std::vector<uint32_t> wideEnds_;     // once wide_: each line's end
  size_t kept_ = 0;                    // while cutting in place: the end of the lines so far
};

}  // namespace rodida
