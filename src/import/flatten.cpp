#include "import/flatten.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "check/finding_list.h"
#include "import/common_line.h"
#include "import/grouped_findings.h"
#include "import/peer_failure.h"
#include "import/private_temp_dir.h"
#include "import/subroutine_files.h"
#include "import/user_m_codes.h"
#include "reader/editor_lines.h"

namespace rodida {

namespace {

constexpr int kMostToolNumber = 99999;
constexpr size_t kMostTools = 1000;  // rs274 has pockets 1 to 1000

// Every number that follows a T or D in the text and then the lowest tool numbers, as many as
// rs274's pockets hold, all of zero diameter, each in a pocket of its own. (Tool numbers that
// the program computes are found among the low numbers.)
std::string ToolTable(const std::string& text) {
  std::set<int> tools;
  for (size_t i = 0; i < text.size() && tools.size() < kMostTools; ++i) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    if (c != 'T' && c != 'D') continue;
    size_t j = i + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    long number = 0;
    bool digits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) &&
           number <= kMostToolNumber) {
      number = number * 10 + (text[j++] - '0');
      digits = true;
    }
    if (digits && number >= 1 && number <= kMostToolNumber) tools.insert(static_cast<int>(number));
  }
  for (int t = 1; tools.size() < kMostTools; ++t) tools.insert(t);
  std::string table;
  int pocket = 0;
  for (const int tool : tools) {
    table += "T" + std::to_string(tool) + " P" + std::to_string(++pocket) + " Z0 D0\n";
  }
  return table;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The line with every number after `letter` replaced by 0 (a word such as "D 4.5" becomes
// "D0"; one given by an expression is left as it is).
std::string ZeroWords(const std::string& upper, char letter) {
  std::string line;
  for (size_t i = 0; i < upper.size(); ++i) {
    line += upper[i];
    if (upper[i] != letter) continue;
    size_t j = i + 1;
    while (j < upper.size() && upper[j] == ' ') ++j;
    const size_t start = j;
    while (j < upper.size() && (std::isdigit(static_cast<unsigned char>(upper[j])) ||
                                upper[j] == '.' || upper[j] == '+' || upper[j] == '-')) {
      ++j;
    }
    if (j == start) continue;
    line += '0';
    i = j - 1;
  }
  return line;
}

// The text without blanks, for recognising words written with blanks inside.
std::string Compact(const std::string& upper) {
  std::string compact;
  for (const char c : upper) {
    if (c != ' ' && c != '\t') compact += c;
  }
  return compact;
}

bool SetsToolData(const std::string& compact) {
  const size_t l = compact.find('L');
  if (compact.find("G10") == std::string::npos || l == std::string::npos) return false;
  return compact.compare(l, 3, "L10") == 0 || compact.compare(l, 3, "L11") == 0 ||
         (compact.compare(l, 2, "L1") == 0 &&
          (l + 2 >= compact.size() || !std::isdigit(static_cast<unsigned char>(compact[l + 2]))));
}

// G41.1 and G42.1 written as G41 and G42.
void DropDynamicCompensation(std::string& upper) {
  for (const char* dynamic : {"G41.1", "G42.1"}) {
    for (size_t at = upper.find(dynamic); at != std::string::npos; at = upper.find(dynamic)) {
      upper.erase(at + 3, 2);
    }
  }
}

// The program for rs274, which would apply a cutter radius to its own moves: G41.1 and G42.1
// (whose D is the cutter's diameter) become G41 and G42 with tool 0, of no radius, and the
// radius R that G10 L1, L10 or L11 gives a tool becomes 0, so that every tool keeps the zero
// diameter of the tool table. The sides are kept. User M codes are taken out (each one into
// `userMCodes`, with `file`, the subroutine file's name, empty for the program); every other
// line is passed as it is.
std::string PeerProgram(const std::string& text, const std::string& file,
                        std::vector<DroppedWord>& userMCodes) {
  std::string program;
  int number = 0;
  for (const std::string_view editorLine : EditorLineTexts(text)) {
    ++number;
    std::vector<std::string> dropped;
    const std::string line = DropUserMCodes(editorLine, dropped);
    for (std::string& word : dropped) userMCodes.push_back({file, number, std::move(word)});
    std::string upper = Upper(line);
    const std::string compact = Compact(upper);
    if (compact.find("G41.1") != std::string::npos || compact.find("G42.1") != std::string::npos) {
      DropDynamicCompensation(upper);
      program += ZeroWords(upper, 'D');
    } else if (SetsToolData(compact)) {
      program += ZeroWords(upper, 'R');
    } else {
      program.append(line);
    }
    program += '\n';
  }
  return program;
}

// Writes the file; empty, or why it was not written.
std::string WriteText(const std::filesystem::path& path, const std::string& text) {
  errno = 0;
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (file) return {};
  return "cannot write " + path.string() + ": " +
         (errno != 0 ? std::strerror(errno) : "the write failed");
}

// The ini file: parameters kept in the private folder.
std::string IniText(const std::filesystem::path& var) {
  return "[RS274NGC]\nPARAMETER_FILE = " + var.string() + "\n";
}

// One note for the user M codes taken out of each file, with their lines: those of the program
// at the program's line, those of a subroutine file naming it.
void NoteUserMCodes(const std::vector<DroppedWord>& userMCodes, std::vector<Finding>& findings) {
  std::map<std::string, GroupedFindings> notes;
  for (const DroppedWord& word : userMCodes) {
    const std::string where = word.file.empty() ? "line" : word.file + ", line";
    notes.try_emplace(word.file, where)
        .first->second.Add("user M codes", Severity::Note,
                           "%w dropped: a user M code runs a program of the machine's own, which "
                           "has no meaning here",
                           word.line, word.word);
  }
  for (const auto& [file, grouped] : notes) {
    for (Finding& finding : grouped.Findings()) findings.push_back(std::move(finding));
  }
}

// The files of a run of rs274 in its private folder. rs274 runs in the folder of the copies of
// the subroutine files, where it looks first for a called subroutine's file: it resolves the
// folders of a SUBROUTINE_PATH through their links and cuts them at blanks, ';' and ':', so no
// path there would do for every folder.
struct PeerFiles {
  explicit PeerFiles(const std::filesystem::path& folder)
      : table(folder / "tools.tbl"),
        program(folder / "program.ngc"),
        var(folder / "rs274.var"),
        ini(folder / "rs274.ini"),
        subroutines(folder / "subroutines") {}
  std::filesystem::path table, program, var, ini, subroutines;
};

// Writes the files for rs274: empty, or why they could not be written.
std::string WritePeerFiles(const PeerFiles& files, const std::string& text,
                           const std::vector<SubroutineFile>& called,
                           std::vector<DroppedWord>& userMCodes) {
  std::string texts = text;  // for the tool numbers they name
  for (const SubroutineFile& file : called) texts += "\n" + file.text;
  std::string problem = WriteText(files.table, ToolTable(texts));
  if (problem.empty()) problem = WriteText(files.program, PeerProgram(text, "", userMCodes));
  if (problem.empty()) problem = WriteText(files.var, "");
  if (problem.empty()) problem = WriteText(files.ini, IniText(files.var));
  if (problem.empty() && ::mkdir(files.subroutines.c_str(), 0700) != 0) {
    problem = "cannot make " + files.subroutines.string() + ": " + std::strerror(errno);
  }
  for (const SubroutineFile& file : called) {
    if (!problem.empty()) break;
    problem =
        WriteText(files.subroutines / file.name, PeerProgram(file.text, file.name, userMCodes));
  }
  return problem;
}

// Every `copy` in the text replaced by `original`.
void NameOriginals(std::string& text, const std::string& copy, const std::string& original) {
  for (size_t at = text.find(copy); at != std::string::npos;
       at = text.find(copy, at + original.size())) {
    text.replace(at, copy.size(), original);
  }
}

}  // namespace

