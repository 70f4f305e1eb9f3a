#include "engine/app/soft_window.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nv::app {

PictureSize pictureSizeFor(int outW, int outH, const display::Area& area) {
  outW = std::max(outW, 1);
  outH = std::max(outH, 1);
  const double scale = display::fitArea(area, outW, outH).scale;
  if (!(scale > 1)) return {outW, outH};
  // Beyond one pixel a unit the art has no more detail to show, and every pixel costs.
  return {std::max(1, int(std::lround(outW / scale))), std::max(1, int(std::lround(outH / scale)))};
}

namespace {
// 32 bits a pixel with red, green and blue where ARGB8888 keeps them (X11's RGB888 too).
bool likeArgb(const SDL_Surface* s) {
  return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0xff0000u &&
         s->format->Gmask == 0xff00u && s->format->Bmask == 0xffu;
}
}  // namespace

// The window surface's own format where it is like ARGB8888 (X11's RGB888): the renderer makes
// its opaque textures in it, and a picture of another format would have them converted (and
// their scaled copies kept) every picture.
uint32_t SoftWindow::pictureFormat() const {
  SDL_Surface* out = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  return likeArgb(out) ? out->format->format : uint32_t(SDL_PIXELFORMAT_ARGB8888);
}

bool SoftWindow::open(SDL_Window* window, std::string* error) {
  close();
  window_ = window;
  int w = 0, h = 0;
  if (!windowPixels(w, h)) {
    if (error) *error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  pixels_.assign(size_t(w) * h, 0);
  picture_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), w, h, 32, w * 4, pictureFormat());
  renderer_ = picture_ ? SDL_CreateSoftwareRenderer(picture_) : nullptr;
  if (!renderer_) {
    if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
    close();
    return false;
  }
  return true;
}

void SoftWindow::close() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (picture_) SDL_FreeSurface(picture_);
  renderer_ = nullptr;
  picture_ = nullptr;
  window_ = nullptr;
  pixels_.clear();
}

bool SoftWindow::windowPixels(int& w, int& h) const {
  SDL_Surface* out = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!out || out->w <= 0 || out->h <= 0) return false;
  w = out->w;
  h = out->h;
  return true;
}

void SoftWindow::fit(const display::Area& area) {
  int w = 0, h = 0;
  if (!picture_ || !windowPixels(w, h)) return;
  const PictureSize size = pictureSizeFor(w, h, area);
  if (size.width != picture_->w || size.height != picture_->h) resize(size.width, size.height);
}

// The renderer keeps the surface it was made for (and the textures made with it), so the
// picture keeps its surface and only the surface's size and pixels change.
void SoftWindow::resize(int w, int h) {
  if (size_t(w) * h > pixels_.size()) pixels_.assign(size_t(w) * h, 0);
  picture_->pixels = pixels_.data();
  picture_->w = w;
  picture_->h = h;
  picture_->pitch = w * 4;
  SDL_SetClipRect(picture_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
}

void SoftWindow::present() {
  SDL_Surface* out = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!out || !picture_) return;
  if (out->w == picture_->w && out->h == picture_->h && likeArgb(out)) {
    for (int y = 0; y < out->h; ++y)
      std::memcpy(static_cast<uint8_t*>(out->pixels) + size_t(y) * out->pitch,
                  static_cast<const uint8_t*>(picture_->pixels) + size_t(y) * picture_->pitch,
                  size_t(out->w) * 4);
  } else if (likeArgb(out)) {
    pixman_image_t* from =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, picture_->w, picture_->h,
                                 static_cast<uint32_t*>(picture_->pixels), picture_->pitch);
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_x8r8g8b8, out->w, out->h,
                                                  static_cast<uint32_t*>(out->pixels), out->pitch);
    if (from && to) {
      pixman_transform_t t;
      pixman_transform_init_scale(&t, pixman_double_to_fixed(double(picture_->w) / out->w),
                                  pixman_double_to_fixed(double(picture_->h) / out->h));
      pixman_image_set_transform(from, &t);
      pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
      pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, out->w, out->h);
    }
    if (from) pixman_image_unref(from);
    if (to) pixman_image_unref(to);
  } else {
    SDL_SetSurfaceBlendMode(picture_, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(picture_, nullptr, out, nullptr);
  }
  SDL_UpdateWindowSurface(window_);
}

}  // namespace nv::app
