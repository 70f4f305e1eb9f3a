/*
 * Feeds touches, taps and keys into the headless app and checks who hears them and in what order.
 * The fixture tests record what their callbacks receive, inject events, call run to let frames
 * pass and then compare the record. Touches and taps go to the object under the point first and
 * reach runtime listeners when no object takes them, while an open alert keeps input from those
 * listeners. The last two tests need no app: they call the script parser and the random source
 * directly.
 */
#include <SDL.h>

#include "engine/app/script.h"
#include "engine/core/random.h"
#include "engine/native/native.h"
#include "headless_fixture.h"

class Input : public Headless {};

TEST_F(Input, TouchPhasesFocusAndFallThroughToRuntime) {
  auto top = nv::display::newRect(nullptr, 100, 100, 50, 50);  // no listener: transparent
  auto button = nv::display::newRect(nullptr, 300, 100, 50, 50);
  std::vector<std::string> seen;
  button->onTouch = [&](const nv::TouchEvent& e) {
    seen.push_back(std::string("button:") + nv::phaseName(e.phase));
    // Focus ties this finger to the button, so later phases with the same id come here wherever
    // the finger is. Without it, the move to (900, 700) would miss the button.
    if (e.phase == nv::Phase::Began) nv::input::setFocus(e.target, e.id);
    return true;
  };
  auto id = nv::input::addTouchListener([&](const nv::TouchEvent& e) {
    seen.push_back(std::string("runtime:") + nv::phaseName(e.phase));
    return false;
  });
  (void)top;
  nv::input::injectTouch(nv::Phase::Began, 100, 100, 0);
  nv::input::injectTouch(nv::Phase::Ended, 100, 100, 0);
  nv::input::injectTouch(nv::Phase::Began, 300, 100, 1);
  nv::input::injectTouch(nv::Phase::Moved, 900, 700, 1);  // off the button, but focused
  nv::input::injectTouch(nv::Phase::Ended, 900, 700, 1);
  run(20);
  // Finger 0 touches a rectangle without a listener and reaches the runtime. The button returns
  // true for finger 1, so the runtime hears nothing of it.
  EXPECT_EQ(seen, (std::vector<std::string>{"runtime:began", "runtime:ended", "button:began",
                                            "button:moved", "button:ended"}));
  nv::input::removeListener(id);
}

TEST_F(Input, MultitouchOffDeliversOnlyTheFirstFinger) {
  // The fixture turns multitouch on again before each test, so this setting does not leak into the
  // next.
  nv::input::setMultitouch(false);
  std::vector<long> ids;
  nv::input::addTouchListener([&](const nv::TouchEvent& e) {
    ids.push_back(e.id);
    return true;
  });
  nv::input::injectTouch(nv::Phase::Began, 10, 10, 1);
  // Finger 2 comes down while finger 1 is still held, so its whole touch is dropped, the end as
  // well as the start.
  nv::input::injectTouch(nv::Phase::Began, 20, 20, 2);
  nv::input::injectTouch(nv::Phase::Ended, 20, 20, 2);
  nv::input::injectTouch(nv::Phase::Ended, 10, 10, 1);
  run(20);
  EXPECT_EQ(ids, (std::vector<long>{1, 1}));
}

TEST_F(Input, ShortTouchIsATapLongDragIsNot) {
  int taps = 0;
  nv::input::addTapListener([&](const nv::TapEvent&) {
    ++taps;
    return true;
  });
  nv::input::injectTouch(nv::Phase::Began, 10, 10, 0);
  nv::input::injectTouch(nv::Phase::Ended, 14, 12, 0);
  nv::input::injectTouch(nv::Phase::Began, 10, 10, 0);
  // This touch ends only 2 units from where it began, but the detour to x 200 rules out a tap: the
  // distance travelled on the way counts, not just the end point. The first touch moves by (4, 2)
  // and still counts.
  nv::input::injectTouch(nv::Phase::Moved, 200, 10, 0);
  nv::input::injectTouch(nv::Phase::Ended, 12, 10, 0);
  run(20);
  EXPECT_EQ(taps, 1);
}

