// The translation against the peer, Debian's rs274 (LinuxCNC's interpreter, package
// linuxcnc-uspace): for the fixtures of each route, every move of the peer's is among the
// translation's (peer_moves.h). Skipped, saying so, where rs274 is not installed.
#include "import/import.h"
#include "import_test_support.h"
#include "peer_moves.h"

namespace rodida {
namespace {

// Every move of the peer's is among the translation's, in order.
void ExpectEveryPeerMove(const ImportedProgram& program, const std::string& canonical,
                         const std::string& name) {
  EXPECT_EQ(testing::MissingMove(testing::DecodedMoves(program), testing::PeerMoves(canonical)), "")
      << name;
}

class Peer : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!FlattenerInstalled()) {
      GTEST_SKIP() << "rs274 (Debian package linuxcnc-uspace) is not installed: the translation "
                      "is not compared with the peer";
    }
  }
};

// Fixtures of the direct translation that the peer accepts.
const char* const kDirectFixtures[] = {
    "case-and-line-ends",
    "comments",
    "numbers-and-percent",
    "one-g-per-line",
    "motion-modes",
    "omitted-axes",
    "inch",
    "relative",
    "arc-centres",
    "arc-radius",
    "z-sign",
    "compensation",
    "program-end",
    "dropped-words",
    "plane",
    "full-circle",
    "probing",
    "rigid-tap",
    "splines",
    "cam-mill-post",
    "grbl-sender",
    "cam-inch-relative",
};

TEST_P(Peer, DirectTranslationEndsWhereThePeersMovesEnd) {
  const std::string name = std::string(GetParam()) + ".ngc";
  const std::string text = testing::Fixture(name);
  const PeerRun peer = RunPeer((testing::kImportFixtures / name).string(), text, {});
  ASSERT_TRUE(peer.finished()) << peer.messages;
  const ImportedProgram program = TranslateCommonText(text);
  ASSERT_TRUE(program.complete);
  ExpectEveryPeerMove(program, peer.canonical, name);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Peer, ::testing::ValuesIn(kDirectFixtures),
                         [](const auto& info) { return testing::TestNameOf(info.param); });

// Programs that only an interpreter translates: flattened, and compared with the peer.
class PeerFlattened : public Peer {};

const char* const kFlattenedFixtures[] = {"flatten-parameters", "flatten-subroutine",
                                          "flatten-cycle", "cam-home-offsets"};

TEST_P(PeerFlattened, FlattenedTranslationEndsWhereThePeersMovesEnd) {
  const std::string name = std::string(GetParam()) + ".ngc";
  const auto path = testing::kImportFixtures / name;
  const ImportedProgram direct = TranslateCommonText(testing::Fixture(name));
  EXPECT_GT(direct.needsFlatteningLine, 0);
  const ImportedProgram program = ImportCommonFile(path.string());
  ASSERT_TRUE(program.complete);
  EXPECT_EQ(program.route, ImportRoute::Flattened);
  const PeerRun peer = RunPeer(path.string(), testing::Fixture(name), {});
  ExpectEveryPeerMove(program, peer.canonical, name);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PeerFlattened, ::testing::ValuesIn(kFlattenedFixtures),
                         [](const auto& info) { return testing::TestNameOf(info.param); });

TEST_F(Peer, CompensationMarksBecomeThisProgramsCompensation) {
  const auto path = testing::kImportFixtures / "flatten-compensation.ngc";
  const ImportedProgram program = ImportCommonFile(path.string());
  ASSERT_TRUE(program.complete);
  const std::vector<std::string> expected = {"G71",
                                             "G1 X0.00 Y0.00 Z1",
                                             "G1 X0.00 Y0.00 Z-1",
                                             "G41",
                                             "G1 X10.00 Y0.00 Z-1",
                                             "G1 X10.00 Y10.00 Z-1",
                                             "G40",
                                             "G42",
                                             "G1 X0.00 Y10.00 Z-1",
                                             "G40",
                                             "E"};
  // The peer's moves are the programmed path: its own compensation had no radius, also where
  // the program gave one (G41.1 D, G10 L1 R).
  EXPECT_EQ(ProgramLinesOf(program), expected);
  ASSERT_TRUE(program.cutterRadius.has_value());
  EXPECT_EQ(program.cutterRadius->fieldValue, 15);
}

TEST(Flatten, WithoutRs274TheImportStopsAtTheFirstLineThatNeedsIt) {
  ImportOptions options;
  options.flatten.rs274 = "rodida-no-such-rs274";
  const ImportedProgram program =
      ImportCommonFile((testing::kImportFixtures / "flatten-parameters.ngc").string(), options);
  EXPECT_FALSE(program.complete);
  EXPECT_EQ(program.route, ImportRoute::Direct);
  ASSERT_NE(testing::StoppingError(program), nullptr);
  const Finding& error = *testing::StoppingError(program);
  EXPECT_EQ(error.line, 2);
  EXPECT_NE(error.text.find("linuxcnc-uspace"), std::string::npos) << error.text;
}

TEST_F(Peer, AProgramThePeerRefusesStopsWithItsMessageAtTheOriginalsLine) {
  const auto path = testing::kImportFixtures / "flatten-refused.ngc";
  const ImportedProgram program = ImportCommonFile(path.string());
  EXPECT_FALSE(program.complete);
  ASSERT_NE(testing::StoppingError(program), nullptr);
  const Finding& error = *testing::StoppingError(program);
  EXPECT_EQ(error.line, 4);
  EXPECT_NE(error.text.find("rs274 stopped: "), std::string::npos) << error.text;
  // The moves before the refused line are kept.
  EXPECT_EQ(ProgramLinesOf(program).back(), "G1 X1.00 Y0.00 Z1");
}

}  // namespace
}  // namespace rodida
