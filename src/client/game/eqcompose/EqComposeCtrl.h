#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "client/game/common/BaseController.h"
#include "client/game/eqcompose/EqComposeData.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class XuiBaseView;

// The controller of the item synthesis window: owns its data and its window, sends the compose request that
// the hallow window shares (8/19) and keeps the server's last result.
class EqComposeCtrl : public BaseController, public Singleton<EqComposeCtrl> {
 public:
  using WindowFactory = std::function<std::unique_ptr<XuiBaseView>()>;
  // The red dot of page 1, which the remind-name table does not hold.
  static constexpr std::string_view EQUIP_COMPOSE_REMIND = "EquipCompose";

  explicit EqComposeCtrl(EquipSynthesisConfig config = EquipSynthesisConfig::Load(),
                         const WindowFactory& make_window = {});
  ~EqComposeCtrl() override;

  EqComposeData& Data() { return *data_; }
  XuiBaseView* GetView() const { return view_.get(); }

  // `compose_type` is the recipe group, `compose_index` the row's type, `item_index` the recipe's position in
  // the profession's list (from 1), `stone_type` the profession (on the wire for group 2 only).
  static void SendComposeEquipGem(int compose_type, int compose_index, int item_index, int stone_type, int item_id,
                                  int is_onekey_compose);
  // The page red-dot count of a remind name; 0 for any other.
  int GetRemindEqComposeSign(std::string_view remind_name) const;

 private:
  void OnComposeEquipResult(const SCComposeEquipResult& result);

  std::unique_ptr<EqComposeData> data_;
  std::unique_ptr<XuiBaseView> view_;  // Last, so that it goes first.
};

}  // namespace ostrel