TEST_F(Input, KeyHeldActsAsAFingerOnAPoint) {
  auto fire = nv::display::newRect(nullptr, 1200, 700, 100, 100);
  std::vector<nv::Phase> phases;
  fire->onTouch = [&](const nv::TouchEvent& e) {
    phases.push_back(e.phase);
    return true;
  };
  int taps = 0;
  fire->onTap = [&](const nv::TapEvent&) {
    ++taps;
    return true;
  };
  // The binding supplies the point through its two reference arguments; here it is the centre of
  // the fire rectangle.
  nv::input::bindKeyToPoint("space", [](double& x, double& y) {
    x = 1200;
    y = 700;
  });
  nv::input::injectKey("space", "down");
  run(500);
  nv::input::injectKey("space", "up");
  run(20);
  // Holding the key for 500 ms adds no phases between start and end, and the release does not
  // count as a tap although the point never moved.
  EXPECT_EQ(phases, (std::vector<nv::Phase>{nv::Phase::Began, nv::Phase::Ended}));
  EXPECT_EQ(taps, 0);

  phases.clear();
  nv::input::injectKey("space", "down");
  run(50);
  // Unbinding must close the open touch with Cancelled, or the rectangle would wait for an end
  // that never comes. The release and new press that follow then have no binding and give no
  // phases.
  nv::input::unbindKey("space");  // the scene ends while the key is held
  run(20);
  nv::input::injectKey("space", "up");
  nv::input::injectKey("space", "down");
  run(20);
  EXPECT_EQ(phases, (std::vector<nv::Phase>{nv::Phase::Began, nv::Phase::Cancelled}));
}

TEST_F(Input, KeysReportHandledAndModalAlertTakesInput) {
  std::vector<std::string> keys;
  nv::input::addKeyListener([&](const nv::KeyEvent& k) {
    keys.push_back(k.keyName + ":" + k.phase);
    return k.keyName == "back";
  });
  int runtimeTaps = 0;
  nv::input::addTapListener([&](const nv::TapEvent&) {
    ++runtimeTaps;
    return true;
  });
  int answer = -1;
  nv::native::showAlert("Title", "Text", {"Yes", "No"}, [&](int i) { answer = i; });
  // Neither this press nor the tap may reach the listeners while the alert is open, and the press
  // alone does not close the alert.
  nv::input::injectKey("back", "down");
  nv::input::injectTap(10, 10);
  run(20);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(runtimeTaps, 0);
  ASSERT_EQ(nv::native::openAlerts().size(), 1u);
  // Buttons are numbered from 1, so 2 is "No". The answer callback runs inside this call, as the
  // answer is checked with no frame in between.
  EXPECT_TRUE(nv::native::pressAlertButton(2));
  EXPECT_EQ(answer, 2);
  nv::input::injectKey("back", "up");
  run(20);
  // Once the alert has closed, keys reach the listener again, even the release of a press it never
  // saw.
  EXPECT_EQ(keys, (std::vector<std::string>{"back:up"}));
}

