/*
 * Connects the equipment window with the server. Server messages change the EquipmentData held in
 * data_ where they carry something to keep, then refresh the page concerned; requests go the other
 * way as encoded messages. Bag and worn-equipment changes come in through subscriptions and also
 * end in page refreshes. The red dots are pulled instead: the remind manager calls back for a
 * count, which data_ works out. Handlers update data_ before they call Flush, so that a page reads
 * the new state when it redraws.
 */
#include "client/game/equipment/EquipmentCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/equipment/EquipmentWindow.h"
#include "client/gameui/Alert.h"
#include "client/manager/RemindManager.h"
#include "client/ports/EquipPort.h"
#include "protocolcommon/protocol/BagCraftMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/WraithstoneMessages.h"

namespace ostrel {
namespace {

// Looks the window up on each call instead of using window_, which stays null when the controller
// was built without a window factory.
void Flush(int page, std::string_view key = EquipmentWindow::ALL) {
  EquipmentWindow::Get().Flush(page, key);
}

}  // namespace

// The order of the steps matters: the callbacks registered here capture `this` and dereference
// data_, so the data must exist before any of them can run.
EquipmentCtrl::EquipmentCtrl(EquipTables tables, const WindowFactory& make_window, const BagFactory& make_bag)
    : Singleton(this, "EquipmentCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!") {
  // Made ahead of the bag subscription below, which goes to whichever bag EquipmentBag::Get()
  // yields at that moment.
  if (make_bag) bag_ = make_bag();
  data_ = std::make_unique<EquipmentData>(std::move(tables));
  if (!appraisal_affirm_alert_) appraisal_affirm_alert_ = NewView<Alert>();
  RegisterAllProtocols();
  // The worn position that the callback receives is dropped, because any change refreshes the same
  // pages.
  subscriptions_.push_back(
      EquipPort::Get().NotifyDataChangeCallBack([this](std::optional<int>) { OnStoneEquipChange(); }));
  subscriptions_.push_back(
      EquipmentBag::Get().NotifyDataChangeCallBack([this](const BagChange& change) { OnBagChange(change); }));
  RegisterReminds();
  // Comes last, so that a window which reads the data or the controller while being built finds
  // both ready.
  if (make_window) window_ = make_window();
}

// Defaulted here because Alert is only forward-declared in the header and unique_ptr needs the
// full type to delete it. Members go in reverse order: the window, then the subscriptions, then
// the alert, the data and the bag, so the callbacks are gone before the data_ they use.
EquipmentCtrl::~EquipmentCtrl() = default;

void EquipmentCtrl::RegisterAllProtocols() {
  RegisterProtocol<SCEquipstrengthenInfo>(&EquipmentCtrl::OnEquipstrengthenInfo);
  RegisterProtocol<SCEquipstrengthenResult>(&EquipmentCtrl::OnEquipstrengthenResult);
  // The handler has an empty body, so an inlay result by itself changes neither data nor page.
  RegisterProtocol<SCInlayResult>(&EquipmentCtrl::OnInlayResult);
  RegisterProtocol<SCComposeResult>(&EquipmentCtrl::OnComposeResult);
  RegisterProtocol<SCEquipAppraisalInfo>(&EquipmentCtrl::OnEquipAppraisalInfo);
  RegisterProtocol<SCEquipAppraisalShiftInfo>(&EquipmentCtrl::OnEquipAppraisalShiftInfo);
  RegisterProtocol<SCReincarnationEquipComposeInfo>(&EquipmentCtrl::OnReincarnationEquipComposeInfo);
}

// Only supplies the counting callbacks; the bag controller and the item store decide when the
// counts are taken, which is why the names come in two lists.
void EquipmentCtrl::RegisterReminds() {
  // The remind manager must exist before this controller is made; otherwise no red dot is
  // registered, and nothing here tries again later.
  if (RemindManager::Instance == nullptr) return;
  // All seven listed names are known to GetRemindNum. A name added to a list but not there would
  // quietly count 0.
  const auto count = [this](std::string_view name) { return GetRemindNum(name).value_or(0); };
  for (const std::string_view name : BAG_REMINDS) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(count, name));
  }
  for (const std::string_view name : STONE_REMINDS) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(count, name));
  }
}