bool FlattenerInstalled(const FlattenOptions& options) {
  return !FindExecutable(options.rs274).empty();
}

std::string FlattenerMissingText() {
  return std::string("flattening needs rs274, LinuxCNC's interpreter (Debian package ") +
         kFlattenerPackage + "), which is not installed";
}

PeerRun RunPeer(const std::string& path, const std::string& text, const FlattenOptions& options,
                const std::function<bool(std::string_view)>& onOutput) {
  PeerRun peer;
  const std::string rs274 = FindExecutable(options.rs274);
  if (rs274.empty()) {
    peer.problem = "cannot find " + options.rs274;
    return peer;
  }
  const PrivateTempDir dir;
  if (!dir.ok()) {
    peer.problem = dir.problem();
    return peer;
  }
  std::error_code ec;
  const std::filesystem::path programFolder = std::filesystem::absolute(path, ec).parent_path();
  const PeerFiles files(dir.path());
  peer.problem =
      WritePeerFiles(files, text, CalledSubroutineFiles(text, programFolder), peer.userMCodes);
  if (!peer.problem.empty()) return peer;
  ChildRun run;
  // Without an output file, rs274 writes its canonical calls to standard output.
  run.argv = {rs274,
              "-g",
              "-t",
              files.table.string(),
              "-v",
              files.var.string(),
              "-i",
              files.ini.string(),
              files.program.string()};
  run.environment = {"HOME=" + dir.path(), "PATH=/usr/bin:/bin", "LC_ALL=C"};
  run.workingDirectory = files.subroutines.string();
  run.timeLimitSeconds = options.timeLimitSeconds;
  run.limits = {options.memoryLimitBytes, options.fileLimitBytes, options.cpuLimitSeconds};
  run.outputLimitBytes = options.outputLimitBytes;
  run.onOutput = onOutput;
  run.keepGoing = options.keepGoing;
  // rs274 registers itself in HAL's shared memory as "interp" and its process number and never
  // leaves it: in the system's, a later rs274 with the same number refused to start ("duplicate
  // component name"). In a namespace of its own nothing stays behind.
  run.privateIpc = true;
  peer.child = RunChild(run);
  // Its messages speak of the copies it ran: they name the originals instead.
  peer.messages = std::move(peer.child.messages);
  NameOriginals(peer.messages, files.program.string(), path);
  NameOriginals(peer.messages, files.subroutines.string() + "/", programFolder.string() + "/");
  return peer;
}

