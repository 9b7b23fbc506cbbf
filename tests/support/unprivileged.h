// Permission cases as a user without privileges.
#pragma once

#include <unistd.h>

#include <cstdlib>

namespace rodida::testing {

// Runs the scope as the user "nobody" when the tests run as root, who may write anywhere: the
// permission cases then meet the refusals a user meets. Without root, the scope runs as is. Root
// can always take these ids and take its own back, so failing to is beyond a test's repair.
class Unprivileged {
 public:
  Unprivileged() : root_(::geteuid() == 0) {
    if (root_ && (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)) std::abort();
  }
  ~Unprivileged() {
    if (root_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  bool root_;
};

}  // namespace rodida::testing
