// Saving the relief, as the picture is saved (raster/picture_file.h): encoded in memory, then
// written as a new file that takes its name once complete, never through a symbolic link and
// never over a file the run keeps.
//
// Two forms: the shaded relief as a PNG picture (raster/relief_shading.h), and the depth map as
// a 16-bit binary PGM ("P5", maxval 65535, big-endian), one value a cell: the depth below Z 0
// in program units (-Z), clamped to 65535, 0 where nothing is cut. A comment line in its header
// says so.
#pragma once

#include <string>
#include <vector>

#include "core/output_file.h"
#include "raster/relief.h"

namespace rodida {

// The PGM file of the relief's depths.
std::string DepthMapOf(const DepthView& relief);

// Save the shaded relief as PNG, or the depth map as PGM, at `path` unless it would be one of
// `keep`; an empty text, or a sentence saying why it was not written ("the relief X is the log").
std::string SaveReliefPicture(const DepthView& relief, const std::string& path,
                              const std::vector<KeptFile>& keep);
std::string SaveDepthMap(const DepthView& relief, const std::string& path,
                         const std::vector<KeptFile>& keep);

}  // namespace rodida
