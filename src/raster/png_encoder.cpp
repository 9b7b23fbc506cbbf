#include "raster/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace rodida {

namespace {

// zlib's quickest level that compresses: a drawing's rows repeat and its colours are few, so
// the file stays a few kilobytes; the default level takes more than twice as long for a file
// two kilobytes smaller.
constexpr int kDeflateLevel = 1;
// The resolution written with the picture: 100 dots an inch, in dots a metre.
constexpr uint32_t kDotsPerMetre = 3937;
// Bytes handed to zlib at once (its counts are 32-bit) and the most data in one IDAT chunk.
constexpr size_t kPiece = size_t{1} << 20;

// The palette being built: colour to index, in a small open-addressed table.
class Palette {
 public:
  static constexpr size_t kMaxColors = 256;

  // The index of `rgb`, added where it is new; -1 when the palette is full.
  int IndexOf(uint32_t rgb) {
    uint32_t slot = (rgb * 0x9E3779B1u) >> (32 - kSlotBits);
    for (;; slot = (slot + 1) & (kSlots - 1)) {
      Slot& s = slots_[slot];
      if (s.index >= 0 && s.rgb == rgb) return s.index;
      if (s.index >= 0) continue;
      if (colors_.size() == kMaxColors) return -1;
      s = Slot{rgb, static_cast<int>(colors_.size())};
      colors_.push_back(rgb);
      return s.index;
    }
  }
  const std::vector<uint32_t>& Colors() const { return colors_; }

