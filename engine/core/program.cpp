/*
 * Keeps one ProgramDef, default-built on first use, which setProgram replaces whole and program()
 * lends out.
 */
#include "engine/core/program.h"

#include <utility>

namespace nv {
namespace {
ProgramDef& current() {
  static ProgramDef def;
  return def;
}
}  // namespace

void setProgram(ProgramDef def) { current() = std::move(def); }
const ProgramDef& program() { return current(); }

}  // namespace nv
