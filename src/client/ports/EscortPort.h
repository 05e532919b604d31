#pragma once

#include <cstdint>

#include "client/ports/Port.h"

namespace ostrel {

// The local player's escort cart.
class EscortPort : public Port<EscortPort> {
 public:
  // The cart's object id; 0 while there is no escort.
  virtual int64_t GetEscortHandle() const { return 0; }
  // How far, in tiles, the cart follows the player.
  virtual double GetFollowMaxDst() const { return 0; }
  // Following is on and the player is not walking the escort route.
  virtual bool IsFollowing() const { return false; }
  // Has the main role walk on once the cart has come close enough.
  virtual void CheckEscortRange() {}
  // Within this many tiles of the cart the player walks on; the cart's destination.
  virtual double GetStartFollowDst() const { return 0; }
  struct Dest {
    int scene_id = 0;
    int x = 0;
    int y = 0;
  };
  virtual Dest GetEscortDest() const { return {}; }
  // The escort panel's button that leads the player back to a cart out of sight.
  virtual void SendFindCart() {}
  // The escort quest's id (EscortQuestId of the escort table); 0 while unknown.
  virtual int GetEscortQuestId() const { return 0; }
};

// The war pets.
class WarPetPort : public Port<WarPetPort> {
 public:
  virtual bool IsMars(int /*monster_id*/) const { return false; }
};

}  // namespace ostrel
