// The alert that follows the last mission: the play scene shows it on every completion of that
// mission, and mission select on its right arrow once that mission is complete. One wording for
// both.
#pragma once

namespace game {

inline constexpr const char* kLevelsCompletedTitle = "LEVELS COMPLETED";
inline constexpr const char* kLevelsCompletedText =
    "Congratulations for completing all levels!\nIn the meantime rate my app and write a nice "
    "review if you haven't already done this before :)";

}  // namespace game
