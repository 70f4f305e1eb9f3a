// Bitmap-font texts: fonts read from AngelCode BMFont text files (.fnt plus its page images),
// and texts that are display objects drawn as batched glyph quads, with per-glyph animations,
// a marquee, wrapping with centred lines and a global clean-up.
// Depends on engine/display (objects, textures, drawing), engine/loop (the Late hook that runs
// animations on the platform clock) and engine/native (the overlay text of alerts).
//
// Units: a font pixel is one content unit at scale 1. Texts take UTF-8; each character is turned
// into its Latin-1 byte and looked up in the font's character set. A character outside the set
// (or beyond Latin-1) is skipped: it draws nothing and takes no room. A blank (space) is never a
// glyph: it advances by the font's blank width.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/display.h"

namespace nv::bmtext {

// How a font is registered. Paths are relative to the data folder unless absolute.
struct FontDef {
  std::string name;       // the name texts use ("FONT1")
  std::string glyphFile;  // the .fnt file
  std::string imageFile;  // "" = the page files named in the .fnt (relative to it); else page 0
  std::string charset;    // Latin-1 bytes the font shows; "" = every glyph of the file
  // The font's numeric setting: the advance of a blank, in font pixels, before character
  // spacing. 0 = the file's own space glyph (or a quarter of the line height without one).
  double blankWidth = 0;
};

// Registers (or registers again, replacing) a font. Texts made before keep the font they were
// made with. False, with one log line, when the glyph file is missing or unreadable: texts in
// that font are then made but show nothing.
bool registerFont(const FontDef& def);
bool hasFont(const std::string& name);
// Moves one character of a font by dy content units, positive downwards, on top of the glyph's
// own offset. ch is one UTF-8 character. Applies to texts made or changed afterwards.
void setCharYOffset(const std::string& font, std::string_view ch, double dy);
// The font's line height in font pixels (0 when unknown).
double lineHeight(const std::string& font);
// The face's pixel size the font was baked at (its line height when the file gives none).
double fontSize(const std::string& font);

// Horizontal placement of the lines inside a text's block.
enum class LineAlign { Left, Center, Right };

// How a text is made. The origin is the text's anchor: (0.5, 0.5), the centre of its block,
// unless changed; left is (0, 0.5) and right (1, 0.5).
struct TextDef {
  std::string font;
  std::string text;  // UTF-8; "\n" starts a new line
  double x = 0, y = 0;
  double spacing = 0;    // added to every character's advance; may be negative
  double wrapWidth = 0;  // > 0: lines break at blanks to fit this width (before the text's scale);
                         // a word wider than it breaks inside itself
  LineAlign align = LineAlign::Center;
  double lineSpacing = 0;  // added to the font's line height between lines
  double originX = 0.5, originY = 0.5;
  Group* parent = nullptr;  // nullptr = the stage
  Color color;              // tint of the glyphs
  // Engine overlays (alert captions) survive removeAll, which clears the game's texts.
  bool keepOnRemoveAll = false;
};

// A glyph's animation. Each animated property swings as sin(2*pi * t / period + phase), with
// t the ms since the start and period 2 * frequency, so `frequency` is the ms of one swing from
// one side to the other; character by character, each glyph's phase is one radian later than
// the glyph before it, which makes the wave run along the text.
struct AnimDef {
  bool perCharacter = false;  // each glyph about its own centre, or the whole text about its centre
  double time = 0;            // ms; 0 = runs while the text exists
  bool removeAtEnd = false;   // remove the text when `time` has run out
  double frequency = 300;     // ms per swing
  double rotationRange = 0;   // degrees either way
  double xScaleRange = 0, yScaleRange = 0;  // scale 1 +- range
  double xRange = 0, yRange = 0;            // offset in font pixels either way
};

// A marquee: the text's line runs through a window of `visibleChars` characters (the average
// advance of the text's own characters), scrolling towards the line's start at `speed` font
// pixels per 1/60 s, and repeats with no gap but its own blanks. loops = 0 scrolls forever;
// otherwise it stops back at rest after that many rounds. The window starts at the text's
// position (startMarquee sets the origin's x to 0; the y origin stays) and lies in the text's
// own frame, so a turned text scrolls along its turned line.
struct MarqueeDef {
  double visibleChars = 20;
  double speed = 2.5;
  int loops = 0;
};

struct FontData;  // a registered font (private to the facility)

// A laid-out glyph, in the text's block frame (top-left of the block is 0, 0).
struct GlyphQuad {
  double x0, y0, x1, y1;  // where it is drawn
  double u0, v0, u1, v1;  // texture coordinates
  double penX;            // the pen position the glyph belongs to (its advance starts here)
  int page;
  int line;
};

// A text on the display. Width and height read back as its block's size before scale.
class Text : public Custom {
 public:
  Text();
  ~Text() override;
  // Changes the text; keeps position, origin, scale, parent and any running animation.
  // Cheap when the text is unchanged; otherwise one pass over the characters.
  void setText(std::string_view utf8);
  const std::string& text() const { return text_; }
  const std::string& fontName() const { return fontName_; }
  // The glyphs as laid out (tests and tools).
  const std::vector<GlyphQuad>& glyphs() const { return glyphs_; }
  int lineCount() const { return lines_; }

