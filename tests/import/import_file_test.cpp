// Reading a program file for import: what is not a readable regular file is refused at once.
#include <sys/stat.h>

#include "import/import.h"
#include "import/subroutine_file.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

// Writes small programs into the fixture's folder, imports them by path with ImportCommonFile and
// checks the result: whether the translation is complete, its lines, and the severity, line and
// text of its findings. Paths that name no regular file are also given to ReadCommonProgram, whose
// error text must hold the reason. Programs that need rs274 are skipped where it is not installed,
// so a passing run without it covers less.
class ImportFile : public testing::SimFixture {};

TEST_F(ImportFile, WhatIsNotAProgramFileIsRefusedWithItsReason) {
  const std::string fifo = (dir / "pipe.ngc").string();
  // Opening a FIFO for reading waits until a writer opens it, and none does here: an import that
  // opened it would hang the test, not fail it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {(dir / "missing.ngc").string(), "cannot find"},
      {dir.string(), "is a folder"},
      {fifo, "is not a regular file"},  // never opened, so never waited on
  };
  for (const auto& c : cases) {
    std::string text, error;
    EXPECT_FALSE(ReadCommonProgram(c.path, text, error)) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    const ImportedProgram program = ImportCommonFile(c.path);
    EXPECT_FALSE(program.complete);
    // Asserted, not expected, since the next line reads the first finding and an empty list has
    // none.
    ASSERT_EQ(program.findings.size(), 1u);
    EXPECT_EQ(program.findings[0].severity, Severity::Error);
  }
}

TEST_F(ImportFile, AProgramFileIsReadAndTranslated) {
  const auto path = dir / "part.ngc";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the import reads it.
  std::ofstream(path, std::ios::binary) << "G21\nG0 X1\nM2\n";
  const ImportedProgram program = ImportCommonFile(path.string());
  EXPECT_TRUE(program.complete);
  EXPECT_EQ(ProgramLinesOf(program).size(), 3u);
}

TEST_F(ImportFile, FlatteningTurnedOffSaysSoAtTheLineThatNeedsIt) {
  const auto path = dir / "part.ngc";
  std::ofstream(path, std::ios::binary) << "G21\n#1=2\nG0 X#1\nM2\n";
  ImportOptions options;
  options.allowFlattening = false;
  const ImportedProgram program = ImportCommonFile(path.string(), options);
  EXPECT_FALSE(program.complete);
  EXPECT_EQ(program.needsFlatteningLine, 2);
  bool told = false;
  for (const Finding& f : program.findings) {
    // Line and text must match in the same finding; other findings may stand beside it.
    told = told || (f.line == 2 && f.text.find("turned off") != std::string::npos);
  }
  EXPECT_TRUE(told);
}

// What a program that draws nothing is, said in one finding.
struct NothingDrawnCase {
  const char* text;
  bool needsRs274;
  Severity severity;
  // 0 where the finding belongs to the program as a whole.
  int line;
  const char* finding;
};

const NothingDrawnCase kNothingDrawn[] = {
    // A library of subroutines, with or without a program end.
    {"(library)\no<a> sub\nG0 X#1\no<a> endsub\n", false, Severity::Error, 2, kSubroutinesOnlyText},
    {"o<a> sub\nG0 X#1\no<a> endsub\no<b> sub\no<b> endsub\nM2\n", true, Severity::Warning, 1,
     kSubroutinesOnlyText},
    {"G21\nG90\nM2\n", false, Severity::Warning, 0, "the program makes no move: nothing is drawn"},
};

// Takes the parameter through WithParamInterface because ImportFile already brings the test base
// class; TestWithParam would bring a second one.
class NothingDrawn : public ImportFile, public ::testing::WithParamInterface<NothingDrawnCase> {};

TEST_P(NothingDrawn, IsSaidInOneFinding) {
  const NothingDrawnCase& c = GetParam();
  if (c.needsRs274 && !FlattenerInstalled()) {
    GTEST_SKIP() << "rs274 (Debian package linuxcnc-uspace) is not installed";
  }
  const auto path = dir / "library.ngc";
  std::ofstream(path, std::ios::binary) << c.text;
  const ImportedProgram program = ImportCommonFile(path.string());
  int told = 0;
  for (const Finding& f : program.findings) {
    // Adds 1 for a finding that matches in text, severity and line together, so both a missing and
    // a repeated finding fail the count below.
    told += f.text == c.finding && f.severity == c.severity && f.line == c.line;
    // Further warnings are allowed, a further error is not.
    EXPECT_TRUE(f.severity != Severity::Error || f.text == c.finding) << f.text;
  }
  EXPECT_EQ(told, 1);
}

INSTANTIATE_TEST_SUITE_P(Programs, NothingDrawn, ::testing::ValuesIn(kNothingDrawn));

TEST_F(ImportFile, ASubroutineThatIsNotFoundIsToldAtItsCall) {
  if (!FlattenerInstalled()) {
    GTEST_SKIP() << "rs274 (Debian package linuxcnc-uspace) is not installed";
  }
  const auto path = dir / "caller.ngc";
  std::ofstream(path, std::ios::binary) << "G21\nG0 X1\no<nothere> call [1]\nG0 X2\nM2\n";
  const ImportedProgram program = ImportCommonFile(path.string());
  EXPECT_FALSE(program.complete);
  // Points into the program's own findings, so it holds only while they stay unchanged; with
  // several errors the last is kept.
  const Finding* error = nullptr;
  for (const Finding& f : program.findings) {
    if (f.severity == Severity::Error) error = &f;
  }
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->line, 3);
  EXPECT_EQ(error->text,
            "rs274 stopped: the subroutine o<nothere> called here is defined neither in this file "
            "nor in nothere.ngc beside it");
}

}  // namespace
}  // namespace rodida
