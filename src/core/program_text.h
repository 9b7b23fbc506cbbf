// The lines of a part program, kept in one buffer with the end of every line: a program of a
// million lines holds its text and four bytes a line, not a string object and an allocation
// per line. Lines read as string views into the buffer.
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

  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](size_t i) const {
    const size_t start = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(start, ends_[i] - start);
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
    ends_.reserve(lines);
    text_.reserve(bytes);
  }
  // Gives back the room that reserve took beyond what the lines hold.
  void shrink_to_fit() {
    ends_.shrink_to_fit();
    text_.shrink_to_fit();
  }
  void clear() {
    ends_.clear();
    text_.clear();
  }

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

  bool operator==(const ProgramText& other) const {
    return ends_ == other.ends_ && text_ == other.text_;
  }

 private:
  std::string text_;
  std::vector<uint32_t> ends_;
  size_t kept_ = 0;  // while cutting in place: the end of the lines so far
};

}  // namespace rodida