// A new reminder needs a line here and an entry in BAG_REMINDS or STONE_REMINDS, whichever matches
// the change that should make it recount.
std::optional<int> EquipmentCtrl::GetRemindNum(std::string_view remind_name) {
  if (remind_name == RemindName::EQCOMPOSE) return data_->GetData(1);
  if (remind_name == RemindName::EQUPGRADE) return data_->GetData(2);
  if (remind_name == RemindName::EQUPGRADE2) return data_->GetData(3);
  if (remind_name == RemindName::EQUPGRADE4) return data_->GetComposeStoneRemind();
  if (remind_name == RemindName::ReincarnEquipView) return data_->GetReincarnComposeRemind();
  if (remind_name == RemindName::WraithstoneView) return data_->GetWraithStoneRemind();
  if (remind_name == RemindName::AppraisalEquipView) return data_->GetAppraisalEquipRemind();
  return std::nullopt;
}

// Handlers.

void EquipmentCtrl::OnEquipstrengthenInfo(const SCEquipstrengthenInfo& info) {
  // Replaces the whole list even while the window is closed, since the levels are read outside the
  // page too; only the refresh depends on the window being open.
  data_->SetStrengthList(info.strengthen_list);
  if (EquipmentWindow::Get().IsOpen()) Flush(TabIndex::equipment_qianghua);
}

// The page gets up to two refreshes: one keyed by the outcome, then a plain one in every case.
void EquipmentCtrl::OnEquipstrengthenResult(const SCEquipstrengthenResult& result) {
  if (result.result == SCEquipstrengthenResult::SUCCESS) {
    // A success without records skips the keyed refresh, and only the plain one below follows.
    if (!result.data_list.empty()) {
      // Each record that is stored fires its own STRENGTH_INFO_CHANGE event, so listeners hear of
      // the slots one by one before the page is refreshed.
      for (const StrengthenEntry& record : result.data_list) data_->StrengthenChange(record);
      Flush(TabIndex::equipment_qianghua, STRENGTHEN_CHANGE);
    }
  } else {
    Flush(TabIndex::equipment_qianghua, STRENGTHEN_FAIL);
  }
  Flush(TabIndex::equipment_qianghua);
}

void EquipmentCtrl::OnComposeResult(const SCComposeResult&) {
  Flush(TabIndex::equipment_compose);
}

void EquipmentCtrl::OnEquipAppraisalInfo(const SCEquipAppraisalInfo& info) {
  data_->SetTempAppraisalOperatorType(info.operatorType);
  data_->SetTempAppraisalEquipSeries(info.series);
  // Only operator type 1 brings results to keep. Any other type empties the kept ones, even if the
  // message carries values.
  data_->SetTempAppraisalAttrVal(info.operatorType == 1 ? info.attr_value : std::vector<int32_t>{});
  Flush(TabIndex::equipment_washstone);
}

void EquipmentCtrl::OnEquipAppraisalShiftInfo(const SCEquipAppraisalShiftInfo&) {
  // Once a transfer is answered the picks are dropped, so the page starts again with empty cells.
  data_->InitWashChangeEquip();
  Flush(TabIndex::equipment_wash_change);
}

// Reincarnation composing shares the compose page, so it ends in the same refresh as
// OnComposeResult.
void EquipmentCtrl::OnReincarnationEquipComposeInfo(const SCReincarnationEquipComposeInfo&) {
  Flush(TabIndex::equipment_compose);
}

// Requests.

void EquipmentCtrl::SendEquipStrengthen(uint8_t type, uint8_t slot, uint8_t is_use_gold) {
  CSEquipStrengthen{
      .type = static_cast<EQUIP_POS_STRENG_OPTYPE>(type), .slot = slot, .is_use_gold = is_use_gold}
      .EncodeAndSend();
}

void EquipmentCtrl::SendEquipStrengthenInfoReq() {
  CSEquipStrengthenInfoReq{}.EncodeAndSend();
}

void EquipmentCtrl::SendEquipInlayGemReq(uint8_t hole, uint8_t position, Identity equip_series,
                                         Identity gem_series) {
  CSEquipInlayGemReq{
      .inlay_hole_index = hole, .equip_pos = position, .equip_series = equip_series, .gem_series = gem_series}
      .EncodeAndSend();
}

void EquipmentCtrl::SendEquipUnloadGemReq(uint8_t hole, uint8_t position, Identity equip_series) {
  CSEquipUnloadGemReq{.inlay_hole_index = hole, .equip_pos = position, .equip_series = equip_series}
      .EncodeAndSend();
}