  // Starts the animation (replacing a running one).
  void animate(const AnimDef& def);
  void stopAnimation();
  bool isAnimating() const { return animating_; }
  // Starts the marquee (replacing a running one); stopMarquee shows the whole line again.
  void startMarquee(const MarqueeDef& def);
  void stopMarquee();
  bool hasMarquee() const { return marquee_; }
  // The marquee's scroll, in font pixels along the line (tests).
  double marqueeOffset() const { return marqueeOffset_; }

  void drawSelf(DrawList& list, const Affine& world, double alpha) override;

 private:
  friend Ref<Text> newText(const TextDef& def);
  friend void tick(double nowMs);
  friend void removeAll();
  friend void pauseAnimations();
  friend void resumeAnimations();
  void relayout();
  // Advances animation and marquee; true when the animation ended and asks for removal.
  bool advance(double nowMs);
  // Ends a pause: the animation and the marquee go on from where they stood.
  void resumeAt(double nowMs);
  // world with the animation's swing of glyph `index` about (cx, cy) applied.
  Affine animated(const Affine& world, double cx, double cy, double index) const;

  std::shared_ptr<const FontData> font_;
  std::string fontName_, text_;
  std::string latin1_;  // scratch, kept to avoid allocations on setText
  std::vector<GlyphQuad> glyphs_;
  int lines_ = 0;
  double spacing_ = 0, wrapWidth_ = 0, lineSpacing_ = 0;
  LineAlign align_ = LineAlign::Center;
  bool keepOnRemoveAll_ = false;
  double lineAdvance_ = 0;     // the first line's pen advance: one round of the marquee
  double averageAdvance_ = 0;  // of the first line's characters

  bool animating_ = false;
  AnimDef anim_;
  double animStart_ = -1, animT_ = 0;
  bool marquee_ = false;
  MarqueeDef marqueeDef_;
  double marqueeStart_ = -1, marqueeOffset_ = 0, windowWidth_ = 0;
  bool paused_ = false;  // animation and marquee stand at pausedAt_ (pauseAnimations)
  double pausedAt_ = 0;
};

// Makes a text. Never fails: an unknown font gives a text that shows nothing (one log line).
Ref<Text> newText(const TextDef& def);

// Removes every text except the engine's overlay ones; refs held anywhere turn empty.
void removeAll();
// Texts that exist (leak checks), overlay ones included.
size_t liveTexts();

// Runs animations and marquees at platform time nowMs; the app's Late hook calls it every
// frame (installed with the first text). Tests may call it directly.
void tick(double nowMs);

// Stops every running animation and marquee of the game's texts where it stands (the overlay's
// own texts run on); resumeAnimations lets each go on from there, its end as much later as it
// stood. An animation or marquee started in between runs at once, as a new transition does.
void pauseAnimations();
void resumeAnimations();

// Writes the engine's overlay captions (alert title, text and buttons) with the program's overlay
// font (core/program.h) when the data folder has it; otherwise alerts show their boxes only and
// one line is logged.
// Returns whether the font was found. Called once after the app is open.
bool installOverlayText();

// Turns UTF-8 into Latin-1 bytes: characters beyond Latin-1 are dropped, and a byte that does
// not start a valid UTF-8 sequence is taken as the Latin-1 byte it is.
void utf8ToLatin1(std::string_view utf8, std::string& out);

}  // namespace nv::bmtext
