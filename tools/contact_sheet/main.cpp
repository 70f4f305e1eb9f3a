// contact_sheet: renders every image of <data-dir>/Images, labelled with its name and size,
// on a dark checker, then each sprite sheet split frame by frame, into one or more PNG pages.
//   contact_sheet <data-dir> <out.png> [sheets.json]
// Pages that do not fit in one image are written as out_1.png, out_2.png, ...
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/ui_art/sheet_layout.h"

namespace fs = std::filesystem;

namespace {

// Collects pictures into a flat list of headings and cells, then flows that list into rows and
// pages and paints it. Whole images come first, followed by each sprite sheet cut into frames that
// reuse the image already loaded. The cells hold plain pointers to surfaces owned by main, so
// those must live until the pages are written. Layout is finished before painting starts, because
// a page's surface needs its height when it is created. An unreadable image is reported and left
// out, yet still makes the exit code 1.
const int kPageWidth = 2400;
const int kMaxPageHeight = 3000;
const int kPad = 16;
// Room below a picture for its label, whose baseline is drawn 18 pixels under the picture.
const int kLabelHeight = 34;
const double kMaxCellW = 420, kMaxCellH = 320;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Loads any image SDL_image understands into a premultiplied cairo surface.
Surface loadImage(const fs::path& path, std::string& error) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    error = IMG_GetError();
    return Surface(nullptr, cairo_surface_destroy);
  }
  // Converting to one known pixel layout lets the loop below treat every file type alike. The
  // original is no longer needed after this, whether or not the conversion worked.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!argb) {
    error = SDL_GetError();
    return Surface(nullptr, cairo_surface_destroy);
  }
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h),
            cairo_surface_destroy);
  cairo_surface_flush(s.get());
  unsigned char* dst = cairo_image_surface_get_data(s.get());
  int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < argb->h; ++y) {
    // Rows are found through each surface's own row size, since SDL and cairo may pad them
    // differently.
    auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<unsigned char*>(argb->pixels) +
                                                      y * argb->pitch);
    auto* out = reinterpret_cast<std::uint32_t*>(dst + y * stride);
    for (int x = 0; x < argb->w; ++x) {
      std::uint32_t p = in[x], a = p >> 24;
      // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 25727 / 255 = 100. Alpha
      // 255 leaves a colour unchanged and alpha 0 turns it to 0.
      auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      out[x] = (a << 24) | (pm((p >> 16) & 0xff) << 16) | (pm((p >> 8) & 0xff) << 8) | pm(p & 0xff);
    }
  }
  // Tells cairo that its pixels were changed behind its back, so it does not draw from stale data.
  cairo_surface_mark_dirty(s.get());
  SDL_FreeSurface(argb);
  return s;
}

// One labelled picture on the page: a whole image or one frame of a sheet.
struct Cell {
  std::string label;
  cairo_surface_t* image;         // not owned
  double srcX, srcY, srcW, srcH;  // the part of `image` to show
  double offX, offY;              // where that part sits inside the shown box
  double boxW, boxH;              // the shown box (full frame size for sheet frames)
  double scale;
  // Measured when the cell is built, so that layout needs no cairo context.
  double labelW;
  // The wider of picture and label decides the width; otherwise the label of a narrow picture
  // would run into the next cell.
  double w() const { return std::max(boxW * scale, labelW) + kPad; }
  double h() const { return boxH * scale + kLabelHeight + kPad; }
};

// A section heading spanning the page, or a cell.
struct Item {
  // Selects which part is used: text for a heading, cell for a picture. The other is left empty.
  bool heading;
  std::string text;
  Cell cell;
};

// Shrinks to fit both limits and keeps the proportions: 840 x 320 gives min(1, 0.5, 1) = 0.5.
// Larger pictures are not enlarged, while 30 x 20 is drawn at 90 x 60.
double fitScale(double w, double h) {
  double s = std::min({1.0, kMaxCellW / w, kMaxCellH / h});
  // Very small textures are shown enlarged so they can be judged at all.
  if (w <= 40 && h <= 40) s = 3;
  return s;
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  // The clip trims the 12-pixel squares that would stick out past the right and bottom edges.
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.10, 0.11, 0.16);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.15, 0.16, 0.22);
  // Odd rows start one square further right, which makes the pattern alternate. The squares gather
  // in one path and are filled together afterwards.
  for (int cy = 0; cy * 12 < h; ++cy)
    for (int cx = (cy % 2); cx * 12 < w; cx += 2)
      cairo_rectangle(cr, x + cx * 12, y + cy * 12, 12, 12);
  cairo_fill(cr);
  cairo_restore(cr);
}

