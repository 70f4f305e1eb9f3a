// `sparks`: sparks and smoke where the ship or the droid is hit (emitter "ssparks").
#pragma once

namespace game::sparks {
// Makes the emitter and its particle types (once; again only after the particle clean-up).
void create();
// Starts the sparks at (x, y).
void Launch(double x, double y);
}  // namespace game::sparks
