// bake_ui_art: draws every front-end, HUD, projectile, particle and sprite-sheet image and
// writes it into <images-dir> under the name the game loads. Images are drawn in parallel.
//   bake_ui_art <images-dir> <sheets.json>
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/ui_art/art.h"

namespace {

// Draws a list of art pieces with cairo and saves each as PNG or JPEG, according to its file name.
// The main thread prepares the directory, sheet layouts and piece list, then starts workers that
// take pieces from a shared counter until none are left. A piece that fails is logged and counted
// while the others go on, and one failure is enough for a non-zero exit code.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// cairo writes no JPEG, so opaque pictures go through SDL_image.
bool writeJpeg(cairo_surface_t* s, const std::string& path, std::string& error) {
  // Cairo may hold back drawing, so it has to be flushed before its pixels are read directly.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // The SDL surface borrows cairo's pixels without copying them, so it must be freed before the
  // cairo surface is destroyed. Cairo's colours are premultiplied by alpha and SDL expects them
  // plain; the two agree where alpha is full.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(s), w, h, 32,
                                                        cairo_image_surface_get_stride(s),
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    error = SDL_GetError();
    return false;
  }
  bool ok = IMG_SaveJPG(out, path.c_str(), 92) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(out);
  return ok;
}

// Uses a surface and context of its own, so calls for different pieces can run at the same time.
// error is written only on failure.
bool bake(const nv::art::ArtPiece& p, const std::filesystem::path& dir, std::string& error) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
  cairo_t* cr = cairo_create(s);
  p.draw(cr);
  // A cairo context keeps its first error, so one check after drawing covers the whole piece.
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  if (!ok) error = cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  const std::string path = (dir / p.file).string();
  // Write to a temporary name and rename, so a failed bake never leaves a torn image.
  const std::string tmp = path + ".tmp";
  // The format is taken from the piece's own name, since the temporary path ends in .tmp.
  if (ok && endsWith(p.file, ".jpg")) {
    ok = writeJpeg(s, tmp, error);
  } else if (ok) {
    cairo_status_t st = cairo_surface_write_to_png(s, tmp.c_str());
    ok = st == CAIRO_STATUS_SUCCESS;
    if (!ok) error = cairo_status_to_string(st);
  }
  cairo_surface_destroy(s);
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (ec) {
    ok = false;
    error = ec.message();
  }
  // Clears away whatever a failed write or rename left. Removing a file that does not exist is not
  // an error, and the result is ignored here.
  if (!ok) std::filesystem::remove(tmp, ec);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bake_ui_art <images-dir> <sheets.json>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "bake_ui_art: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  std::string error;
  auto sheets = nv::art::loadSheetLayouts(argv[2], error);
  if (!sheets) {
    std::fprintf(stderr, "bake_ui_art: %s\n", error.c_str());
    return 1;
  }
  std::vector<nv::art::ArtPiece> pieces;
  try {
    pieces = nv::art::allArt(*sheets);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bake_ui_art: %s\n", e.what());
    return 1;
  }
  // JPEG support is loaded before any thread starts, so a missing codec stops the run before
  // anything is drawn.
  if (IMG_Init(IMG_INIT_JPG) == 0) {
    std::fprintf(stderr, "bake_ui_art: no JPEG support: %s\n", IMG_GetError());
    return 1;
  }
  // Large pictures first, so one slow image does not finish last on its own.
  std::sort(pieces.begin(), pieces.end(),
            [](const auto& a, const auto& b) { return a.width * a.height > b.width * b.height; });
  std::atomic<std::size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex logLock;
  auto worker = [&] {
    // The atomic increment hands each index to one worker. A worker stops when its index is past
    // the end; with 10 pieces, index 10 or higher ends it.
    for (std::size_t i; (i = next++) < pieces.size();) {
      std::string err;
      if (!bake(pieces[i], dir, err)) {
        std::lock_guard<std::mutex> g(logLock);
        std::fprintf(stderr, "bake_ui_art: %s: %s\n", pieces[i].file.c_str(), err.c_str());
        ++failures;
      }
    }
  };
  // hardware_concurrency may return 0, so at least one thread is started. With 8 cores and 3
  // pieces, 3 threads run.
  unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), unsigned(pieces.size())));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
  // Joining comes before IMG_Quit and before failures is read, because running workers still use
  // both.
  for (auto& t : threads) t.join();
  IMG_Quit();
  if (failures) return 1;
  std::printf("bake_ui_art: %zu images in %s\n", pieces.size(), dir.c_str());
  return 0;
}
