// Generated part programs for the benchmarks and the peer comparison.
#pragma once

#include <string>
#include <vector>

namespace rodida::bench {

// A zig-zag pocket in G71 of 0.5 mm moves at Z -1: `lines` lines in all.
std::vector<std::string> PocketProgram(int lines);

// A wave of `arcs` half circles of radius 5 mm, alternately G2 and G3, under G41.
std::vector<std::string> ArcProgram(int arcs);

// Four full circles after G71, two of 4 m and two of 2 m radius (I-4000, I-2000), each way
// round once: millions of steps in a few lines.
std::vector<std::string> BigCircleProgram();

// The same circles as helices, each going 4 mm deeper: the arc walk with its Z feed.
std::vector<std::string> BigHelixProgram();

}  // namespace rodida::bench
