// Engine core: quieting a known false warning of one compiler where it is raised, never for a
// whole build. Depends on nothing.
#pragma once

// g++ 12 at -O3 reports an overlap in libstdc++'s short-string copy that cannot happen (its bug
// 105651, "-Wrestrict" on std::string assign and concatenation). Put the two around the code
// that raises it.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define NV_QUIET_STRING_RESTRICT_BEGIN \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define NV_QUIET_STRING_RESTRICT_END _Pragma("GCC diagnostic pop")
#else
#define NV_QUIET_STRING_RESTRICT_BEGIN
#define NV_QUIET_STRING_RESTRICT_END
#endif
