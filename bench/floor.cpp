// The floor of a whole DRAW: the least any run of a program has to do, measured as a process of
// its own. It starts, reads the program and splits it into lines at CR (keeping every line's
// end, as the reader does), and writes a log of the given size over the given file, as a run
// writes its log. What a run takes beyond this is its own computing.
//
//   rodida-floor PROGRAM LOG BYTES
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<size_t> LineEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1)) {
    ends.push_back(at);
  }
  return ends;
}

// Writes `bytes` bytes of `text`, over and over, in pieces of a mebibyte.
bool WriteLog(const char* path, const std::string& text, long long bytes) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  std::string piece;
  while (piece.size() < (size_t{1} << 20)) piece += text.empty() ? std::string(4096, 'G') : text;
  piece.resize(size_t{1} << 20);
  bool ok = true;
  for (long long left = bytes; left > 0 && ok;) {
    const size_t n = static_cast<size_t>(std::min<long long>(left, piece.size()));
    ok = write(fd, piece.data(), n) == static_cast<ssize_t>(n);
    left -= static_cast<long long>(n);
  }
  return close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: rodida-floor PROGRAM LOG BYTES\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<size_t> ends = LineEnds(text);
  if (!WriteLog(argv[2], text, std::atoll(argv[3]))) return 1;
  std::printf("lines: %zu\n", ends.size());
  return 0;
}
