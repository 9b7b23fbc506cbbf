// Generated part programs for the benchmarks and the peer comparison.
#pragma once

#include <string>
#include <vector>

namespace rodida::bench {

// A zig-zag pocket in G71 of 0.5 mm moves at Z -1: `lines` lines in all.
std::vector<std::string> PocketProgram(int lines);

// A wave of `arcs` half circles of radius 5 mm, alternately G2 and G3, under G41.
std::vector<std::string> ArcProgram(int arcs);

}  // namespace rodida::bench
