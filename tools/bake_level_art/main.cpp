// Level art baker: draws every level image into the data folder at its exact file name and size.
//   bake_level_art --out DIR [--stamp FILE]   bake all images (PNG, or JPEG for ".jpg")
//   bake_level_art --outlines FILE            recompute the enemy and boss outlines (JSON)
//   bake_level_art --sheet FILE [--only TEXT] [--sheet-scale K] [--sheet-outlines FILE]
//                                             contact sheet of the images, for review
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/level_art/level_art.h"
#include "assets/level_art/level_images.h"
#include "tools/bake_level_art/outline_fit.h"

namespace {

using namespace art;

// Pairs the entries of the level image table with their drawing functions and runs one of three
// modes over the pairs: saving the images, writing physics outlines as JSON, or composing a
// contact sheet. The job list is built first, then worker threads take indexes from it and render
// each job on a cairo surface of its own. Workers store results only in the slot or file of their
// index, so they need no lock, but the drawing functions must be able to run at the same time.
// Whatever depends on order is done after the threads are joined.
struct Job {
  LevelImage image;
  DrawFn draw;
};

// The caller owns the returned surface and must destroy it.
cairo_surface_t* render(const Job& job) {
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.image.width, job.image.height);
  cairo_t* cr = cairo_create(s);
  // Puts the origin at the image's centre, so drawings use centre-based coordinates.
  cairo_translate(cr, job.image.width / 2.0, job.image.height / 2.0);
  job.draw(cr, job.image.width, job.image.height);
  cairo_destroy(cr);
  // Pending drawing must reach the pixels before saveJpeg reads them directly.
  cairo_surface_flush(s);
  return s;
}

bool endsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  // The length test comes first because s.size() - n would wrap round for a shorter string.
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// JPEG via SDL2_image: the cairo pixels are opaque here, so premultiplication does not matter.
bool saveJpeg(cairo_surface_t* s, const std::string& path) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Wraps cairo's pixels without copying them, so s must outlive the SDL surface. Both formats
  // hold alpha in the top byte of a 32-bit word.
  SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(s), w, h, 32,
                                                        cairo_image_surface_get_stride(s),
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!sdl) return false;
  const bool ok = IMG_SaveJPG(sdl, path.c_str(), 92) == 0;
  SDL_FreeSurface(sdl);
  return ok;
}

// Runs `work(i)` for every job index on all cores.
template <class F>
void parallel(size_t count, F work) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  // hardware_concurrency() may return 0 when the count is unknown; at least one thread must run.
  const unsigned n = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned t = 0; t < n; ++t) {
    pool.emplace_back([&] {
      // The atomic increment hands each index to exactly one thread. A thread stops at its first
      // index past the end, so uneven jobs balance themselves.
      for (size_t i; (i = next++) < count;) work(i);
    });
  }
  // The threads hold references to locals of this function, so they must end before it returns;
  // callers can then read all the results.
  for (auto& t : pool) t.join();
}

std::vector<Job> jobs(bool& complete) {
  std::map<std::string, DrawFn> drawers;
  // Keyed by file name; if two drawings share one, the later replaces the earlier.
  for (Drawer& d : allArt()) drawers[d.file] = std::move(d.draw);
  std::vector<Job> out;
  complete = true;
  for (const LevelImage& img : kLevelImages) {
    auto it = drawers.find(img.file);
    // The loop goes on after a gap so that one run names every missing drawing. The caller decides
    // whether an incomplete list is fatal.
    if (it == drawers.end()) {
      std::fprintf(stderr, "bake_level_art: no drawing for \"%s\"\n", img.file);
      complete = false;
      continue;
    }
    out.push_back({img, it->second});
  }
  // Biggest first, so the slow backgrounds do not finish last.
  std::stable_sort(out.begin(), out.end(), [](const Job& a, const Job& b) {
    return a.image.width * a.image.height > b.image.width * b.image.height;
  });
  return out;
}

