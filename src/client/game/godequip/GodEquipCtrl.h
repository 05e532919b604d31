#pragma once

// The controller of the god equipment: mirrors the strengthen and advance levels the server sends, asks for
// them and advances (or activates) a slot, and counts the god-equipment window's red dot.
//
//   Handlers   7/21 the strengthen levels, 7/22 the advance levels
//   Senders    7/21 strengthen (unused), 7/22 ask for the levels or advance a slot

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/godequip/GodEquipData.h"
#include "client/ports/ItemOperationPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct BagChange;
class GodEquipView;

// It answers the item tips whether an item type is a god slot's, and hands their other operations on.
class GodEquipCtrl : public BaseController, public Singleton<GodEquipCtrl>, public ItemOperationChain {
 public:
  static constexpr std::string_view FLUSH_GOD_EQUIP_DATA = "god_equip_data";

  explicit GodEquipCtrl(GodEquipConfig config = GodEquipConfig::Load());
  ~GodEquipCtrl() override;

  GodEquipData& Data() { return *data_; }
  GodEquipView& View() { return *view_; }
  const std::set<int>& ConsumesList() const { return consumes_list_; }

  static void CSGodEquipAdvancedReq(GOD_EQUIP_POS_STRENG_OPTYPE type, int index = 0);
  static void CSGodEquipStrengthenReq(GOD_EQUIP_POS_STRENG_OPTYPE type, int index = 0);

  void OnGodEquipstrengthenInfo(const SCGodEquipstrengthenInfo& msg);
  void OnGodEquipsAdvancedInfo(const SCGodEquipsAdvancedInfo& msg);
  int ChangeRemindNum(std::string_view remind_name) const;

  // ItemOperationPort.
  bool IsGodEquipType(int item_type) const override;

 private:
  void ItemCallBack(const BagChange& change);
  void FlushView();

  std::unique_ptr<GodEquipData> data_;
  std::unique_ptr<GodEquipView> view_;
  std::set<int> consumes_list_;
  std::vector<Subscription> subscriptions_;
  ItemOperationPort::Binding operation_binding_{*this};
};

}  // namespace ostrel
