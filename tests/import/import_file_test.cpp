// Reading a program file for import: what is not a readable regular file is refused at once.
#include <sys/stat.h>

#include "import/import.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

class ImportFile : public testing::SimFixture {};

TEST_F(ImportFile, WhatIsNotAProgramFileIsRefusedWithItsReason) {
  const std::string fifo = (dir / "pipe.ngc").string();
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
    ASSERT_EQ(program.findings.size(), 1u);
    EXPECT_EQ(program.findings[0].severity, Severity::Error);
  }
}

TEST_F(ImportFile, AProgramFileIsReadAndTranslated) {
  const auto path = dir / "part.ngc";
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
    told = told || (f.line == 2 && f.text.find("turned off") != std::string::npos);
  }
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace rodida
