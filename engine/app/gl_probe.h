// The OpenGL renderer's name (GL_RENDERER), asked in a child process: a driver, once loaded,
// stays in the process that loaded it (Mesa's llvmpipe keeps LLVM's code and its rasteriser
// threads, some 65 MB), so the game asks without loading it where it may not draw with it.
#pragma once
#include <string>

namespace nv::app {

// The name, or "" when it could not be told (no EGL, no OpenGL, a child that did not answer
// within a few seconds).
std::string probeGlRenderer();

}  // namespace nv::app