// y is the text's baseline, not its top.
void label(cairo_t* cr, const std::string& text, double x, double y, double size, double grey) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Must use the same font and size as the label in drawCell, or cells would be spaced for text of
// another width. The extra 8 pixels keep neighbouring labels apart.
double labelWidth(const std::string& text) {
  // Measuring needs a context but no real canvas, so a single 1 x 1 surface is kept for all calls.
  static cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_destroy(cr);
  return e.x_advance + 8;
}

void drawCell(cairo_t* cr, const Cell& c, double x, double y) {
  const double bw = c.boxW * c.scale, bh = c.boxH * c.scale;
  checker(cr, x, y, bw, bh);
  cairo_save(cr);
  // Restricts painting to this frame's piece, because the whole sheet is painted below and its
  // other frames would show.
  cairo_rectangle(cr, x + c.offX * c.scale, y + c.offY * c.scale, c.srcW * c.scale,
                  c.srcH * c.scale);
  cairo_clip(cr);
  // Moves the sheet so that the piece lands at its offset. With srcX 100, offX 10 and scale 0.5
  // the origin goes to x - 45, and source pixel 100 falls at x - 45 + 50 = x + 5, which is offX *
  // scale.
  cairo_translate(cr, x + (c.offX - c.srcX) * c.scale, y + (c.offY - c.srcY) * c.scale);
  cairo_scale(cr, c.scale, c.scale);
  cairo_set_source_surface(cr, c.image, 0, 0);
  // Enlarged pictures keep hard pixel edges; the others are smoothed.
  cairo_pattern_set_filter(cairo_get_source(cr),
                           c.scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  // Setting the one-pixel outline half a pixel outwards puts it around the picture instead of over
  // its edge.
  cairo_rectangle(cr, x - 0.5, y - 0.5, bw + 1, bh + 1);
  cairo_set_source_rgba(cr, 0.4, 0.45, 0.6, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  label(cr, c.label, x, y + bh + 18, 14, 0.85);
}

// Lays the items out in rows and writes as many pages as needed. Returns the page count.
int writePages(const std::vector<Item>& items, const std::string& outPath) {
  // A position on a page, kept as an index into items. Positions are worked out for the full list
  // first and painted in a second pass.
  struct Placed {
    std::size_t item;
    double x, y;
  };
  std::vector<std::vector<Placed>> pages(1);
  std::vector<double> heights(1, 0);
  double x = kPad, y = kPad, rowH = 0;
  // Calling this on an empty row changes nothing, since rowH is then 0. That allows a heading to
  // ask for a new row both before and after itself.
  auto newRow = [&] {
    y += rowH;
    x = kPad;
    rowH = 0;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    double w = items[i].heading ? kPageWidth : items[i].cell.w();
    double h = items[i].heading ? 44 : items[i].cell.h();
    if (items[i].heading || x + w > kPageWidth) newRow();
    // The row break is settled first, so y is the item's real position. Testing for an empty page
    // lets an item taller than the limit be placed without leaving a blank page ahead of it.
    if (y + h > kMaxPageHeight && !pages.back().empty()) {
      heights.back() = y;
      pages.emplace_back();
      heights.push_back(0);
      x = kPad, y = kPad, rowH = 0;
    }
    pages.back().push_back({i, x, y});
    x += w;
    rowH = std::max(rowH, h);
    if (items[i].heading) newRow();
  }
  // The last row is still open here, so its height has to be added.
  heights.back() = y + rowH;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, int(heights[p] + kPad));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.04, 0.045, 0.07);
    cairo_paint(cr);
    for (const Placed& pl : pages[p]) {
      const Item& it = items[pl.item];
      if (it.heading)
        label(cr, it.text, pl.x, pl.y + 30, 24, 1.0);
      else
        drawCell(cr, it.cell, pl.x, pl.y);
    }
    cairo_destroy(cr);
    std::string path = outPath;
    // A single page keeps the requested name; with several, out.png becomes out_1.png, out_2.png
    // and so on.
    if (pages.size() > 1) {
      fs::path o(outPath);
      path = (o.parent_path() /
              (o.stem().string() + "_" + std::to_string(p + 1) + o.extension().string()))
                 .string();
    }
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "contact_sheet: cannot write %s\n", path.c_str());
      cairo_surface_destroy(s);
      // Pages written before the failure stay on disk.
      return -1;
    }
    std::printf("contact_sheet: wrote %s\n", path.c_str());
    cairo_surface_destroy(s);
  }
  return int(pages.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: contact_sheet <data-dir> <out.png> [sheets.json]\n");
    return 2;
  }
  const fs::path images = fs::path(argv[1]) / "Images";
  const std::string sheetsPath = argc == 4 ? argv[3] : NV_DEFAULT_SHEETS_JSON;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(images, ec)) {
    std::string ext = e.path().extension().string();
    // Lower-casing the extension lets names such as PHOTO.JPG through.
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (e.is_regular_file() && (ext == ".png" || ext == ".jpg" || ext == ".jpeg"))
      files.push_back(e.path());
  }
  // If the directory cannot be opened the loop above has nothing to visit, so the error is checked
  // here.
  if (ec) {
    std::fprintf(stderr, "contact_sheet: cannot read %s: %s\n", images.c_str(),
                 ec.message().c_str());
    return 1;
  }
  // Directory order is unspecified; sorting gives the same sheet on every run.
  std::sort(files.begin(), files.end());
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

  // Owns the surfaces that the cells point to. It may grow freely, because moving the smart
  // pointers does not move the surfaces themselves. An entry here and the one in names at the same
  // index belong to the same file, so both are filled only after a successful load.
  std::vector<Surface> loaded;
  std::vector<std::string> names;
  std::vector<Item> items;
  items.push_back({true, images.string() + ": " + std::to_string(files.size()) + " images", {}});
  int broken = 0;
  for (const fs::path& f : files) {
    std::string err;
    Surface s = loadImage(f, err);
    if (!s) {
      std::fprintf(stderr, "contact_sheet: %s: %s\n", f.filename().c_str(), err.c_str());
      ++broken;
      continue;
    }
    double w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    std::string lbl =
        f.filename().string() + "  " + std::to_string(int(w)) + " x " + std::to_string(int(h));
    // A whole image is its own box: the source covers it fully and the offset is zero.
    items.push_back(
        {false, "", {lbl, s.get(), 0, 0, w, h, 0, 0, w, h, fitScale(w, h), labelWidth(lbl)}});
    names.push_back(f.filename().string());
    loaded.push_back(std::move(s));
  }

  std::string err;
  auto sheets = nv::art::loadSheetLayouts(sheetsPath, err);
  if (!sheets) {
    // Missing layouts cost only the frame sections; the images are still written and the exit code
    // is not affected.
    std::fprintf(stderr, "contact_sheet: sprite sheets skipped: %s\n", err.c_str());
  } else {
    for (const auto& l : *sheets) {
      auto it = std::find(names.begin(), names.end(), l.file);
      if (it == names.end()) {
        std::fprintf(stderr, "contact_sheet: %s is not in %s\n", l.file.c_str(), images.c_str());
        continue;
      }
      // The position found in names is also the index of the surface in loaded.
      cairo_surface_t* img = loaded[it - names.begin()].get();
      items.push_back({true,
                       l.file + ": " + std::to_string(l.frames.size()) + " frames of " +
                           std::to_string(l.frameWidth) + " x " + std::to_string(l.frameHeight),
                       {}});
      // One scale serves the whole sheet, so its frames can be compared in size. A frame width of
      // 400 gives 0.5, and widths up to 200 stay at full size.
      double scale = std::min(1.0, 200.0 / l.frameWidth);
      for (std::size_t i = 0; i < l.frames.size(); ++i) {
        const auto& fr = l.frames[i];
        auto box = l.box(i);
        // Labels count frames from 1. A trimmed frame also shows its offset, as in "#3  40x52
        // @12,6".
        std::string lbl =
            "#" + std::to_string(i + 1) + "  " + std::to_string(fr.w) + "x" + std::to_string(fr.h) +
            (fr.trimmed ? " @" + std::to_string(fr.sourceX) + "," + std::to_string(fr.sourceY)
                        : "");
        // The source is the frame's rectangle in the sheet, while the box has the full frame size,
        // so trimmed margins show up as bare checker.
        items.push_back(
            {false,
             "",
             {lbl, img, double(fr.x), double(fr.y), double(fr.w), double(fr.h), double(box.x),
              double(box.y), double(l.frameWidth), double(l.frameHeight), scale, labelWidth(lbl)}});
      }
    }
  }
  int pages = writePages(items, argv[2]);
  IMG_Quit();
  if (pages < 0) return 1;
  return broken ? 1 : 0;
}
