// Loop: what runs in the frame loop, kept below every facility that runs in it. The platform
// clock, frame listeners, the facilities' hooks, suspend/resume listeners, quit listeners with
// the run's failure line, and the exit request. This facility only holds them; the app
// (engine/app/app.h, where the frame order is written down) steps the clock and calls them.
// Depends on core only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace nv::loop {

// Platform clock: ms since start, advanced one step per frame.
double getTimer();
// Frames stepped since start.
uint64_t frameCount();

struct FrameEvent {
  double time;     // the frame's time on the platform clock
  uint64_t frame;  // frames since start
};
using ListenerId = uint64_t;
// Frame listeners run in registration order; adding or removing one while they run is safe
// (an added one first runs next frame). A non-null key makes re-adding the same key a no-op.
ListenerId addFrameListener(std::function<void(const FrameEvent&)> fn, const void* key = nullptr);
void removeFrameListener(ListenerId id);
void removeFrameListenerByKey(const void* key);
size_t liveFrameListeners();

enum class SystemEvent { Suspend, Resume };
// System listeners run in registration order.
ListenerId addSystemListener(std::function<void(SystemEvent)> fn);
void removeSystemListener(ListenerId id);

// Suspend and resume as the system would deliver them (window minimised/restored).
void suspend();
void resume();
bool isSuspended();

enum class Hook { Events, Physics, Late };
// For facilities: run fn(now) in the given place of every frame.
void addHook(Hook where, std::function<void(double now)> fn);

// Asks the loop to end after the current step (the app adds quit signals and a lost window).
void requestExit();
bool exitRequested();

// Quit listeners run once, in registration order, when a run ends, however it ends: the window
// closed, a quit signal, the end of a scripted run (--frames, --seconds) or requestExit. They
// keep what must outlive the run (the game saves its record).
ListenerId addQuitListener(std::function<void()> fn);
void removeQuitListener(ListenerId id);
// Runs the quit listeners; the runner calls it when its loop has ended. Once a run: later calls
// do nothing until the next start.
void runQuitListeners();

// Exit code of a run that could not keep what it had to at its end (failRun).
constexpr int kExitRunFailed = 3;
// Marks the run as failed, for what the player was told in the game but a script or a launcher
// learns only from the process (the last save failed): when the run ends, the line goes to
// standard error and the process exits kExitRunFailed. The last call wins; "" clears it.
void failRun(const std::string& line);
// The line of failRun for this run, "" when none (cleared by start).
const std::string& runFailure();

// For the app. A new run: the clock and frame count at 0, the quit listeners due again, no
// failure line. Listeners, hooks and the exit request stay.
void start();
// Moves the clock to the next step of stepMs and returns the new time. The clock is the frame
// count times the step, not a running sum, so it carries no rounding drift however long the
// game runs.
double nextStep(double stepMs);
// Runs the hooks of one place, or the frame listeners, at the current time. What they throw is
// logged and handed to the error hook (core/log.h).
void runHooks(Hook where);
void runFrameListeners();

}  // namespace nv::loop
