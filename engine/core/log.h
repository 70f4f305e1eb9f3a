// Engine core: the one log line format and the contract-break hook.
// Depends on nothing. Every facility logs through nv::log with its own tag, so a line says where
// it came from.
#pragma once
#include <cstdio>
#include <functional>
#include <string>

namespace nv {

// Prints "[tag] message" to stderr. Used for diagnostics only; never for control flow.
void log(const char* tag, const std::string& message);

// Called when code breaks a contract (a bug, not bad data). The default logs and aborts;
// tests may install their own.
using AssertHook = std::function<void(const char* expr, const char* file, int line)>;
void setAssertHook(AssertHook hook);
void assertFailed(const char* expr, const char* file, int line);

// Runs a listener; an exception escaping it is logged and handed to the error hook (the app
// shows it in an alert) and the game goes on.
void safeCall(const char* what, const std::function<void()>& fn);
void setErrorHook(std::function<void(const std::string& message)> hook);
// How many errors safeCall has caught since the program started, whatever hook was installed
// (so a test run can tell that game code failed even where the game only logged it).
unsigned long errorsRaised();

}  // namespace nv

#define NV_ASSERT(e) ((e) ? (void)0 : ::nv::assertFailed(#e, __FILE__, __LINE__))