void EquipmentCtrl::sendCompose(uint8_t type, uint8_t suit, uint8_t position) {
  CSEQCompose{.composeType = type, .composeSuit = suit, .composeIndex = position}.EncodeAndSend();
}

void EquipmentCtrl::sendMaterialCount(uint8_t suit, uint8_t position, int32_t count) {
  CSMaterialyCompose{.suitIndex = suit, .index = position, .count = count}.EncodeAndSend();
}

void EquipmentCtrl::sendWraithstoneCompose(uint8_t suit, uint8_t position, int32_t count) {
  CSSetWraithstonCompound{.suit = suit, .index = position, .count = count}.EncodeAndSend();
}

void EquipmentCtrl::sendEquipAppraisal(uint8_t item_index, uint8_t appr_index, uint8_t is_use_gold,
                                       Identity equip_series) {
  CSEquipAppraisal{.item_index = item_index,
                   .appr_index = appr_index,
                   .is_use_gold = is_use_gold,
                   .equip_series = equip_series}
      .EncodeAndSend();
}

// Unlike the other requests this one is not static, because a discard also has to empty the
// results kept in data_.
void EquipmentCtrl::sendEquipAppraisalAttrReplace(Identity equip_series, uint8_t opType) {
  CSEquipAppraisalAttrReplace{.equip_series = equip_series, .opType = opType}.EncodeAndSend();
  // A discard needs no answer; kept results stay until the server's next report clears them.
  if (opType == 1) data_->SetTempAppraisalAttrVal({});
}

void EquipmentCtrl::sendEquipAppraisalAttrShift(Identity target_series, Identity original_series,
                                                uint8_t is_use_gold) {
  CSEquipAppraisalAttrShift{
      .target_series = target_series, .original_series = original_series, .is_use_gold = is_use_gold}
      .EncodeAndSend();
}

void EquipmentCtrl::sendReincarnEquipCompose(Identity equip_series, uint8_t suit_index, uint8_t pos_index) {
  CSReincarnEquipCompose{.equip_series = equip_series, .suit_index = suit_index, .pos_index = pos_index}
      .EncodeAndSend();
}

void EquipmentCtrl::sendReincarnEquipAdvanced(uint8_t suit_index, uint8_t pos_index) {
  CSReincarnEquipAdvanced{.suit_index = suit_index, .pos_index = pos_index}.EncodeAndSend();
}

// Picks and refreshes.

void EquipmentCtrl::SetWashChangeEquip(const ItemRecord& record) {
  data_->SetWashChangeEquip(record);
  Flush(TabIndex::equipment_wash_change);
}

// The record is ignored: the kind alone decides what is cleared. An empty `opType` equals neither
// kind, so it only refreshes the page.
void EquipmentCtrl::SetWashChangeEquipWearOff(const ItemRecord&, std::optional<int> opType) {
  if (opType == WEAR_OFF_SOURCE) data_->InitWashChangeEquip();
  if (opType == WEAR_OFF_TARGET) data_->ClearNeedWashChangeEquip();
  Flush(TabIndex::equipment_wash_change);
}

// The wash page is refreshed as a whole here, whereas a bag change sends it the narrower
// WASH_BAG_CHANGE key.
void EquipmentCtrl::OnStoneEquipChange() {
  Flush(TabIndex::equipment_compose);
  Flush(TabIndex::equipment_appraisal, EQUIPMENT_CHANGE);
  Flush(TabIndex::equipment_washstone);
}

void EquipmentCtrl::OnBagChange(const BagChange& change) {
  Flush(TabIndex::equipment_compose);
  // A null series is passed on as nullopt, which marks the grid index as having no item. This
  // precedes the wash page's refresh so that the page sees the updated series.
  data_->SetWashItemSeries(change.index, change.series ? std::optional(change.series) : std::nullopt);
  Flush(TabIndex::equipment_washstone, WASH_BAG_CHANGE);
}

void EquipmentCtrl::OnFlushStone() {
  Flush(TabIndex::equipment_wraithstone);
}

void EquipmentCtrl::FluseEquipView() {
  Flush(TabIndex::equipment_wraithstone, UPDATE_EQUIP_VIEW);
}

// Opens nothing itself; the key is handed to the wraith-stone page, which is left to act on it.
void EquipmentCtrl::OpenWraithstoneShop() {
  Flush(TabIndex::equipment_wraithstone, OPEN_WRAITHSTONE_SHOP);
}

}  // namespace ostrel
