// Flattening through rs274 as it runs: its output translated as it comes, whatever its size;
// the limits it runs under, each told by name when passed; what an rs274 that misbehaves is
// told; subroutines found beside the program whatever its folder is called; user M codes.
#include "import/flatten.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "import/import.h"
#include "import_test_support.h"

namespace rodida {
namespace {

class FlattenRun : public testing::SimFixture {
 protected:
  // Writes `text` at `name` in the test's folder (its folders made too); returns its path.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // A stand-in for rs274: a shell script.
  std::string FakeRs274(const std::string& script) {
    const std::string path = Write("fake-rs274", "#!/bin/sh\n" + script + "\n");
    ::chmod(path.c_str(), 0700);
    return path;
  }
  ImportedProgram Flatten(const std::string& text, const FlattenOptions& options = {}) {
    return FlattenCommonProgram(Write("part.ngc", text), text, options);
  }
};

class FlattenPeer : public FlattenRun {
 protected:
  void SetUp() override {
    if (!FlattenerInstalled()) {
      GTEST_SKIP() << "rs274 (Debian package linuxcnc-uspace) is not installed: nothing is "
                      "flattened";
    }
  }
};

// The error that stopped the import, or an empty text.
std::string StopText(const ImportedProgram& program) {
  const Finding* error = testing::StoppingError(program);
  return error != nullptr ? error->text : "";
}

// A loop in O-word syntax of `passes` passes with two moves each ("while [1]": without end).
std::string Loop(const std::string& passes) {
  return "G21 G90\nG0 X0 Y0 Z1\n#1 = 0\no100 while [#1 LT " + passes +
         "]\nG1 X1 Y0 Z-1 F100\nG1 X0 Y1\n#1 = [#1 + 1]\no100 endwhile\nM2\n";
}

// 100,000 moves, some 7.6 MB of rs274's output, are translated piece by piece as rs274 writes
// them: none of them is missing, and the translation ends.
TEST_F(FlattenPeer, AnOutputOfAnySizeIsTranslatedAsItComes) {
  const ImportedProgram program = Flatten(Loop("50000"));
  ASSERT_TRUE(program.complete) << StopText(program);
  const std::vector<std::string> lines = ProgramLinesOf(program);
  ASSERT_EQ(lines.size(), 1 + 1 + 100'000 + 1u);
  EXPECT_EQ(lines[2], "G1 X1.00 Y0.00 Z-1");
  EXPECT_EQ(lines[lines.size() - 2], "G1 X0.00 Y1.00 Z-1");
  EXPECT_EQ(lines.back(), "E");
}

// Each limit rs274 runs under, made small here: passing it stops the import with an error that
// names it, and the moves translated before are kept.
TEST_F(FlattenPeer, EachLimitPassedStopsTheImportAndIsNamed) {
  const auto with = [](auto set) {
    FlattenOptions options;
    set(options);
    return options;
  };
  const struct {
    const char* passes;
    FlattenOptions options;
    const char* error;
  } cases[] = {
      {"1", with([](FlattenOptions& o) { o.timeLimitSeconds = 1; }),
       "rs274 did not finish within 1 second, the limit of an import"},
      {"50000", with([](FlattenOptions& o) { o.outputLimitBytes = 1 << 20; }),
       "rs274's output passed 1 MiB, the limit of an import"},
      {"1", with([](FlattenOptions& o) { o.memoryLimitBytes = 16 << 20; }),
       "rs274 ran out of memory: it may use 16 MiB, the limit of an import"},
      {"1", with([](FlattenOptions& o) { o.fileLimitBytes = 16 << 10; }),
       "rs274 wrote a file larger than 16 KiB, the limit of an import"},
  };
  for (const auto& c : cases) {
    // The time limit's case never ends by itself.
    const std::string passes = c.options.timeLimitSeconds == 1 ? "1 OR 1" : c.passes;
    const ImportedProgram program = Flatten(Loop(passes), c.options);
    EXPECT_FALSE(program.complete) << c.error;
    EXPECT_EQ(StopText(program), c.error);
    EXPECT_NE(ProgramLinesOf(program).back(), "E") << c.error;
  }
}

// The progress is told as rs274's calls are translated, and a cancel stops a loop without end
// at once: the import is an error that says so. A loop that makes no move is cancelled too.
TEST_F(FlattenPeer, TheProgressIsToldAndACancelStopsTheImport) {
  std::vector<long> told;
  FlattenOptions options;
  options.progress = [&told](long calls) { told.push_back(calls); };
  options.keepGoing = [&told] { return told.empty() || told.back() < 1000; };
  const ImportedProgram program = Flatten(Loop("1 OR 1"), options);
  EXPECT_FALSE(program.complete);
  ASSERT_FALSE(told.empty());
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_GE(told.back(), 1000);
  EXPECT_EQ(StopText(program), "the import was cancelled after " + std::to_string(told.back()) +
                                   " of rs274's canonical calls: nothing was imported");

  const auto started = std::chrono::steady_clock::now();
  options.keepGoing = [started] {
    return std::chrono::steady_clock::now() - started < std::chrono::milliseconds(300);
  };
  const ImportedProgram silent =
      Flatten("G21\n#1 = 0\no100 while [1]\n#1 = [#1 + 1]\no100 endwhile\nM2\n", options);
  EXPECT_FALSE(silent.complete);
  EXPECT_NE(StopText(silent).find("the import was cancelled"), std::string::npos)
      << StopText(silent);
}

// What an rs274 that does not do its work is told, and no translation is called complete.
TEST_F(FlattenRun, AnRs274ThatGivesNoOutputOrDiesIsAnError) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"exit 0", "rs274 ended without output: not one canonical call came from it"},
      {"kill -XCPU $$", "rs274 used up 120 seconds of processor time, the limit of an import"},
      {"kill -XFSZ $$", "rs274 wrote a file larger than 64 MiB, the limit of an import"},
      {"kill -SEGV $$", "rs274 was ended by signal 11 (Segmentation fault)"},
      {"echo 'refused here' >&2; exit 1", "rs274 stopped: refused here"},
  };
  for (const auto& c : cases) {
    FlattenOptions options;
    options.rs274 = FakeRs274(c.script);
    const ImportedProgram program = Flatten("G21\n#1 = 1\nG1 X#1\nM2\n", options);
    EXPECT_FALSE(program.complete) << c.script;
    EXPECT_EQ(StopText(program), c.error) << c.script;
  }
}

