// Image sheets and sprites with named sequences; frames advance on the platform clock.
#include "engine/display/sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/display/display.h"
#include "engine/display/draw_list.h"

namespace nv {

namespace {
// Live sprites, so display::update can advance them without walking the tree.
std::unordered_set<Sprite*>& liveSprites() {
  static std::unordered_set<Sprite*> s;
  return s;
}
// The time given to the latest update, 0 before the first. play, pause and setFrame measure from
// it, so their sums share one clock with advance.
double& lastNow() {
  static double t = 0;
  return t;
}
bool& hookAdded() {
  static bool b = false;
  return b;
}
}  // namespace

// The index is clamped because sequences is public and may have shrunk since setSequence. The
// pointer lasts only until that vector changes.
const SequenceDef* Sprite::seq() const {
  if (sequences.empty()) return nullptr;
  return &sequences[std::min<size_t>(seqIndex_, sequences.size() - 1)];
}

void Sprite::play() {
  if (playing_) return;
  const SequenceDef* s = seq();
  double perFrame = s ? s->time / std::max(1, s->count) : 0;
  // A paused run resumes at its exact elapsed time, part-way through a frame if need be. Otherwise
  // the position comes from frame_: frame 3 of 4 in 1000 ms starts 500 ms in.
  double elapsed = pausedAt_ >= 0 ? pausedAt_ : (frame_ - 1) * perFrame;
  startMs_ = lastNow() - elapsed;
  pausedAt_ = -1;
  playing_ = true;
}

void Sprite::pause() {
  if (!playing_) return;
  pausedAt_ = lastNow() - startMs_;
  playing_ = false;
}

void Sprite::setSequence(const std::string& n) {
  // The last match wins among duplicate names. An unknown name keeps the current sequence, yet the
  // run is still rewound and stopped below, so play must be called again.
  for (size_t i = 0; i < sequences.size(); ++i)
    if (sequences[i].name == n) seqIndex_ = static_cast<int>(i);
  frame_ = 1;
  loopsDone_ = 0;
  pausedAt_ = -1;
  playing_ = false;
}

void Sprite::setFrame(int f) {
  const SequenceDef* s = seq();
  int count = s ? s->count : 1;
  frame_ = std::clamp(f, 1, std::max(1, count));
  // Forgets the paused time, which play would otherwise prefer to the frame set here.
  pausedAt_ = -1;
  if (playing_) {
    double perFrame = s ? s->time / std::max(1, s->count) : 0;
    startMs_ = lastNow() - (frame_ - 1) * perFrame;
  }
}

void Sprite::advance(double now) {
  if (!playing_) return;
  const SequenceDef* s = seq();
  // Guards the divisions below; such a sequence holds its frame and still counts as playing.
  if (!s || s->count <= 1 || s->time <= 0) return;
  double perFrame = s->time / s->count;
  double elapsed = now - startMs_;
  // The frame is worked out from total elapsed time, so late or skipped updates cause no drift.
  // With 4 frames in 1000 ms and loopCount 2, 1300 ms gives step 5, loop 1, frame 2; at 2000 ms
  // loops reaches 2 and the sprite stops on frame 4.
  long step = static_cast<long>(std::floor(elapsed / perFrame));
  long loops = step / s->count;
  if (s->loopCount > 0 && loops >= s->loopCount) {
    frame_ = s->count;
    playing_ = false;
    return;
  }
  frame_ = static_cast<int>(step % s->count) + 1;
}

void Sprite::drawSelf(DrawList& list, const Affine& world, double alpha) {
  if (!sheet || sheet->frames.empty()) return;
  const SequenceDef* s = seq();
  // start and frame_ both count from 1, hence the 2: start 5 at frame 1 gives index 4.
  int idx = (s ? s->start : 1) + frame_ - 2;
  idx = std::clamp(idx, 0, static_cast<int>(sheet->frames.size()) - 1);
  const SheetFrame& fr = sheet->frames[idx];
  // textureSize leaves these alone for a bad index, so 1 keeps the divisions below from dividing
  // by zero.
  int tw = 1, th = 1;
  display::textureSize(sheet->texture, tw, th);
  if (sheet->contentWidth > 0) tw = sheet->contentWidth;
  if (sheet->contentHeight > 0) th = sheet->contentHeight;
  double x0, y0, x1, y1;
  localBounds(x0, y0, x1, y1);
  if (fr.trimmed()) {  // the frame's pixels sit at the source offset inside the shown frame
    double kx = (x1 - x0) / fr.sourceWidth, ky = (y1 - y0) / fr.sourceHeight;
    x0 += fr.sourceX * kx;
    y0 += fr.sourceY * ky;
    x1 = x0 + fr.w * kx;
    y1 = y0 + fr.h * ky;
  }
  Color c = fill;
  c.a *= alpha;
  list.quad(display::sdlTexture(sheet->texture), blendMode, world, x0, y0, x1, y1, c,
            double(fr.x) / tw, double(fr.y) / th, double(fr.x + fr.w) / tw,
            double(fr.y + fr.h) / th);
}

namespace display {

std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, const SheetDef& def) {
  auto sheet = std::make_shared<ImageSheet>();
  sheet->texture = loadTexture(path);
  int tw = def.width, th = def.height;
  textureSize(sheet->texture, tw, th);
  if (def.sheetContentWidth > 0) tw = def.sheetContentWidth;
  if (def.sheetContentHeight > 0) th = def.sheetContentHeight;
  // Whole columns only: a width of 512 with frames of 100 gives 5, and frame 5 opens the second
  // row. At least 1, as the loop divides by it.
  int perRow = def.width > 0 ? std::max(1, tw / def.width) : 1;
  for (int i = 0; i < def.numFrames; ++i)
    sheet->frames.push_back(
        {(i % perRow) * def.width, (i / perRow) * def.height, def.width, def.height});
  return sheet;
}

std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, const SheetFrames& def) {
  auto sheet = std::make_shared<ImageSheet>();
  sheet->texture = loadTexture(path);
  sheet->frames = def.frames;
  sheet->contentWidth = def.sheetContentWidth;
  sheet->contentHeight = def.sheetContentHeight;
  return sheet;
}

Ref<Sprite> newSprite(Group* parent, std::shared_ptr<ImageSheet> sheet,
                      std::vector<SequenceDef> sequences) {
  if (!hookAdded()) {
    hookAdded() = true;
    addRemoveHook([](Object* o) {
      if (o->kind == Kind::Sprite) liveSprites().erase(static_cast<Sprite*>(o));
    });
  }
  auto* sp = new Sprite();
  // Must come before sheet is moved from below.
  if (sequences.empty() && sheet)
    sequences.push_back({"default", 1, static_cast<int>(sheet->frames.size()), 1000, 0});
  sp->sheet = std::move(sheet);
  sp->sequences = std::move(sequences);
  if (sp->sheet && !sp->sheet->frames.empty()) {
    sp->width = sp->sheet->frames[0].shownWidth();
    sp->height = sp->sheet->frames[0].shownHeight();
  }
  liveSprites().insert(sp);
  (parent ? parent : stage())->insert(sp);
  return Ref<Sprite>(sp);
}

void update(double nowMs) {
  lastNow() = nowMs;
  // advance neither adds nor removes sprites, so the set is steady during this walk.
  for (Sprite* s : liveSprites()) s->advance(nowMs);
}

}  // namespace display
}  // namespace nv
