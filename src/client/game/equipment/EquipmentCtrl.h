#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/common/RemindName.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/equipment/EquipmentWindow.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;
struct BagChange;
struct SCComposeResult;
struct SCEquipAppraisalInfo;
struct SCEquipAppraisalShiftInfo;
struct SCEquipstrengthenInfo;
struct SCEquipstrengthenResult;
struct SCInlayResult;
struct SCReincarnationEquipComposeInfo;

// The controller of the equipment window: handles the server's strengthen, compose, wash, transfer and
// reincarnation messages, sends every request of the window's pages, keeps the picks that item tips make,
// counts seven red dots and refreshes the pages when the bag or the worn equipment changes.
class EquipmentCtrl : public BaseController, public Singleton<EquipmentCtrl> {
 public:
  // The reminders that the bag controller evaluates after its bag messages.
  static constexpr std::array BAG_REMINDS{RemindName::EQCOMPOSE, RemindName::EQUPGRADE,
                                          RemindName::EQUPGRADE2, RemindName::ReincarnEquipView,
                                          RemindName::AppraisalEquipView};
  // Those that the item store evaluates whenever its bag stone counts change.
  static constexpr std::array STONE_REMINDS{RemindName::EQUPGRADE4, RemindName::WraithstoneView};

  // Refresh keys.
  static constexpr std::string_view STRENGTHEN_CHANGE = "strengthen_change";
  static constexpr std::string_view STRENGTHEN_FAIL = "strengthen_fail";
  static constexpr std::string_view EQUIPMENT_CHANGE = "equipment_change";
  static constexpr std::string_view WASH_BAG_CHANGE = "wash_bag_change";
  static constexpr std::string_view UPDATE_EQUIP_VIEW = "UpdateEquipView";
  static constexpr std::string_view OPEN_WRAITHSTONE_SHOP = "OpenWraithstoneShop";

  // Take-off kinds of the wash-transfer cells.
  static constexpr int WEAR_OFF_SOURCE = 1;  // Clears every pick.
  static constexpr int WEAR_OFF_TARGET = 2;  // Clears the target and the preview.

  using WindowFactory = std::function<std::unique_ptr<EquipmentWindow>()>;
  using BagFactory = std::function<std::unique_ptr<EquipmentBag>()>;

  // The controller makes the bag it reads first and its window last, once; without a factory it has none of
  // its own and uses whatever serves then.
  explicit EquipmentCtrl(EquipTables tables = {}, const WindowFactory& make_window = {},
                         const BagFactory& make_bag = {});
  ~EquipmentCtrl() override;

  EquipmentData& Data() { return *data_; }
  Alert* GetAppraisalEquipAffirmAlert() const { return appraisal_affirm_alert_.get(); }

  // The count of one of the seven reminders; nothing for any other name.
  std::optional<int> GetRemindNum(std::string_view remind_name);

  // Requests.
  static void SendEquipStrengthen(uint8_t type, uint8_t slot, uint8_t is_use_gold);
  static void SendEquipStrengthenInfoReq();
  static void SendEquipInlayGemReq(uint8_t hole, uint8_t position, Identity equip_series,
                                   Identity gem_series);
  static void SendEquipUnloadGemReq(uint8_t hole, uint8_t position, Identity equip_series);
  static void sendCompose(uint8_t type, uint8_t suit, uint8_t position);
  static void sendMaterialCount(uint8_t suit, uint8_t position, int32_t count);
  static void sendWraithstoneCompose(uint8_t suit, uint8_t position, int32_t count = 1);
  static void sendEquipAppraisal(uint8_t item_index, uint8_t appr_index, uint8_t is_use_gold,
                                 Identity equip_series);
  // `opType` 2 keeps the pending results, 1 discards them (and clears them at once).
  void sendEquipAppraisalAttrReplace(Identity equip_series, uint8_t opType);
  static void sendEquipAppraisalAttrShift(Identity target_series, Identity original_series,
                                          uint8_t is_use_gold);
  static void sendReincarnEquipCompose(Identity equip_series, uint8_t suit_index, uint8_t pos_index);
  static void sendReincarnEquipAdvanced(uint8_t suit_index, uint8_t pos_index);

  // What item tips and the wraith-stone feature call.
  void SetWashChangeEquip(const ItemRecord& record);
  void SetWashChangeEquipWearOff(const ItemRecord& record, std::optional<int> opType);
  void OnStoneEquipChange();
  void OnBagChange(const BagChange& change);
  void OnFlushStone();
  void FluseEquipView();
  void OpenWraithstoneShop();

 private:
  void RegisterAllProtocols();
  void RegisterReminds();
  void OnEquipstrengthenInfo(const SCEquipstrengthenInfo& info);
  void OnEquipstrengthenResult(const SCEquipstrengthenResult& result);
  void OnInlayResult(const SCInlayResult&) {}
  void OnComposeResult(const SCComposeResult&);
  void OnEquipAppraisalInfo(const SCEquipAppraisalInfo& info);
  void OnEquipAppraisalShiftInfo(const SCEquipAppraisalShiftInfo&);
  void OnReincarnationEquipComposeInfo(const SCReincarnationEquipComposeInfo&);

  std::unique_ptr<EquipmentBag> bag_;
  std::unique_ptr<EquipmentData> data_;
  std::unique_ptr<Alert> appraisal_affirm_alert_;
  std::vector<Subscription> subscriptions_;
  std::unique_ptr<EquipmentWindow> window_;  // Last, so that it goes first.
};

}  // namespace ostrel