// The keyboard answers an alert as a desktop dialog does: Return and keypad Enter press the
// default (first) button, Escape and Backspace (the back key) dismiss it. The keys go in as the
// window system gives them.
TEST_F(Input, ReturnAnswersAnAlertWithItsDefaultButtonAndBackDismissesIt) {
  // Passes a bare SDL event straight to the input code, so the mapping from SDL key codes is
  // tested too. Only the type and key symbol are set; the rest stays zero.
  auto key = [](SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    nv::input::handleSdlEvent(e);
  };
  struct Case {
    SDL_Keycode key;
    int answer;
  };
  const Case cases[] = {{SDLK_RETURN, nv::native::kDefaultButton},
                        {SDLK_KP_ENTER, nv::native::kDefaultButton},
                        {SDLK_ESCAPE, 0},
                        {SDLK_BACKSPACE, 0}};
  // The expected values 21 and 11 further down rely on the default button being number 1.
  // Dismissing an alert answers 0, which no button uses.
  ASSERT_EQ(nv::native::kDefaultButton, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    int answer = -1;
    nv::native::showAlert("Store", "Buy 5 diamonds?", {"Buy", "Cancel"},
                          [&](int i) { answer = i; });
    key(c.key, true);
    key(c.key, false);
    run(20);
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(nv::native::openAlerts().empty());
  }

  // A Return already held when the alert opens does not answer it on its release; the next
  // press does, and presses only the front-most alert.
  std::vector<int> answers;
  key(SDLK_RETURN, true);
  run(20);
  // Adding 10 or 20 records which alert answered as well as which button: 21 is button 1 of the
  // second alert.
  nv::native::showAlert("First", "Text", {"OK"}, [&](int i) { answers.push_back(10 + i); });
  nv::native::showAlert("Second", "Text", {"Yes", "No"}, [&](int i) { answers.push_back(20 + i); });
  key(SDLK_RETURN, false);
  run(20);
  EXPECT_TRUE(answers.empty());
  key(SDLK_RETURN, true);
  key(SDLK_RETURN, false);
  run(20);
  EXPECT_EQ(answers, (std::vector<int>{21}));
  ASSERT_EQ(nv::native::openAlerts().size(), 1u);
  // With the front alert gone, the same kind of press now reaches the first one, and input stops
  // being modal once no alert is left.
  key(SDLK_KP_ENTER, true);
  key(SDLK_KP_ENTER, false);
  run(20);
  EXPECT_EQ(answers, (std::vector<int>{21, 11}));
  EXPECT_FALSE(nv::input::isModal());
}

TEST(InputScript, ParsesGoodLinesAndNamesBadOnes) {
  std::vector<nv::app::ScriptEvent> evs;
  std::string err;
  ASSERT_TRUE(
      nv::app::parseScript("# pilot\n2000 tap 640 400\n2500 down 300 400\n\n"
                           "2600 move 320 410\n2700 up 320 410\n3000 key back\n",
                           evs, &err))
      << err;
  // The comment and the blank line yield no events, leaving tap, down, move, up and key.
  ASSERT_EQ(evs.size(), 5u);
  EXPECT_EQ(evs[0].kind, "tap");
  EXPECT_EQ(evs[4].key, "back");
  const std::pair<const char*, const char*> bad[] = {
      {"tap 1 2", "line 1: expected a time"},
      {"100 tap 1", "line 1: tap needs x and y"},
      {"100 jump", "line 1: unknown event \"jump\""},
      {"\n100 key", "line 2: key needs a key name"},
      {"100 tap 1 2 3 4", "line 1: unexpected \"4\""},
      {"-5 tap 1 2", "line 1: time must not be negative"},
      {"100 down 1 2 one", "line 1: finger \"one\" is not a whole number"},
      {"100 move 1 2 1.5", "line 1: finger \"1.5\" is not a whole number"},
      {"100 up 1 2 99999999999999999999", "line 1: finger \"99999999999999999999\" is not"},
  };
  for (auto& [text, msg] : bad) {
    evs.clear();
    EXPECT_FALSE(nv::app::parseScript(text, evs, &err)) << text;
    // Matching part of the text is enough, so an entry may give just the start of the message.
    EXPECT_NE(err.find(msg), std::string::npos) << err;
  }
}

TEST(RandomSource, SeededAndInRange) {
  // Equal seeds must give equal sequences, so b serves as the reference for a.
  nv::Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    int v = a.wholeTo(6);
    EXPECT_EQ(v, b.wholeTo(6));
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 6);
    double r = a.real();
    // The value is thrown away, but the draw keeps b in step with a; without it the next wholeTo
    // comparison would be between different positions in the sequence.
    b.real();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
}
