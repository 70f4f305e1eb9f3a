/*
 * Asks the display's OpenGL driver for its name from a forked child and hands the answer back over
 * a pipe. The child builds a throwaway context, writes the name and leaves; the parent reads until
 * the pipe closes or goes quiet, then looks at how the child ended. The exit status decides
 * whether the bytes count, so a partial name from a crashed child is dropped.
 */
#include "engine/app/gl_probe.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <type_traits>

namespace nv::app {
namespace {

// EGL's few names used here, so the build needs no EGL headers.
using EglDisplay = void*;
using EglConfig = void*;
using EglContext = void*;
using EglSurface = void*;
constexpr int kNone = 0x3038, kSurfaceType = 0x3033, kPbufferBit = 0x0001, kRenderableType = 0x3040,
              kOpenGlBit = 0x0008, kWidth = 0x3057, kHeight = 0x3056;
constexpr unsigned kOpenGlApi = 0x30A2;
constexpr unsigned kGlRenderer = 0x1F01;

// In the child: a one-pixel OpenGL context on the default display, and its renderer's name.
std::string askOpenGl() {
  void* lib = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return "";
  // Takes the pointer type from the variable passed in, so the cast matches the signature declared
  // below; false when the library lacks the name.
  auto sym = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
    return fn != nullptr;
  };
  EglDisplay (*getDisplay)(void*) = nullptr;
  unsigned (*initialize)(EglDisplay, int*, int*) = nullptr;
  unsigned (*bindApi)(unsigned) = nullptr;
  unsigned (*chooseConfig)(EglDisplay, const int*, EglConfig*, int, int*) = nullptr;
  EglContext (*createContext)(EglDisplay, EglConfig, EglContext, const int*) = nullptr;
  EglSurface (*createPbuffer)(EglDisplay, EglConfig, const int*) = nullptr;
  unsigned (*makeCurrent)(EglDisplay, EglSurface, EglSurface, EglContext) = nullptr;
  void* (*getProc)(const char*) = nullptr;
  if (!sym(getDisplay, "eglGetDisplay") || !sym(initialize, "eglInitialize") ||
      !sym(bindApi, "eglBindAPI") || !sym(chooseConfig, "eglChooseConfig") ||
      !sym(createContext, "eglCreateContext") || !sym(createPbuffer, "eglCreatePbufferSurface") ||
      !sym(makeCurrent, "eglMakeCurrent") || !sym(getProc, "eglGetProcAddress"))
    return "";
  EglDisplay display = getDisplay(nullptr);
  int major = 0, minor = 0, count = 0;
  EglConfig config = nullptr;
  const int wanted[] = {kSurfaceType, kPbufferBit, kRenderableType, kOpenGlBit, kNone};
  const int size[] = {kWidth, 1, kHeight, 1, kNone};
  // The API is bound before the context is made, because EGL otherwise makes OpenGL ES contexts.
  // chooseConfig can succeed with no match, hence the count test.
  if (!display || !initialize(display, &major, &minor) || !bindApi(kOpenGlApi) ||
      !chooseConfig(display, wanted, &config, 1, &count) || count < 1)
    return "";
  EglContext context = createContext(display, config, nullptr, nullptr);
  EglSurface surface = context ? createPbuffer(display, config, size) : nullptr;
  if (!surface || !makeCurrent(display, surface, surface, context)) return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(getProc("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

std::string probeGlRenderer() {
  int fds[2];
  if (pipe(fds) != 0) return "";
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return "";
  }
  if (pid == 0) {
    // The child shares the parent's connections: it opens its own and leaves without the
    // parent's exit handlers.
    close(fds[0]);
    const std::string name = askOpenGl();
    // An empty name writes nothing and still exits 0; the parent then reads end of file and
    // returns "" as well.
    const ssize_t n = write(fds[1], name.data(), name.size());
    _exit(n == ssize_t(name.size()) ? 0 : 1);
  }
  // While the parent held its own copy of the write end, read would not report end of file.
  close(fds[1]);
  std::string name;
  char buf[256];
  pollfd p{fds[0], POLLIN, 0};
  // The 5000 ms applies to one wait, not the whole exchange: it starts again after each chunk.
  while (poll(&p, 1, 5000) > 0) {
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    name.append(buf, size_t(n));
  }
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    // The blocking wait after the kill collects the child, which would otherwise stay a zombie.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return "";
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? name : "";
}

}  // namespace nv::app
