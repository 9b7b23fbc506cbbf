// The subroutine files a program calls, found beside it as rs274 finds them.
#include "import/subroutine_files.h"

#include <algorithm>

#include "support/sim_fixture.h"

namespace rodida {
namespace {

// Lays subroutine files in the fixture's folder, has CalledSubroutineFiles search there for those
// a program text calls, and compares the names and texts it returns with what was written.
class SubroutineFiles : public testing::SimFixture {
 protected:
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
};

TEST_F(SubroutineFiles, AreThoseCalledByTheProgramAndByThemInTurn) {
  // The program never calls edge itself: it is found only by reading square.ngc, which does.
  Write("square.ngc", "o<square> sub\no<edge> call\no<square> endsub\n");
  Write("edge.ngc", "o<edge> sub\nG1 X1\no<edge> endsub\n");
  Write("100.ngc", "o100 sub\no100 endsub\n");
  // This name contains the word "call" itself, yet must be read as a name.
  Write("recall.ngc", "o<recall> sub\no<recall> endsub\n");
  Write("unused.ngc", "o<unused> sub\no<unused> endsub\n");
  Write("commented.ngc", "o<commented> sub\no<commented> endsub\n");
  const std::string program =
      "N10 O <Square> CALL [5]\n"  // as rs274 reads it: lower case, blanks taken out
      "o100 call\n"
      "o<recall> call\n"
      "(o<commented> call)\n"
      "; o<commented> call\n"
      "o<missing> call\n"
      "o<square> call\n";
  // square is called twice but expected once, and missing, which has no file, adds no entry.
  std::vector<std::string> names;
  for (const SubroutineFile& file : CalledSubroutineFiles(program, dir)) {
    names.push_back(file.name);
    EXPECT_EQ(file.text, testing::ReadFile(dir / file.name)) << file.name;
  }
  // Sorting leaves the order of the result untested but keeps duplicates, so a file listed twice
  // would still fail.
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"100.ngc", "edge.ngc", "recall.ngc", "square.ngc"};
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace rodida
