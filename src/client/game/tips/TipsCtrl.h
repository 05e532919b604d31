#pragma once

// The owner of the detail popups (tips) and the one place where a button of an item's detail window becomes
// an operation on that item.
//
//   Opening    OpenItem (equipment or item window by the configuration's type), OpenBuffTip, CloseBuffTip,
//              OpenMedalTip
//   Buttons    UseItem: one request, or one window, per button code and origin
//   VIP        HasVipPower, which may show the VIP requirement prompt

#include <memory>
#include <optional>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/ItemTipFrom.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/tips/AttrdanTip.h"
#include "client/game/tips/BuffTipView.h"
#include "client/game/tips/MedalTipView.h"
#include "client/game/tips/TipHandle.h"
#include "client/game/tips/VipLimitView.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

class Alert;
class DescTip;
class EquipTip;
class ItemTipsView;
class SkillTipView;
struct ItemConfig;
struct ItemConfigRecord;

class TipsCtrl : public BaseController, public Singleton<TipsCtrl> {
 public:
  TipsCtrl();
  ~TipsCtrl() override;

  // Opens the detail of one item. While its configuration is unknown, asking fetches it and the detail opens
  // when it arrives, unless another item has been asked for meanwhile: the tap that asked is not lost.
  void OpenItem(const ItemRecord& record, ItemTipFrom from = ItemTipFrom::FROM_NORMAL,
                const ItemTipParam& param = {});
  // The same for a cell's item: the record behind it, or a bare one.
  void OpenItem(const CellItem& item, ItemTipFrom from, const AnyValue& param);

  // Carries out one button of a detail window. Nothing while the item's configuration is unknown, nor for
  // an origin that the code has no row for.
  void UseItem(TipHandle code, const ItemRecord& record, const ItemTipParam& param, ItemTipFrom from);

  void OpenBuffTip(const std::vector<BuffTipRecord>& buffs);
  void CloseBuffTip();
  void OpenMedalTip(const std::optional<MedalRecord>& medal);
  // Lists a feature's attribute pills with what they give, in the description tip.
  void OpenAttrdan(SHUXINGDAN_TYPE type, const std::vector<AttrdanEntry>& list);

  // Whether the role's VIP grade reaches the level. Below it, and asked to, opens the VIP requirement
  // prompt with the request.
  static bool HasVipPower(int vip_level, bool show_prompt = false, const VipLimitRequest& request = {});

  EquipTip& GetEquipTip() { return *equip_tip_; }
  ItemTipsView& GetItemTip() { return *item_tip_; }
  BuffTipView& GetBuffTip() { return *buff_tip_; }
  MedalTipView& GetMedalTip() { return *medal_tip_; }
  VipLimitView& GetVipLimitView() { return *vip_limit_; }

 private:
  // A detail asked for before its item's configuration was known.
  struct PendingOpen {
    ItemRecord record;
    ItemTipFrom from;
    ItemTipParam param;
  };
  void WaitForConfig(PendingOpen pending);
  void OnConfigsArrived(const std::vector<ItemConfigRecord>& arrived);
  void ShowDetail(const ItemRecord& record, ItemTipFrom from, const ItemTipParam& param);

  void Use(const ItemConfig& config, const ItemRecord& record);
  void Show(const ItemConfig& config, const ItemRecord& record, const ItemTipParam& param);
  void PutIntoStorage(const ItemRecord& record);
  // Asks before a discard or destroy, unless the player has asked not to be asked again.
  void Confirm(std::string_view key, const ItemConfig& config, const ItemRecord& record,
               std::function<void()> action);

  std::unique_ptr<EquipTip> equip_tip_;
  std::unique_ptr<ItemTipsView> item_tip_;
  std::unique_ptr<BuffTipView> buff_tip_;
  std::unique_ptr<DescTip> desc_tip_;
  std::unique_ptr<SkillTipView> skill_tip_;
  std::unique_ptr<VipLimitView> vip_limit_;
  std::unique_ptr<MedalTipView> medal_tip_;
  std::unique_ptr<Alert> alert_;  // Made by the first discard or destroy.
  std::optional<PendingOpen> pending_open_;  // One at most: the latest ask wins.
  Subscription config_arrival_;

  // Serves the VIP check to the features below the tips while this controller is the instance.
  struct VipPowerPort : TipsPort {
    bool HasVipPower(int vip, bool show_prompt, const VipLimitRequest& request) override {
      return TipsCtrl::HasVipPower(vip, show_prompt, request);
    }
  } vip_power_port_;
  std::optional<TipsPort::Binding> vip_power_binding_;
};

}  // namespace ostrel
