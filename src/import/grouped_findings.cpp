/*
 * Collects repeated occurrences under a kind and turns each kind into one finding. Add fills the
 * groups, and Findings can be called at any point, since it builds its texts afresh and changes
 * nothing. The map finds a group by its kind, while a separate list keeps the order in which kinds
 * first came, which is the order of the findings.
 */
#include "import/grouped_findings.h"

namespace rodida {

namespace {

constexpr size_t kPlacesListed = 10;
constexpr size_t kWordsListed = 6;

std::string PlaceList(const std::string& where, const std::vector<int>& places) {
  std::string text = where + (places.size() == 1 ? " " : "s ");
  for (size_t i = 0; i < places.size() && i < kPlacesListed; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(places[i]);
  }
  // With 12 places, the first ten are listed and " and 2 more" follows.
  if (places.size() > kPlacesListed) {
    text += " and " + std::to_string(places.size() - kPlacesListed) + " more";
  }
  return text;
}

}  // namespace

void GroupedFindings::Add(const std::string& kind, Severity severity, const std::string& text,
                          int place, const std::string& word) {
  // Only the first occurrence sets severity and text; later ones add just their place and word.
  auto [it, added] = groups_.try_emplace(kind);
  Group& group = it->second;
  if (added) {
    order_.push_back(kind);
    group.severity = severity;
    group.text = text;
  }
  // Compares with the last place only, so several occurrences on one line count once when they are
  // added one after another.
  if (group.places.empty() || group.places.back() != place) group.places.push_back(place);
  if (!word.empty() && group.words.insert(word).second) group.wordOrder.push_back(word);
}

std::vector<Finding> GroupedFindings::Findings() const {
  std::vector<Finding> findings;
  for (const std::string& kind : order_) {
    const Group& group = groups_.at(kind);
    std::string words;
    for (size_t i = 0; i < group.wordOrder.size() && i < kWordsListed; ++i) {
      words += (i > 0 ? ", " : "") + group.wordOrder[i];
    }
    if (group.wordOrder.size() > kWordsListed) words += ", ...";
    // The words "M3" and "M5" turn "%w dropped" into "M3, M5 dropped"; a kind added without a word
    // gets "words" there.
    std::string text = group.text;
    const size_t mark = text.find("%w");
    if (mark != std::string::npos) text.replace(mark, 2, words.empty() ? "words" : words);
    text += "; " + PlaceList(where_, group.places);
    const int line = where_ == "line" ? group.places.front() : 0;
    findings.push_back({group.severity, line, text});
  }
  return findings;
}

}  // namespace rodida
