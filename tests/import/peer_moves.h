// rs274's moves, read from its canonical output, and the test that a translation makes each of
// them: that it is found, in order, among the translation's moves, ending where rs274's ends (X
// and Y to the hundredth of a millimetre, Z as this dialect writes it). The translation may make
// more moves than rs274 (a full turn is two half arcs, an arc outside the XY plane is straight
// moves), never fewer.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "import/common_line.h"
#include "import/translation_writer.h"

namespace rodida::testing {

// One of rs274's moves: where it ends, in millimetres, and the call that made it.
struct PeerMove {
  Ext x = 0, y = 0, z = 0;
  int call = 0;
  std::string name;
};

inline std::vector<Ext> Arguments(const std::string& call) {
  std::vector<Ext> numbers;
  const size_t open = call.find('(');
  if (open == std::string::npos) return numbers;
  const char* p = call.c_str() + open + 1;
  for (char* end = nullptr;; p = end + 1) {
    numbers.push_back(std::strtold(p, &end));
    if (end == p || *end != ',') break;
  }
  return numbers;
}

// The end of an ARC_FEED in the plane selected: (first, second, axis) are (X, Y, Z) in XY,
// (Z, X, Y) in XZ and (Y, Z, X) in YZ.
inline Point3 ArcEnd(const std::vector<Ext>& n, const std::string& plane) {
  if (plane.find("XZ") != std::string::npos) return {n[1], n[5], n[0]};
  if (plane.find("YZ") != std::string::npos) return {n[5], n[0], n[1]};
  return {n[0], n[1], n[5]};
}

// rs274's moves with the ends its output gives (a spline's is not given); a rigid tap goes in
// and back out to where it began. Straight moves that do not move in X, Y or Z are left out.
inline std::vector<PeerMove> PeerMoves(const std::string& canonical) {
  std::vector<PeerMove> moves;
  Ext perUnit = 1;
  std::string plane = "XY";
  Point3 at;
  for (const std::string_view view : EditorLineTexts(canonical)) {
    const std::string line(view);
    const size_t open = line.find('(');
    const size_t space = line.find_last_of(' ', open);
    if (open == std::string::npos || space == std::string::npos) continue;
    const std::string name = line.substr(space + 1, open - space - 1);
    const int call = std::atoi(line.c_str());
    const std::vector<Ext> n = Arguments(line);
    if (name == "USE_LENGTH_UNITS") {
      perUnit = line.find("INCHES") != std::string::npos ? kMillimetresPerInch
                : line.find("CM") != std::string::npos   ? 10
                                                         : 1;
    } else if (name == "SELECT_PLANE") {
      plane = line;
    }
    Point3 to;
    if (name == "STRAIGHT_TRAVERSE" || name == "STRAIGHT_FEED" || name == "STRAIGHT_PROBE" ||
        name == "RIGID_TAP") {
      if (n.size() < 3) continue;
      to = {n[0], n[1], n[2]};
    } else if (name == "ARC_FEED") {
      if (n.size() < 6) continue;
      to = ArcEnd(n, plane);
    } else {
      continue;
    }
    to = {to.x * perUnit, to.y * perUnit, to.z * perUnit};
    // A straight move that stays where it is (of the A to C axes only, or a G0 without
    // coordinates) draws nothing here.
    const bool stays = to.x == at.x && to.y == at.y && to.z == at.z;
    if (stays && name != "ARC_FEED" && name != "RIGID_TAP") continue;
    moves.push_back({to.x, to.y, to.z, call, name});
    if (name == "RIGID_TAP") {
      moves.push_back({at.x, at.y, at.z, call, name + " (back out)"});
    } else {
      at = to;
    }
  }
  return moves;
}

inline bool EndsAt(const std::array<int64_t, 3>& move, const PeerMove& peer) {
  return std::llabs(move[0] - std::llrint(peer.x * 100)) <= 1 &&
         std::llabs(move[1] - std::llrint(peer.y * 100)) <= 1 &&
         move[2] == TranslationWriter::ZUnits(peer.z);
}

inline std::string FormatMillimetres(const PeerMove& p) {
  char text[96];
  std::snprintf(text, sizeof text, "X%.3Lf Y%.3Lf Z%.3Lf", p.x, p.y, p.z);
  return text;
}

// Empty when every move of rs274's is among the translation's, in order; else the first that
// is not.
inline std::string MissingMove(const std::vector<std::array<int64_t, 3>>& moves,
                               const std::vector<PeerMove>& peer) {
  size_t next = 0;
  for (size_t i = 0; i < peer.size(); ++i) {
    while (next < moves.size() && !EndsAt(moves[next], peer[i])) ++next;
    if (next == moves.size()) {
      const PeerMove& p = peer[i];
      return "rs274's move " + std::to_string(i + 1) + " of " + std::to_string(peer.size()) +
             " (call " + std::to_string(p.call) + ", " + p.name + " to " + FormatMillimetres(p) +
             ") is not in the translation";
    }
    ++next;
  }
  return "";
}

}  // namespace rodida::testing