PeerRun RunPeer(const std::string& path, const std::string& text, const FlattenOptions& options) {
  std::string canonical;
  PeerRun peer = RunPeer(path, text, options, [&canonical](std::string_view piece) {
    canonical.append(piece);
    return true;
  });
  peer.canonical = std::move(canonical);
  return peer;
}

ImportedProgram FlattenCommonProgram(const std::string& path, const std::string& text,
                                     const FlattenOptions& options) {
  ImportedProgram out;
  out.route = ImportRoute::Flattened;
  if (!FlattenerInstalled(options)) {
    out.findings.push_back({Severity::Error, 0, FlattenerMissingText()});
    return out;
  }
  out.findings.push_back(
      {Severity::Note, 0,
       "flattened through rs274, LinuxCNC's interpreter: the translation holds its canonical "
       "moves, which carry no source line, so findings name the call's number in rs274's "
       "output"});
  CanonicalTranslation translation(out);
  const auto consume = [&translation, &options](std::string_view piece) {
    if (!translation.Add(piece)) return false;
    if (options.progress) options.progress(translation.calls());
    return true;
  };
  PeerRun peer = RunPeer(path, text, options, consume);
  // Where rs274 shares the system's HAL memory (run without the right to a namespace of its
  // own), an earlier rs274 of the same process number can keep it from starting: once more,
  // under another number.
  if (translation.calls() == 0 &&
      peer.messages.find("duplicate component name") != std::string::npos) {
    peer = RunPeer(path, text, options, consume);
  }
  const bool cancelled = peer.child.stopped && options.keepGoing && !options.keepGoing();
  const bool gaveOutput = translation.calls() > 0;
  translation.Finish(!cancelled && peer.finished() && gaveOutput);
  NoteUserMCodes(peer.userMCodes, out.findings);
  if (cancelled) {
    out.findings.push_back({Severity::Error, 0,
                            "the import was cancelled after " +
                                std::to_string(translation.calls()) +
                                " of rs274's canonical calls: nothing was imported"});
  } else if (const std::optional<Finding> error = PeerStopError(peer, text, options)) {
    out.findings.push_back(*error);
  } else if (peer.finished() && !gaveOutput) {
    out.findings.push_back(
        {Severity::Error, 0, "rs274 ended without output: not one canonical call came from it"});
  }
  SortFindings(out.findings);
  return out;
}

}  // namespace rodida