 private:
  static constexpr int kSlotBits = 10;  // four times the largest palette: short probes
  static constexpr uint32_t kSlots = 1u << kSlotBits;
  struct Slot {
    uint32_t rgb = 0;
    int index = -1;
  };
  std::array<Slot, kSlots> slots_{};
  std::vector<uint32_t> colors_;
};

// Four pixels in one vector register: the scan for a run's end compares sixteen at a time.
using FourPixels = uint32_t __attribute__((vector_size(16)));

FourPixels FourAt(const uint32_t* in) {
  FourPixels four;
  std::memcpy(&four, in, sizeof four);
  return four;
}

bool IsZero(FourPixels four) {
  uint64_t halves[2];
  std::memcpy(halves, &four, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// The end of the run of one colour that starts at `x` of a row of `width` pixels: a drawing's
// rows are mostly long runs of white, so it compares sixteen pixels at a time where it can,
// then four, then one.
int RunEnd(const uint32_t* in, int x, int width) {
  const uint32_t rgb = in[x];
  int end = x + 1;
  while (end + 16 <= width &&
         IsZero((FourAt(in + end) ^ rgb) | (FourAt(in + end + 4) ^ rgb) |
                (FourAt(in + end + 8) ^ rgb) | (FourAt(in + end + 12) ^ rgb))) {
    end += 16;
  }
  while (end + 4 <= width && IsZero(FourAt(in + end) ^ rgb)) end += 4;
  while (end < width && in[end] == rgb) ++end;
  return end;
}

// Calls `run(x, end, index)` for each run of one colour in row `y`, looking each run's colour
// up once (a row of a drawing is a few runs); false when the palette overflows.
template <typename Run>
bool ForEachRun(const PictureView& picture, int y, Palette& palette, Run run) {
  const uint32_t* in = picture.Row(y);
  for (int x = 0; x < picture.width;) {
    const int end = RunEnd(in, x, picture.width);
    const int index = palette.IndexOf(in[x]);
    if (index < 0) return false;
    run(x, end, index);
    x = end;
  }
  return true;
}

// The picture read once: its palette, which rows repeat the row above them (a drawing repeats
// most rows) and the runs of the others, which the packing takes instead of reading the pixels
// again. Runs are kept while they are few, at most one for eight pixels; a picture of more
// (fine hatching, noise) is read again for its runs.
struct PictureRuns {
  struct Run {
    int end;
    int index;
  };
  Palette palette;
  std::vector<bool> likeAbove;
  // The runs of the rows unlike the row above, row after row; each row's last ends at the width.
  std::vector<Run> runs;
  bool runsKept = true;
};

// False beyond 256 colours.
bool ReadRuns(const PictureView& picture, PictureRuns& read) {
  read.likeAbove.assign(static_cast<size_t>(picture.height), false);
  const size_t rowBytes = static_cast<size_t>(picture.width) * sizeof(uint32_t);
  const size_t mostRuns = static_cast<size_t>(picture.width) * picture.height / 8;
  for (int y = 0; y < picture.height; ++y) {
    if (y > 0 && std::memcmp(picture.Row(y), picture.Row(y - 1), rowBytes) == 0) {
      read.likeAbove[static_cast<size_t>(y)] = true;
      continue;
    }
    const bool fits = ForEachRun(picture, y, read.palette, [&](int, int end, int index) {
      if (read.runsKept) read.runs.push_back({end, index});
    });
    if (!fits) return false;
    if (read.runsKept && read.runs.size() > mostRuns) {
      read.runsKept = false;
      std::vector<PictureRuns::Run>().swap(read.runs);
    }
  }
  return true;
}

// The fewest bits a pixel (1, 2, 4 or 8) that hold every index of `colors` palette entries.
int BitDepthFor(size_t colors) {
  if (colors <= 2) return 1;
  if (colors <= 4) return 2;
  if (colors <= 16) return 4;
  return 8;
}

void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// A chunk: the data's length, the type, the data and the CRC of type and data.
void AppendChunk(std::string& png, const char* type, std::string_view data) {
  AppendBigEndian(png, static_cast<uint32_t>(data.size()));
  const size_t start = png.size();
  png.append(type, 4);
  png.append(data);
  const uLong crc = crc32_z(crc32_z(0, Z_NULL, 0),
                            reinterpret_cast<const Bytef*>(png.data() + start), png.size() - start);
  AppendBigEndian(png, static_cast<uint32_t>(crc));
}

// The image data's zlib stream, fed row by row.
class Deflater {
 public:
  Deflater() { ok_ = deflateInit(&stream_, kDeflateLevel) == Z_OK; }
  ~Deflater() {
    if (ok_) deflateEnd(&stream_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void Add(std::string_view bytes) { Run(bytes, Z_NO_FLUSH); }
  // The whole stream; empty when zlib failed.
  std::string Finish() {
    Run({}, Z_FINISH);
    return ok_ ? std::move(out_) : std::string();
  }

 private:
  void Run(std::string_view bytes, int flush) {
    while (ok_) {
      const size_t piece = std::min(bytes.size(), kPiece);
      stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
      stream_.avail_in = static_cast<uInt>(piece);
      const bool last = piece == bytes.size();
      const int mode = last ? flush : Z_NO_FLUSH;
      int result;
      do {
        stream_.next_out = buffer_.data();
        stream_.avail_out = static_cast<uInt>(buffer_.size());
        result = deflate(&stream_, mode);
        out_.append(reinterpret_cast<const char*>(buffer_.data()),
                    buffer_.size() - stream_.avail_out);
        if (result == Z_STREAM_ERROR) ok_ = false;
      } while (ok_ && (stream_.avail_out == 0 || (mode == Z_FINISH && result != Z_STREAM_END)));
      if (last) return;
      bytes.remove_prefix(piece);
    }
  }

  z_stream stream_{};
  std::array<Bytef, 16384> buffer_{};
  std::string out_;
  bool ok_ = false;
};

// Pixels [x, end) of a row packed `depth` bits a pixel (1, 2 or 4) from the high bits down, all
// of palette index `index`, into `out`, which holds zeros there: the whole bytes of a long run
// at once.
void PackRun(uint8_t* out, int x, int end, int index, int depth) {
  const int perByte = 8 / depth;
  const auto one = [&](int i) {
    const size_t bit = static_cast<size_t>(i) * depth;
    out[bit / 8] |= static_cast<uint8_t>(index << (8 - depth - static_cast<int>(bit % 8)));
  };
  for (; x < end && x % perByte != 0; ++x) one(x);
  const int wholeEnd = end - end % perByte;
  if (x < wholeEnd) {
    uint8_t pattern = 0;
    for (int k = 0; k < perByte; ++k) pattern = static_cast<uint8_t>(pattern << depth | index);
    std::memset(out + x / perByte, pattern, static_cast<size_t>((wholeEnd - x) / perByte));
    x = wholeEnd;
  }
  for (; x < end; ++x) one(x);
}

// The rows of palette indices, each after its filter byte (none), packed `depth` bits a pixel
// from the high bits down. A row like the one above it is the packed row again.
std::string PaletteData(const PictureView& picture, PictureRuns& read, int depth) {
  const size_t rowBytes = (static_cast<size_t>(picture.width) * depth + 7) / 8;
  std::string row(1 + rowBytes, '\0');
  auto* out = reinterpret_cast<uint8_t*>(row.data() + 1);
  const auto pack = [&](int x, int end, int index) {
    if (depth == 8) {
      std::memset(out + x, index, static_cast<size_t>(end - x));
    } else {
      PackRun(out, x, end, index, depth);
    }
  };
  size_t next = 0;  // the kept run that starts the next row unlike the one above
  Deflater deflater;
  for (int y = 0; y < picture.height; ++y) {
    if (!read.likeAbove[static_cast<size_t>(y)]) {
      std::fill(row.begin() + 1, row.end(), '\0');
      if (read.runsKept) {
        for (int x = 0; x < picture.width; ++next) {
          const PictureRuns::Run run = read.runs[next];
          pack(x, run.end, run.index);
          x = run.end;
        }
      } else {
        ForEachRun(picture, y, read.palette, pack);
      }
    }
    deflater.Add(row);
  }
  return deflater.Finish();
}

// The rows as red, green and blue bytes, each after its filter byte (none).
std::string RgbData(const PictureView& picture) {
  std::string row(1 + static_cast<size_t>(picture.width) * 3, '\0');
  Deflater deflater;
  for (int y = 0; y < picture.height; ++y) {
    const uint32_t* in = picture.Row(y);
    char* out = row.data() + 1;
    for (int x = 0; x < picture.width; ++x) {
      *out++ = static_cast<char>(in[x] >> 16);
      *out++ = static_cast<char>(in[x] >> 8);
      *out++ = static_cast<char>(in[x]);
    }
    deflater.Add(row);
  }
  return deflater.Finish();
}

std::string Encode(const PictureView& picture) {
  PictureRuns read;
  const bool indexed = ReadRuns(picture, read);
  if (!indexed) std::vector<PictureRuns::Run>().swap(read.runs);
  const int depth = indexed ? BitDepthFor(read.palette.Colors().size()) : 8;
  const std::string data = indexed ? PaletteData(picture, read, depth) : RgbData(picture);
  if (data.empty()) return {};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(picture.width));
  AppendBigEndian(header, static_cast<uint32_t>(picture.height));
  header += static_cast<char>(depth);
  header += static_cast<char>(indexed ? 3 : 2);  // colour type: palette or RGB
  header += std::string(3, '\0');                // deflate, adaptive filters, no interlace
  AppendChunk(png, "IHDR", header);
  if (indexed) {
    std::string colors;
    for (uint32_t rgb : read.palette.Colors()) {
      colors += static_cast<char>(rgb >> 16);
      colors += static_cast<char>(rgb >> 8);
      colors += static_cast<char>(rgb);
    }
    AppendChunk(png, "PLTE", colors);
  }
  std::string resolution;
  AppendBigEndian(resolution, kDotsPerMetre);
  AppendBigEndian(resolution, kDotsPerMetre);
  resolution += '\1';  // the unit is the metre
  AppendChunk(png, "pHYs", resolution);
  for (size_t at = 0; at < data.size(); at += kPiece) {
    AppendChunk(png, "IDAT", std::string_view(data).substr(at, kPiece));
  }
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace

std::string PngOf(const PictureView& picture) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  try {
    return Encode(picture);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace rodida
