// A shell command run as a child process of the test: its exit code and everything it printed.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ChildRun {
  int rc = -1;         // the exit code; -1 when the child did not exit by itself (a signal)
  std::string output;  // standard output and standard error together
};

inline ChildRun runShell(const std::string& cmd) {
  ChildRun r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// s as one word of a shell command, whatever it holds.
inline std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
