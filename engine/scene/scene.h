// Scenes by name: each visit makes a fresh scene object from its factory and runs
// create -> enter; leaving runs exit -> destroy. The old scene's exit (and any removeAll it
// calls) finishes before the new scene's create. Scene changes asked for while a scene event
// runs are carried out right after it.
// Depends on engine/anim (the cross-fade waits on the platform clock).
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace nv::scene {

// A scene; every event is optional. Display objects a scene makes are its own to remove.
class Scene : public std::enable_shared_from_this<Scene> {
 public:
  virtual ~Scene() = default;
  virtual void create() {}
  virtual void enter() {}
  virtual void exit() {}
  virtual void destroy() {}
};

// Scenes are shared: a timer or callback that may outlive the visit keeps its scene alive by
// holding shared_from_this() (or a weak_ptr), never a raw this.
using Factory = std::function<std::shared_ptr<Scene>()>;
// Registers a scene name; registering again replaces the factory.
void define(const std::string& name, Factory factory);
bool isDefined(const std::string& name);

enum class Effect { None, CrossFade };
// Changes to the named scene. An unknown name logs and changes nothing.
void gotoScene(const std::string& name, Effect effect = Effect::None);
// Destroys every scene held (the current one included, once its exit has run).
void removeAll();
// With purge on (the default), the old scene is destroyed whenever another is shown.
void setPurgeOnChange(bool on);
std::string current();
// Time of the cross-fade in ms; the new scene is entered when it ends.
constexpr double kCrossFadeMs = 400;

// Observers for tests and tools: called with (sceneName, eventName) after each event.
void setEventObserver(std::function<void(const std::string&, const std::string&)> fn);
void reset();

}  // namespace nv::scene
