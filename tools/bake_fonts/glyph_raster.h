// Rasterises characters of a TrueType face with FreeType.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontbake {

// One character's anti-aliased coverage and metrics, in pixels.
struct RasterGlyph {
  unsigned char code = 0;     // Latin-1 code
  int width = 0, height = 0;  // coverage size
  int left = 0, top = 0;      // bitmap origin: right of the pen, above the baseline
  int advance = 0;
  std::vector<float> coverage;  // width * height, 0..1
};

// Line metrics of the face at the baked size.
struct FaceMetrics {
  std::string family;
  bool bold = false;
  int ascender = 0, lineHeight = 0, capHeight = 0;
};

// A face opened at a pixel size; reads glyphs and kerning.
class Rasterizer {
 public:
  // Opens `ttf` at `pixelSize`; check ok() and error() afterwards.
  Rasterizer(const std::string& ttf, int pixelSize);
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const FaceMetrics& metrics() const { return metrics_; }
  // True when the face has a glyph for the Latin-1 code.
  bool has(unsigned char code) const;
  // Renders one character.
  RasterGlyph render(unsigned char code) const;
  // Kerning between two characters in whole pixels (0 when none).
  int kerning(unsigned char first, unsigned char second) const;

 private:
  struct Impl;
  Impl* impl_ = nullptr;
  bool ok_ = false;
  std::string error_;
  FaceMetrics metrics_;
};

}  // namespace fontbake
