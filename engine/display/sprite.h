// Sprites: image sheets (frames cut from one texture) and the objects that play named runs of
// their frames.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace nv {

// One frame of an image sheet; a trimmed one (sourceWidth > 0) shows as its untrimmed frame.
struct SheetFrame {
  int x, y, w, h;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  bool trimmed() const { return sourceWidth > 0 && sourceHeight > 0; }
  int shownWidth() const { return trimmed() ? sourceWidth : w; }
  int shownHeight() const { return trimmed() ? sourceHeight : h; }
};
// An image sheet: frames cut from one texture.
struct ImageSheet {
  int texture = -1;
  std::vector<SheetFrame> frames;
  int contentWidth = 0, contentHeight = 0;  // the sheet's size in frame units (0 = texture size)
};
// A sheet described frame by frame, in animation order, with the sheet's size in content units.
struct SheetFrames {
  std::vector<SheetFrame> frames;
  int sheetContentWidth = 0, sheetContentHeight = 0;
};
// Frames of equal size laid out left to right, top to bottom.
struct SheetDef {
  int width = 0, height = 0, numFrames = 0;
  int sheetContentWidth = 0, sheetContentHeight = 0;  // 0 = texture size
};
// A named run of frames. time = ms for the whole run; loopCount 0 = forever.
struct SequenceDef {
  std::string name = "default";
  int start = 1, count = 1;
  double time = 1000;
  int loopCount = 0;
};

class Sprite : public Object {
 public:
  Sprite();
  void play();
  void pause();
  void setSequence(const std::string& name);
  void setFrame(int frame);  // 1-based within the sequence
  int frame() const { return frame_; }
  bool isPlaying() const { return playing_; }
  void advance(double nowMs);
  void drawSelf(DrawList& list, const Affine& world, double alpha) override;

  std::shared_ptr<ImageSheet> sheet;
  std::vector<SequenceDef> sequences;

 private:
  const SequenceDef* seq() const;
  int seqIndex_ = 0;
  int frame_ = 1;
  bool playing_ = false;
  double startMs_ = 0;    // platform time of frame 1 of the current run
  double pausedAt_ = -1;  // elapsed ms in the run when paused
  int loopsDone_ = 0;
};

namespace display {
// An image sheet of equal frames, or one described frame by frame.
std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, const SheetDef& def);
std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, const SheetFrames& def);
// A sprite at its first frame's size, paused; no sequences: one run of all the sheet's frames.
Ref<Sprite> newSprite(Group* parent, std::shared_ptr<ImageSheet> sheet,
                      std::vector<SequenceDef> sequences);
}  // namespace display

}  // namespace nv
