// Every program of the shared corpus and every fixture that rs274 (LinuxCNC's interpreter,
// Debian package linuxcnc-uspace) accepts must import, and each of rs274's moves must be found,
// in order, among the translation's moves, ending where rs274's move ends: X and Y to the
// hundredth of a millimetre, Z as this dialect writes it. The translation may make more moves
// than rs274 (a full turn is two half arcs, an arc outside the XY plane is straight moves),
// never fewer. The closing count names each program that does not import or agree, and why.
// Skipped, saying so, where rs274 or the corpus is missing.
#include <filesystem>
#include <iostream>

#include "import/import.h"
#include "import_test_support.h"
#include "peer_moves.h"

namespace rodida {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(RODIDA_SOURCE_DIR) / "../shared/corpus";

std::vector<fs::path> Programs(const fs::path& folder) {
  std::vector<fs::path> programs;
  if (!fs::is_directory(folder)) return programs;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".ngc" || extension == ".nc")) {
      programs.push_back(entry.path());
    }
  }
  std::sort(programs.begin(), programs.end());
  return programs;
}

// The program's path within the corpus, or the fixture's name.
std::string Shown(const fs::path& path) {
  const std::string text = path.lexically_relative(kCorpus).string();
  return text.rfind("..", 0) == 0 ? path.filename().string() : text;
}

// Why the program's import does not agree with rs274; empty when it does.
std::string Disagreement(const fs::path& path, const std::string& canonical) {
  const ImportedProgram program = ImportCommonFile(path.string());
  if (!program.complete) {
    const Finding* error = testing::StoppingError(program);
    return "not imported: " + (error != nullptr ? error->text : std::string("no error given"));
  }
  return testing::MissingMove(testing::DecodedMoves(program), testing::PeerMoves(canonical));
}

// How many programs of a folder rs274 accepts and how many of those import and agree; the
// reason for each that does not.
struct Count {
  int programs = 0, accepted = 0, agreeing = 0;
  std::vector<std::string> disagreements;
};

Count CountAgreements(const std::vector<fs::path>& programs) {
  Count count;
  for (const fs::path& path : programs) {
    ++count.programs;
    const PeerRun peer = RunPeer(path.string(), testing::ReadFile(path), {});
    if (!peer.finished()) continue;
    ++count.accepted;
    const std::string why = Disagreement(path, peer.canonical);
    if (why.empty()) {
      ++count.agreeing;
    } else {
      count.disagreements.push_back(Shown(path) + ": " + why);
    }
  }
  return count;
}

void Tell(const char* what, const Count& count) {
  std::cout << what << ": " << count.programs << " programs, rs274 accepts " << count.accepted
            << ", " << count.agreeing << " of them import and agree with its moves\n";
  for (const std::string& line : count.disagreements) std::cout << "  " << line << "\n";
}

TEST(CorpusPeer, EveryProgramThatRs274AcceptsImportsWithEveryMove) {
  if (!FlattenerInstalled()) {
    GTEST_SKIP() << "rs274 (Debian package linuxcnc-uspace) is not installed: the translations "
                    "are not compared with its moves";
  }
  const std::vector<fs::path> corpus = Programs(kCorpus);
  if (corpus.empty()) GTEST_SKIP() << "the corpus " << kCorpus << " is not there";
  const Count programs = CountAgreements(corpus);
  const Count fixtures = CountAgreements(Programs(testing::kImportFixtures));
  Tell("corpus", programs);
  Tell("fixtures", fixtures);
  EXPECT_EQ(programs.agreeing, programs.accepted);
  EXPECT_EQ(fixtures.agreeing, fixtures.accepted);
}

}  // namespace
}  // namespace rodida
