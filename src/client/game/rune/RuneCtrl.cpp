/*
 * Connects the server's rune messages, the bag and the role's attributes to the rune store and its
 * window. A reply is written to data_ first and then the matching part of view_ is flushed, so the
 * window draws the new state. Requests only send a message and leave the store untouched until a
 * reply arrives. Bag and attribute changes come through subscriptions_, whose callbacks use both
 * data_ and view_.
 */
#include "client/game/rune/RuneCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/expjade/ExpJadeCtrl.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/manager/RemindManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {

RuneCtrl::RuneCtrl(RuneConfig config)
    : Singleton(this, "RuneCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(std::make_unique<RuneData>(std::move(config))),
      view_(NewView<RuneView>()) {
  RegisterProtocol(&RuneCtrl::OnGetRuneInfo);
  RegisterProtocol(&RuneCtrl::OnWearRuneInfo);
  RegisterProtocol(&RuneCtrl::OnSCUpGradeRuneVessel);
  RegisterProtocol(&RuneCtrl::OnSCShowrRuneEffect);
  // Registered without a handler, so this controller does nothing of its own when the message
  // arrives.
  RegisterProtocol<SCChangePithyResponse>();
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::RuneWear));
  }
  // The request is a static method, so this callback captures nothing.
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { GetRuneInfo(); });
  subscriptions_.push_back(
      EquipmentBag::Get().NotifyDataChangeCallBack([this](const BagChange& change) { ItemDataChangeCallback(change); }));
  subscriptions_.push_back(
      RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { RoleDataChangeCallback(change); }));
}

RuneCtrl::~RuneCtrl() {
  // The subscriptions go first because their callbacks reach into the view and the store released
  // below.
  subscriptions_.clear();
  view_.reset();
  data_.reset();
}

// Requests.

void RuneCtrl::GetRuneInfo() {
  CSRuneInfo{}.EncodeAndSend();
}

void RuneCtrl::WearOneRune(Identity series) {
  CSRuneWear{.seriesNum = series}.EncodeAndSend();
}

void RuneCtrl::UpgradeOneRune(int op_type, int vessel_index) {
  // Both values are narrowed to one byte, so they must lie within 0 to 255; 256 would be sent as
  // 0.
  CSRuneUpgrade{.opType = static_cast<uint8_t>(op_type), .index = static_cast<uint8_t>(vessel_index)}.EncodeAndSend();
}

void RuneCtrl::CutOutOneRune(const ItemRecord& record) {
  // The rune is named by its series alone; item id and count are not sent.
  CSRuneChangePithy{.seriesNum = record.series}.EncodeAndSend();
}

// Replies.

void RuneCtrl::OnGetRuneInfo(const SCGetRuneInfo& message) {
  // The store is filled before the window and the reminder, which both depend on it, are brought
  // up to date.
  data_->SetRuneInfo(message.runeInfo);
  view_->Flush(TabIndex::rune_wear);
  DoRemind();
}

void RuneCtrl::OnWearRuneInfo(const SCRuneWear& message) {
  data_->SetSCWearRune(message);
  view_->Flush(TabIndex::rune_wear);
}

void RuneCtrl::OnSCUpGradeRuneVessel(const SCUpGradeRuneVessel& message) {
  data_->SetUpgradeRune(message);
  view_->Flush(TabIndex::rune_wear);
}

void RuneCtrl::OnSCShowrRuneEffect(const SCShowrRuneEffect& message) {
  // Type 1 plays the activation effect and type 2 the upgrade effect; other types are ignored.
  if (message.runeType == 1) view_->Flush(0, RuneView::ACTIVE_EFFECT_KEY);
  if (message.runeType == 2) view_->Flush(0, RuneView::UPGRADE_EFFECT_KEY);
}

// The cutting list.

void RuneCtrl::PutOneRuneDataInCutUpList(const ItemRecord& record) {
  // The result is not looked at: when the cutting list is full, the two flushes just redraw
  // unchanged lists.
  data_->PutIntStorage(record);
  view_->Flush(0, RuneView::STORAGE_KEY);
  view_->Flush(0, RuneView::STORAGE_BAG_KEY);
}

void RuneCtrl::PutOneRuneDataOutOffList(const ItemRecord& record) {
  data_->PutOutStorage(record);
  view_->Flush(0, RuneView::STORAGE_KEY);
  view_->Flush(0, RuneView::STORAGE_BAG_KEY);
}

void RuneCtrl::SetExpJadeCellData(const ItemRecord& record) {
  // Passed on to the experience jade's controller, or dropped if there is none.
  if (ExpJadeCtrl::Instance != nullptr) ExpJadeCtrl::Instance->SetExpJadeCellData(record);
}

// Observers and the reminder.

void RuneCtrl::ItemDataChangeCallback(const BagChange& change) {
  // This tests whether the item has a vessel, not the vessel's number, so a rune of vessel 0
  // passes and items that are not runes stop here.
  if (!data_->GetRuneVessel(change.item_id)) return;
  view_->Flush(0, RuneView::BAG_KEY);
  DoRemind();
}

void RuneCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (change.slot == OBJ_ATTR::ACTOR_RUNE_ESSENCE) view_->Flush(0, RuneView::PITHY_KEY);
}

// Called by the reminder manager. Asking for the count also refreshes the vessels' flags in the
// store; another name gives 0.
int RuneCtrl::GetRemindNum(std::string_view remind_name) {
  return remind_name == RemindName::RuneWear ? data_->GetIsCanWear() : 0;
}

void RuneCtrl::DoRemind() {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::RuneWear);
}

}  // namespace ostrel
