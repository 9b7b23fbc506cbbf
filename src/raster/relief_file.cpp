/*
 * Encodes a relief in memory as PNG or PGM, then passes the bytes to one shared write step.
 * Results travel as text, where empty means success. Empty encoded data counts as a failed
 * encoding and ends the save before the file is touched.
 */
#include "raster/relief_file.h"

#include <algorithm>

#include "raster/png_encoder.h"
#include "raster/relief_shading.h"

namespace rodida {

namespace {

constexpr int64_t kDeepestValue = 65535;

std::string Saved(const std::string& what, const std::string& path, const std::string& data,
                  const std::vector<KeptFile>& keep) {
  if (data.empty()) return what + " " + path + " could not be encoded";
  const std::string problem = ReplaceFileContent(path, data, keep);
  return problem.empty() ? problem : what + " " + path + " " + problem;
}

}  // namespace

std::string DepthMapOf(const DepthView& relief) {
  std::string pgm = "P5\n# depth below Z 0 in program units (-Z), 0 where nothing is cut\n" +
                    std::to_string(relief.width) + " " + std::to_string(relief.height) +
                    "\n65535\n";
  const size_t header = pgm.size();
  // Two bytes a cell, sized before the write pointer is taken because resizing may move the
  // buffer.
  pgm.resize(header + 2 * static_cast<size_t>(relief.width) * static_cast<size_t>(relief.height));
  char* out = pgm.data() + header;
  for (int y = 0; y < relief.height; ++y) {
    for (int x = 0; x < relief.width; ++x) {
      const int32_t z = relief.depth == nullptr ? 0 : relief.At(x, y);
      // Widened before negation, since negating the lowest int32_t overflows. Z -300 gives 300,
      // written as bytes 1 and 44; Z -70000 is held at 65535.
      const auto depth = static_cast<uint32_t>(std::clamp<int64_t>(-int64_t{z}, 0, kDeepestValue));
      *out++ = static_cast<char>(depth >> 8);
      *out++ = static_cast<char>(depth & 0xFF);
    }
  }
  return pgm;
}

std::string SaveReliefPicture(const DepthView& relief, const std::string& path,
                              const std::vector<KeptFile>& keep) {
  const std::vector<uint32_t> shaded = ShadeRelief(relief);
  // Without a relief there are no pixels, and the empty string makes Saved report the failure.
  const std::string png = shaded.empty()
                              ? std::string()
                              : PngOf(PictureView{relief.width, relief.height, shaded.data()});
  return Saved("the relief", path, png, keep);
}

std::string SaveDepthMap(const DepthView& relief, const std::string& path,
                         const std::vector<KeptFile>& keep) {
  // The header keeps this text non-empty, so an absent relief passes the encoding check, unlike in
  // SaveReliefPicture.
  return Saved("the depth map", path, DepthMapOf(relief), keep);
}

}  // namespace rodida