// rs274 looks for a called subroutine's file in its working folder, the program's own, which
// it enters whatever the folder's name holds.
TEST_F(FlattenPeer, SubroutinesBesideTheProgramAreFoundWhateverItsFolderIsCalled) {
  const std::vector<std::string> expected = {"G71", "G1 X0.00 Y0.00 Z1", "G1 X5.00 Y0.00 Z-1",
                                             "G1 X5.00 Y5.00 Z-1", "E"};
  for (const char* folder : {"plain", "with space", "semi;colon", "co:lon"}) {
    const std::string main = "G21 G90\nG0 Z1\no<square> call [5]\nM2\n";
    const std::string path = Write(std::string(folder) + "/main.ngc", main);
    Write(std::string(folder) + "/square.ngc",
          "o<square> sub\nG1 X#1 Y0 Z-1 F100\nG1 X#1 Y#1\no<square> endsub\n");
    const ImportedProgram program = ImportCommonFile(path);
    EXPECT_TRUE(program.complete) << folder << ": " << StopText(program);
    EXPECT_EQ(ProgramLinesOf(program), expected) << folder;
  }
}

// Those of a subroutine file too, which rs274 reads as a copy: the note names the file.
TEST_F(FlattenPeer, UserMCodesOfASubroutineFileAreDroppedWithANoteThatNamesIt) {
  Write("edge.ngc", "o<edge> sub\nM111\nG1 X#1 F100\no<edge> endsub\n");
  const ImportedProgram program = Flatten("G21\no<edge> call [4]\nM2\n");
  ASSERT_TRUE(program.complete) << StopText(program);
  const std::vector<std::string> expected = {"G71", "G1 X4.00 Y0.00 Z0", "E"};
  EXPECT_EQ(ProgramLinesOf(program), expected);
  bool noted = false;
  for (const Finding& f : program.findings) {
    noted = noted || (f.line == 0 && f.text.rfind("M111 dropped: a user M code", 0) == 0 &&
                      f.text.find("; edge.ngc, line 2") != std::string::npos);
  }
  EXPECT_TRUE(noted);
}

TEST_F(FlattenPeer, UserMCodesAreDroppedWithANoteAtTheirLines) {
  const ImportedProgram program = Flatten("G21\n#1 = 2\nG1 X#1 F100\nM101 P1 Q2\nM150\nM2\n");
  ASSERT_TRUE(program.complete) << StopText(program);
  const std::vector<std::string> expected = {"G71", "G1 X2.00 Y0.00 Z0", "E"};
  EXPECT_EQ(ProgramLinesOf(program), expected);
  bool noted = false;
  for (const Finding& f : program.findings) {
    noted = noted || (f.severity == Severity::Note && f.line == 4 &&
                      f.text.rfind("M101, M150 dropped: a user M code runs", 0) == 0 &&
                      f.text.find("lines 4, 5") != std::string::npos);
  }
  EXPECT_TRUE(noted);
}

}  // namespace
}  // namespace rodida