int bake(const std::string& dir, const std::string& stamp) {
  bool complete;
  const std::vector<Job> all = jobs(complete);
  // Stops before the folder is created, so an incomplete set writes nothing.
  if (!complete) return 1;
  std::filesystem::create_directories(dir);
  // Atomic because several workers may fail at once. One failure does not stop the remaining
  // images.
  std::atomic<int> failures{0};
  parallel(all.size(), [&](size_t i) {
    cairo_surface_t* s = render(all[i]);
    const std::string path = dir + "/" + all[i].image.file;
    const bool ok = endsWith(path, ".jpg")
                        ? saveJpeg(s, path)
                        : cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    if (!ok) {
      std::fprintf(stderr, "bake_level_art: could not write \"%s\"\n", path.c_str());
      ++failures;
    }
    cairo_surface_destroy(s);
  });
  if (failures) return 1;
  // Written last, and only after every image was saved.
  if (!stamp.empty()) std::ofstream(stamp) << all.size() << " level images\n";
  return 0;
}

int writeOutlines(const std::string& file) {
  bool complete;
  std::vector<Job> all = jobs(complete);
  if (!complete) return 1;
  // One slot per job, sized beforehand, so workers never resize the shared vector.
  std::vector<std::pair<std::string, Poly>> fitted(all.size());
  parallel(all.size(), [&](size_t i) {
    // The slot keeps its empty name, which the collecting loop below uses to skip it.
    if (!all[i].image.bodied) return;
    Poly given = fixedOutline(all[i].image.file);
    // A fixed outline takes precedence and saves the rendering.
    if (!given.empty()) {
      fitted[i] = {all[i].image.file, given};
      return;
    }
    cairo_surface_t* s = render(all[i]);
    fitted[i] = {all[i].image.file, fitOutline(s)};
    cairo_surface_destroy(s);
  });
  // Same order as the image table.
  std::map<std::string, Poly> byName;
  for (auto& [name, p] : fitted) {
    if (!name.empty()) byName[name] = p;
  }
  std::ofstream out(file);
  out << "{\n";
  bool first = true;
  int bad = 0;
  for (const LevelImage& img : kLevelImages) {
    if (!img.bodied) continue;
    const Poly& p = byName[img.file];
    // Checks fixed and fitted outlines alike. A bad one is still written, so it can be looked at,
    // but the exit code becomes 1.
    if (p.size() != 8 || !isConvexClockwise(p)) {
      std::fprintf(stderr, "bake_level_art: outline of \"%s\" is not a convex 8-gon\n", img.file);
      ++bad;
    }
    // The comma goes before each entry but the first, since JSON allows none after the last. Each
    // entry takes one line, which writeSheet relies on when it reads the file back.
    out << (first ? "" : ",\n") << "  \"" << img.file << "\": [";
    for (size_t i = 0; i < p.size(); ++i) {
      out << (i ? ", " : "") << std::lround(p[i].x) << ", " << std::lround(p[i].y);
    }
    out << "]";
    first = false;
  }
  out << "\n}\n";
  return bad ? 1 : 0;
}

