/*
 * Turns a request to look at an item into the right popup, and a button of that popup into a
 * server request, a window or a call through a port. Both OpenItem overloads end in ShowDetail,
 * either at once or, while the item's configuration is unknown, after WaitForConfig has parked the
 * request in pending_open_ and OnConfigsArrived has picked it up. UseItem chooses by button code
 * and by the origin the window was opened from, and leaves the longer cases to Use, Show,
 * PutIntoStorage and Confirm. The windows are made once in the constructor and filled again for
 * later requests.
 */
#include "client/game/tips/TipsCtrl.h"

#include <algorithm>

#include "client/config/ConfigRoot.h"
#include "client/config/Language.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagData.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/other/OtherCtrl.h"
#include "client/game/other/RenameView.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/ItemRequests.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/SkillTipView.h"
#include "client/gameui/Alert.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemOperationPort.h"
#include "client/ports/RolePort.h"

namespace ostrel {
namespace {

using enum TipHandle;
using enum ItemTipFrom;

// Item ids that Use treats apart from the plain use request.
constexpr int TELEPORT_STONE = 991;
constexpr int RENAME_CARD = 1785;
constexpr int UNUSABLE_CARD = 1786;  // Its use does nothing.

const ItemConfig* FindConfig(int item_id) {
  return ItemData::Instance != nullptr ? ItemData::Instance->GetItemConfig(item_id) : nullptr;
}

void OpenView(std::string_view view_name, std::optional<int> index = {}) {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(view_name, index);
}

}  // namespace

TipsCtrl::TipsCtrl() : Singleton(this, "TipsCtrl") {
  // A second controller makes no windows, so that it cannot take the first one's window names.
  if (!IsInstance()) return;
  // The binding is declared after the port in the class, so it is destroyed before the port it was
  // made from.
  vip_power_binding_.emplace(vip_power_port_);
  equip_tip_ = NewView<EquipTip>();
  item_tip_ = NewView<ItemTipsView>();
  buff_tip_ = NewView<BuffTipView>();
  desc_tip_ = NewView<DescTip>();
  skill_tip_ = NewView<SkillTipView>();
  vip_limit_ = NewView<VipLimitView>();
  medal_tip_ = NewView<MedalTipView>();
}

TipsCtrl::~TipsCtrl() = default;

void TipsCtrl::OpenItem(const ItemRecord& record, ItemTipFrom from, const ItemTipParam& param) {
  // A controller that is not the instance has no windows. They are made together, so testing one
  // stands for the rest.
  if (!equip_tip_) return;
  // Cleared even when this item can be shown at once; otherwise a configuration arriving later for
  // an earlier item would open over the newer detail.
  pending_open_.reset();
  // The lookup asks the server for a configuration it does not know.
  if (FindConfig(record.item_id) == nullptr) return WaitForConfig({record, from, param});
  ShowDetail(record, from, param);
}

void TipsCtrl::WaitForConfig(PendingOpen pending) {
  if (ItemData::Instance == nullptr) return;
  // Held by value, since the caller's record and param may be gone when the answer comes. A second
  // request overwrites the first: ask for item 5, then for item 9, and only 9 opens.
  pending_open_ = std::move(pending);
  // One subscription is enough for successive waits, because the callback reads pending_open_ when
  // it runs rather than capturing an item.
  if (!config_arrival_.IsActive()) {
    config_arrival_ = ItemData::Instance->NotifyItemConfigCallBack(
        [this](const std::vector<ItemConfigRecord>& arrived) { OnConfigsArrived(arrived); });
  }
}

void TipsCtrl::OnConfigsArrived(const std::vector<ItemConfigRecord>& arrived) {
  if (!pending_open_ || FindConfig(pending_open_->record.item_id) == nullptr) return;
  // A batch may carry only other items' configurations, and such a batch must leave the wait in
  // place.
  const bool is_pending = std::ranges::any_of(arrived, [&](const ItemConfigRecord& config) {
    return config.item_id == pending_open_->record.item_id;
  });
  if (!is_pending) return;
  // The slot is emptied before the detail is shown, so a repeated arrival for the same item does
  // not open it twice, and the local copy stays valid throughout the call.
  const PendingOpen pending = *std::exchange(pending_open_, std::nullopt);
  ShowDetail(pending.record, pending.from, pending.param);
}

void TipsCtrl::ShowDetail(const ItemRecord& record, ItemTipFrom from, const ItemTipParam& param) {
  // ItemData::Instance needs no test here: both callers arrive only after FindConfig has returned
  // a row, which it can do only with an instance.
  if (ItemData::Instance->GetIsEquip(record.item_id) || ItemData::GetIsHeroEquip(record.item_id)) {
    equip_tip_->SetData(record, from, param);
  } else {
    item_tip_->SetData(record, from, param);
  }
}

void TipsCtrl::OpenItem(const CellItem& item, ItemTipFrom from, const AnyValue& param) {
  ItemRecord record;
  // A full record brings the series that most requests in UseItem send. A bare one gets just id,
  // count and binding, and the rest keeps its defaults.
  if (const ItemRecord* source = item.source.As<ItemRecord>()) {
    record = *source;
  } else {
    record.item_id = static_cast<uint16_t>(item.item_id);
    record.num = item.num;
    record.is_bind = item.is_bind ? 1 : 0;
  }
  // A cell's badge level names the office whose name and attributes the detail shows.
  if (item.office_level > 0) record.office_level = item.office_level;
  const ItemTipParam* tip_param = param.As<ItemTipParam>();
  OpenItem(record, from, tip_param != nullptr ? *tip_param : ItemTipParam{});
}

// Dispatches on the code first and, where one button means different things in different places,
// on the origin. The switch has no default label, which lets a compiler warn when a TipHandle
// value gets no case.
void TipsCtrl::UseItem(TipHandle code, const ItemRecord& record, const ItemTipParam& param,
                       ItemTipFrom from) {
  const ItemConfig* config = FindConfig(record.item_id);
  if (config == nullptr) return;
  // The confirmation lambdas capture this copy by value, because they run when the player answers,
  // and record may no longer exist then.
  const Identity series = record.series;
  switch (code) {
    case HANDLE_EQUIP:
      // Hero equipment has its own request without a hand position, so it is sorted out before
      // EquipData is needed.
      if (ItemData::GetIsHeroEquip(record.item_id)) return ItemRequests::SendHeroPutOnEquipReq(series);
      if (EquipData::Instance == nullptr) return;
      return RoleCtrl::SendFitOutEquip(series,
                                       EquipData::Instance->GetEquipHandPos(config->type, config->useType));
    case HANDLE_USE:
      return Use(*config, record);
    case HANDLE_DISCARD:
      return Confirm("DescardItemAlert", *config, record, [series] { BagCtrl::SendDeleteItem(series); });
    case HANDLE_STRENGTHEN:
      return OpenView(ViewName::Equipment, TabIndex::equipment_qianghua);
    case HANDLE_INLAY:
      // With this origin the record is the gem, while param names the equipment and the hole that
      // receive it. From elsewhere the button only leads to the stone page.
      if (from != FROME_BAG_STONE) return OpenView(ViewName::Equipment, TabIndex::equipment_stone);
      return EquipmentCtrl::SendEquipInlayGemReq(static_cast<uint8_t>(param.inlay_hole_index),
                                                 static_cast<uint8_t>(param.equip_pos), param.equip_series,
                                                 series);
    case HANDLE_SPLIT:
      // Without a chosen amount, one piece is split off.
      BagCtrl::SendSplitItem(series, static_cast<int>(param.num.value_or(1)));
      if (from == FROM_CONSIGN_ON_SELL) ItemOperationPort::Get().SplitItemCallBack();
      return;
    case HANDLE_TAKEOFF:
      if (from == FROM_BAG_EQUIP) return RoleCtrl::SendTakeOffEquip(series);
      if (from == FROME_EQUIP_STONE) {
        return EquipmentCtrl::SendEquipUnloadGemReq(static_cast<uint8_t>(param.inlay_hole_index),
                                                    static_cast<uint8_t>(param.equip_pos),
                                                    param.equip_series);
      }
      if (from == FROM_HERO_EQUIP) return ItemRequests::SendHeroPutOffEquipReq(series);
      if (from == FROM_WASH_CHANGE_WEAR_OFF && EquipmentCtrl::Instance != nullptr) {
        EquipmentCtrl::Instance->SetWashChangeEquipWearOff(record, param.opType);
      }
      return;
    case HANDLE_INPUT:
      if (from == FROM_BAG_ON_GUILD_STORAGE) return ItemRequests::SendMoveToGuildStorageFromBag(series);
      if (from == FROM_BAG_ON_BAG_STORAGE) return PutIntoStorage(record);
      if (from == FROM_CONSIGN_ON_SELL) return ItemOperationPort::Get().InputSellItem(record);
      if (from == FROM_EXCHANGE_BAG) return ItemRequests::SendAddExchangeItemReq(series);
      if (from == FROM_WASH_CHANGE_PUTIN && EquipmentCtrl::Instance != nullptr) {
        EquipmentCtrl::Instance->SetWashChangeEquip(record);
      }
      return;
    case HANDLE_EXCHANGE:
      // Guild storage uses one request for two buttons: the last argument is 0 here and 2 under
      // HANDLE_DESTROY, where the player has to confirm first.
      if (from == FROM_STORAGE_ON_GUILD_STORAGE) ItemRequests::SendMoveToBagFromGuildStorage(series, 0);
      return;
    case HANDLE_DESTROY:
      if (from == FROM_STORAGE_ON_GUILD_STORAGE) {
        return Confirm("DestroyItemAlert", *config, record,
                       [series] { ItemRequests::SendMoveToBagFromGuildStorage(series, 2); });
      }
      if (from == FROM_BAG) {
        return Confirm("DestroyItemAlert", *config, record, [series] { BagCtrl::SendDeleteItem(series); });
      }
      return;
    case HANDLE_TAKEOUT:
      if (from == FROM_STORAGE_ON_BAG_STORAGE)
        return BagCtrl::SendMoveItemToBagFromStorage(record.storage_id, series);
      if (from == FROM_XUNBAO_BAG) ItemRequests::SendMovetoBagReq(series);
      return;
    case HANDLE_BUY:
      if (from == FROM_CONSIGN_ON_BUY) ItemRequests::SendBuyConsignItemReq(series, param.item_handle);
      return;
    case HANDLE_ZHURU:
      // Goes by item id, where the other item requests of this switch go by series.
      return ItemRequests::SendAddWingHunshiReq(record.item_id);
    case HANDLE_SHOW:
      return Show(*config, record, param);
    case HANDLE_PUT_GUILD_STORAGE:
      return ItemRequests::SendMoveToGuildStorageFromBag(series);
    case HANDLE_GOD_EQUIP_STRENGTHEN:
      return OpenView(ViewName::GodEquip);
    case HANDLE_CANCEL:
    case HANDLE_WEAR_FASHION:
    case HANDLE_TAKEOFF_FASHION:
      return;  // The windows close themselves, or act on these before calling.
  }
}

void TipsCtrl::Use(const ItemConfig& config, const ItemRecord& record) {
  // A batch item is used as a whole stack: with batchType set and num 20 the count is 20, with
  // batchType 0 it is 1.
  const int count = config.batchType != 0 ? static_cast<int>(record.num) : 1;
  // There is no return here, so the window opens and the use request at the end is still sent.
  if (record.item_id == TELEPORT_STONE) OpenView(ViewName::TeleportView);
  // The card's series is handed to the rename window, and the return keeps the plain use request
  // below from being sent for the card.
  if (record.item_id == RENAME_CARD) {
    OpenView(ViewName::RenameView, OtherCtrl::RoleRenameType);
    if (ViewManager::Instance != nullptr) {
      ViewManager::Instance->FlushView(ViewName::RenameView, OtherCtrl::RoleRenameType, RenameView::OPEN_KEY,
                                       {RenameView::ITEM_SERIES(record.series)});
    }
    return;
  }
  if (record.item_id == UNUSABLE_CARD) return;
  const std::vector<int> closing = ServerConstants::Load().UseCloseBagItemId;
  if (std::ranges::find(closing, int{record.item_id}) != closing.end() && ViewManager::Instance != nullptr) {
    ViewManager::Instance->Close(ViewName::Bag);
  }
  BagCtrl::SendUseItem(record.series, 0, count);
}

void TipsCtrl::Show(const ItemConfig& config, const ItemRecord& record, const ItemTipParam& param) {
  // Only index 1 passes true; other values pass false.
  ItemOperationPort::Get().InsertItemLink(record, config.name, param.selcetec_index == 1);
}

void TipsCtrl::PutIntoStorage(const ItemRecord& record) {
  if (BagData::Instance == nullptr) return;
  const int page = BagData::Instance->GetOneEmptyStorage().first;
  if (page < 0) return;  // Every storage slot is taken.
  BagCtrl::SendMoveItemToStorageFromBag(page, record.series);
}

void TipsCtrl::Confirm(std::string_view key, const ItemConfig& config, const ItemRecord& record,
                       std::function<void()> action) {
  // The alert is made once and shared by discarding and destroying, so text and action must both
  // be set anew before Open. A leftover action would act on the previous item.
  if (!alert_) {
    alert_ = NewView<Alert>();
    alert_->SetShowCheckBox(true);
  }
  // The alert's text is rich text, so the name is escaped to keep its characters from being read
  // as markup.
  const std::string name =
      RichTextUtil::Escape(EquipTip::GetEquipName(config, record, ItemTipFrom::FROM_NORMAL));
  alert_->SetLableString(Language::Format("Guild", key, config.color, name));
  alert_->SetOkFunc([action = std::move(action)](bool, const AnyValue&) { action(); });
  alert_->SetCancelString(Language::Text("Common", "Cancel"));
  alert_->SetOkString(Language::Text("Common", "Confirm"));
  alert_->Open();
}

void TipsCtrl::OpenBuffTip(const std::vector<BuffTipRecord>& buffs) {
  if (!buff_tip_) return;
  buff_tip_->Open();
  buff_tip_->Flush(0, BuffTipView::ALL_KEY, {BuffTipView::BUFFS(buffs)});
}

void TipsCtrl::CloseBuffTip() {
  if (buff_tip_) buff_tip_->Close();
}

void TipsCtrl::OpenMedalTip(const std::optional<MedalRecord>& medal) {
  // Without a medal nothing opens, and a window already showing one is left as it is.
  if (medal && medal_tip_) medal_tip_->SetData(*medal);
}

void TipsCtrl::OpenAttrdan(SHUXINGDAN_TYPE type, const std::vector<AttrdanEntry>& list) {
  if (desc_tip_) desc_tip_->SetContent(BuildAttrdanContent(list), AttrdanTitle(type));
}

bool TipsCtrl::HasVipPower(int vip_level, bool show_prompt, const VipLimitRequest& request) {
  // Reaching the level exactly is enough: grade 3 passes level 3 and fails level 4. The result
  // stays false when the prompt opens, so the caller must not carry on with the service.
  if (RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE) >= vip_level) return true;
  if (show_prompt && ViewManager::Instance != nullptr) {
    ViewManager::Instance->Open(ViewName::VIPLimit);
    ViewManager::Instance->FlushView(ViewName::VIPLimit, 0, VipLimitView::PARAM_KEY,
                                     {VipLimitView::REQUEST(request)});
  }
  return false;
}

}  // namespace ostrel
