#include "import/peer_failure.h"

#include <csignal>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "import/common_line.h"
#include "reader/editor_lines.h"

namespace rodida {

namespace {

// rs274's error: its message and, where the line it echoes is found in the original, that line.
Finding PeerError(const std::string& messages, const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string_view line : EditorLineTexts(messages)) {
    if (line == "executing" || line.rfind("link (updating", 0) == 0 || line.empty()) continue;
    lines.emplace_back(line);
  }
  Finding finding{Severity::Error, 0, "rs274 stopped"};
  if (lines.empty()) return finding;
  finding.text += ": " + lines[0];
  if (lines.size() < 2) return finding;
  int number = 0;
  for (const std::string_view line : EditorLineTexts(text)) {
    ++number;
    if (Trimmed(line) == Trimmed(lines[1]) && !Trimmed(line).empty()) {
      finding.line = number;
      return finding;
    }
  }
  finding.text += " (at \"" + lines[1] + "\")";
  return finding;
}

// A size as a limit is told: "1 GiB", "64 MiB", "16 KiB", "100 bytes".
std::string SizeText(std::uint64_t bytes) {
  constexpr std::pair<int, const char*> kUnits[] = {{30, "GiB"}, {20, "MiB"}, {10, "KiB"}};
  for (const auto& [shift, unit] : kUnits) {
    const std::uint64_t size = std::uint64_t{1} << shift;
    if (bytes >= size && bytes % size == 0) return std::to_string(bytes / size) + " " + unit;
  }
  return std::to_string(bytes) + " bytes";
}

std::string SecondsText(int seconds) {
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// Whether rs274's messages tell of memory it could not have: its libraries could not be mapped,
// or an allocation of its own or of its Python failed.
bool RanOutOfMemory(const std::string& messages) {
  for (const char* sign : {"failed to map segment", "bad_alloc", "MemoryError",
                           "Cannot allocate memory", "out of memory"}) {
    if (messages.find(sign) != std::string::npos) return true;
  }
  return false;
}

// Why rs274 did not run the program to its end, where it was not run, did not start, passed a
// limit or was ended by a signal; empty when it ran to its end, the translation stopped it or it
// stopped at an error of its own.
std::string PeerFailure(const PeerRun& peer, const FlattenOptions& options) {
  const ChildResult& child = peer.child;
  if (!peer.problem.empty()) return "rs274 was not run: " + peer.problem;
  if (!child.started) return "rs274 could not be started: " + child.problem;
  if (child.stopped) return {};
  const std::string limit = ", the limit of an import";
  if (child.timedOut) {
    return "rs274 did not finish within " + SecondsText(options.timeLimitSeconds) + limit;
  }
  if (child.outputLimited) {
    return "rs274's output passed " + SizeText(options.outputLimitBytes) + limit;
  }
  if (child.signal == SIGXCPU) {
    return "rs274 used up " + SecondsText(options.cpuLimitSeconds) + " of processor time" + limit;
  }
  if (child.signal == SIGXFSZ) {
    return "rs274 wrote a file larger than " + SizeText(options.fileLimitBytes) + limit;
  }
  if (!peer.finished() && RanOutOfMemory(peer.messages)) {
    return "rs274 ran out of memory: it may use " + SizeText(options.memoryLimitBytes) + limit;
  }
  if (child.signal != 0) {
    return "rs274 was ended by signal " + std::to_string(child.signal) + " (" +
           strsignal(child.signal) + ")";
  }
  return {};
}

}  // namespace

std::optional<Finding> PeerStopError(const PeerRun& peer, const std::string& text,
                                     const FlattenOptions& options) {
  if (peer.finished() || peer.child.stopped) return std::nullopt;
  const std::string failure = PeerFailure(peer, options);
  if (!failure.empty()) return Finding{Severity::Error, 0, failure};
  return PeerError(peer.messages, text);
}

}  // namespace rodida