// All images on a dark sheet, scaled to fit cells, with each physics outline traced on top.
int writeSheet(const std::string& file, const std::string& outlinesFile, double scale,
               const std::string& only) {
  bool complete;
  std::vector<Job> all = jobs(complete);
  // Without --only the text is empty, and strstr then matches every name.
  std::erase_if(all,
                [&](const Job& j) { return std::strstr(j.image.file, only.c_str()) == nullptr; });
  // Sorts by name because jobs() ordered the list by area. This has to happen before rendering, as
  // images[i] belongs to all[i].
  std::stable_sort(all.begin(), all.end(), [](const Job& a, const Job& b) {
    return std::strcmp(a.image.file, b.image.file) < 0;
  });
  std::vector<cairo_surface_t*> images(all.size());
  parallel(all.size(), [&](size_t i) { images[i] = render(all[i]); });
  const int cols = std::min<int>(8, int(all.size()));
  const double cell = 260 * scale;
  // Rounds up: 17 images in 8 columns need (17 + 7) / 8 = 3 rows.
  const int rows = int((all.size() + cols - 1) / cols);
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(cols * cell), int(rows * cell));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.03, 0.04, 0.1);
  cairo_paint(cr);
  std::map<std::string, std::vector<double>> outlines;
  if (!outlinesFile.empty()) {
    std::ifstream in(outlinesFile);
    std::string line;
    while (std::getline(in, line)) {
      const auto q = line.find('"'), q2 = line.find('"', q + 1), b = line.find('[');
      // Lines without a quote or a bracket, such as the lone braces, hold no outline.
      if (q == std::string::npos || b == std::string::npos) continue;
      std::vector<double> v;
      for (const char* c = line.c_str() + b + 1; *c && *c != ']';) {
        char* end;
        const double d = std::strtod(c, &end);
        // strtod made no progress, as at a comma, so one character is skipped; without this the
        // loop would never end.
        if (end == c) {
          ++c;
          continue;
        }
        v.push_back(d);
        c = end;
      }
      outlines[line.substr(q + 1, q2 - q - 1)] = v;
    }
  }
  for (size_t i = 0; i < all.size(); ++i) {
    // With a cell of 260 and 8 columns, image 9 lies in column 1, row 1, centred on (390, 390).
    const double cx = (i % cols + 0.5) * cell, cy = (i / cols + 0.5) * cell;
    const double w = all[i].image.width, h = all[i].image.height;
    // Fits the image with 8 pixels free on each side and never enlarges it beyond the sheet scale.
    // At scale 1 a 488 by 244 image gets min(1, 0.5, 1) = 0.5.
    const double k = std::min(scale, std::min((cell - 16) / w, (cell - 16) / h));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    // Places the image's centre on the origin, so the centre-based outline points below need no
    // shift.
    cairo_set_source_surface(cr, images[i], -w / 2, -h / 2);
    cairo_paint(cr);
    auto it = outlines.find(all[i].image.file);
    if (it != outlines.end()) {
      // Takes the numbers as x, y pairs and ignores an odd one at the end. The first cairo_line_to
      // starts the path, as there is no current point yet.
      for (size_t j = 0; j + 1 < it->second.size(); j += 2)
        cairo_line_to(cr, it->second[j], it->second[j + 1]);
      cairo_close_path(cr);
      cairo_set_source_rgba(cr, 0.2, 1, 0.3, 0.7);
      cairo_set_line_width(cr, 1.5 / k);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_surface_destroy(images[i]);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(sheet, file.c_str());
  cairo_surface_destroy(sheet);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, stamp, outlines, sheet, sheetOutlines, only;
  double scale = 1;
  // Options are read as name and value pairs, hence the step of 2.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--out")
      out = argv[i + 1];
    else if (a == "--stamp")
      stamp = argv[i + 1];
    else if (a == "--outlines")
      outlines = argv[i + 1];
    else if (a == "--sheet")
      sheet = argv[i + 1];
    else if (a == "--sheet-outlines")
      sheetOutlines = argv[i + 1];
    else if (a == "--only")
      only = argv[i + 1];
    else if (a == "--sheet-scale")
      scale = std::atof(argv[i + 1]);
    else {
      std::fprintf(stderr, "bake_level_art: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  // When several modes are given, the sheet wins over the outlines, and both win over --out.
  if (!sheet.empty()) return writeSheet(sheet, sheetOutlines, scale, only);
  if (!outlines.empty()) return writeOutlines(outlines);
  if (out.empty()) {
    std::fprintf(
        stderr,
        "usage: bake_level_art --out DIR [--stamp FILE] | --outlines FILE | --sheet FILE\n");
    return 2;
  }
  return bake(out, stamp);
}
