#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/mars/MarsData.h"
#include "client/game/mars/MarsView.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct RoleAttrChange;

// The controller of the war pets: keeps the roster the server reports, sends the one request that moves a pet
// on (activate a locked pet, send a resting one to fight, rest a fighting one) and counts the activation red dot.
class MarsCtrl : public BaseController, public Singleton<MarsCtrl> {
 public:
  explicit MarsCtrl(PetConfig config = LoadPetConfig());
  ~MarsCtrl() override;

  MarsData& Data() { return *data_; }
  MarsView& View() { return *view_; }

  static void GetMarsList();
  // The pet of that id (from 1, its row of the pet table); the server knows what its next state is.
  static void SetMarsState(int pet_id);
  int GetHasActiveMars(std::string_view remind_name) const;

 private:
  void OnMarsList(const SCMarsList& message);
  void OnMarsUpdate(const SCMarsUpdate& message);
  void RoleDataChangeCallback(const RoleAttrChange& change);
  static void DoRemind();

  std::unique_ptr<MarsData> data_;
  std::unique_ptr<MarsView> view_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
