/*
 * Each client is a function-local static, built on its first call and shared by every later
 * caller.
 */
#include "game/core/service_clients.h"

namespace game {

nv::PurchaseService& purchaseService() {
  static nv::PurchaseService s;
  return s;
}

nv::GameServicesClient& gameServices() {
  static nv::GameServicesClient c;
  return c;
}

}  // namespace game
