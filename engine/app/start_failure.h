// A start that fails before the game's window opens. The message goes to the terminal, and,
// for a player who started the game from a desktop menu and has no terminal to read, also into
// a message box wherever one can be shown: not headless, on a display SDL can reach. Setting
// NV_NO_MESSAGE_BOX keeps it on the terminal only (unattended runs, tests).
#pragma once
#include <string>

namespace nv::app {

// True when a message box would be shown for a windowed run in this environment.
bool canShowMessageBox();

// Prints "<program>: message" and, for a windowed run where a display exists, shows it in a
// message box titled with the program's title, waiting until the player closes it or a quit
// signal (SIGINT, SIGTERM, SIGHUP) comes, which closes the box.
void reportStartFailure(const std::string& message, bool headless);

}  // namespace nv::app
