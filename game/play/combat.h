// Combat of a mission: what happens when things touch. The player's projectiles against level
// objects, enemy shots against rocks, enemy fire, enemy bodies and diamond pickups against the
// ship and the droid; damage, the kill rule, destructions with their rewards and effects, the
// rare diamond drop, and the hit-point bars over the enemies.
#pragma once
#include "engine/display/display.h"
#include "engine/physics/physics.h"

namespace game::play {

// Damage values.
constexpr double kEnemyShotDamage = 10;  // an enemy shot against the ship, droid or a rock
constexpr double kRedLaserDamage = 100;  // a red laser against the ship or droid
constexpr double kRocketDamage = 80;     // a rocket touch, dealt 300 ms later
constexpr double kRocketDelay = 300;
// The ship and droid are hurt (and hurt by contact) only once spawnTime is above this.
constexpr double kSpawnShield = 3500;
// An object is near the screen while its x is left of screenRight + this: the big laser hurts
// it, a rocket may aim at it, a path follower sets off.
constexpr double kNearScreenMargin = 150;

// Rewards of one destruction, by the object's full hit points (fractions kept).
double enemyCredits(double cHP);  // 70 + 0.7 x cHP
double enemyScore(double cHP);    // 25 + 0.2 x cHP, added to the total score
double rockCredits(double cHP);   // 40 + 0.5 x cHP
// The number the floating score shows: 25 + the whole part of 0.2 x cHP.
double floatingScore(double cHP);
// Damage of a beam touch at a laser level: 100 + 40 x lasLvl.
double beamDamage(int lasLvl);

// Hit points of a level object (or the ship and droid), kept in its fields as cHP and HP; an
// object that was given none has 0.
double fullHP(const nv::Object* obj);
double currentHP(const nv::Object* obj);
void setFullHP(nv::Object* obj, double v);
void setCurrentHP(nv::Object* obj, double v);
bool hasFullHP(const nv::Object* obj);

// The kill rule, after every damage the player's side deals: at HP 0 or below an object that is
// still alive is destroyed once, with a floating score.
void killCheck(const nv::Ref<nv::Object>& obj);
void destroyRock(const nv::Ref<nv::Object>& rock);
void destroyEnemy(const nv::Ref<nv::Object>& enemy);
// A diamond pickup at a point, fading in, out and gone within 3000 ms.
void dropDiamond(double x, double y);
// The ship touches a pickup: while it is available, one diamond more, saved at once.
void pickUpDiamond(const nv::Ref<nv::Object>& gem);

// Collision listeners of the player's projectiles (self is the projectile).
void onPlayerShotHit(const nv::physics::CollisionEvent& e);
void onPlayerEnergyHit(const nv::physics::CollisionEvent& e);
void onDroidShotHit(const nv::physics::CollisionEvent& e);
void onPlayerRocketHit(const nv::physics::CollisionEvent& e);
void onBigLaserHit(const nv::physics::CollisionEvent& e);
// Collision listener of every enemy and boss shot (acts on rocks only).
void onEnemyShotHit(const nv::physics::CollisionEvent& e);
// Collision listeners of the ship and the droid.
void onShipCollision(const nv::physics::CollisionEvent& e);
void onDroidCollision(const nv::physics::CollisionEvent& e);

void destroyShip();
void destroyDroid();

// Gives an enemy (or the boss) its hit-point bar in shotGroup, centred above it.
void makeHpBar(const nv::Ref<nv::Object>& obj);
// Frame listener: the hit-point bars follow their objects and shrink with their HP.
void updateEnemies();

}  // namespace game::play
