/*
 * Failure of either step, an empty encoding or a problem text from ReplaceFileContent, becomes one
 * sentence naming the picture's path; success returns an empty text.
 */
#include "raster/picture_file.h"

#include "raster/png_encoder.h"

namespace rodida {

std::string SavePicture(const PictureView& picture, const std::string& path,
                        const std::vector<KeptFile>& keep) {
  const std::string png = PngOf(picture);
  if (png.empty()) return "the picture " + path + " could not be encoded";
  const std::string problem = ReplaceFileContent(path, png, keep);
  return problem.empty() ? problem : "the picture " + path + " " + problem;
}

}  // namespace rodida
