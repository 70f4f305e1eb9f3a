// Every scene of the game registers its name here, in one place.
#pragma once

namespace game {
void registerScenes();
}
