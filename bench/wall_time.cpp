// The wall time of one run of a command, as the bench's figures take it: from just before the
// command is started until it has ended, with its input from /dev/null and its output dropped.
// Timing it from the shell would add the start of `date` twice (a few milliseconds on a busy
// machine, more than a small run takes), so the figure would be the shell's, not the command's.
//
//   wall-time COMMAND [ARGUMENT...]    prints the seconds, e.g. "0.0123"; the command's status
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>

extern char** environ;

namespace {

// Input from /dev/null, output and errors dropped, as the bench runs every command.
bool QuietActions(posix_spawn_file_actions_t& actions) {
  return posix_spawn_file_actions_init(&actions) == 0 &&
         posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
         posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
         posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: wall-time COMMAND [ARGUMENT...]\n", stderr);
    return 2;
  }
  posix_spawn_file_actions_t actions;
  if (!QuietActions(actions)) return 2;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[1], &actions, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "wall-time: %s could not be started\n", argv[1]);
    return 2;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 2;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%.4f\n", took.count());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
