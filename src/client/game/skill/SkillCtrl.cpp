/*
 * Connects the server's skill messages with SkillData, which it owns. Once the main role's
 * information has arrived it asks for the skill list and builds the list of the role's profession;
 * from then on each message becomes one call on the data. Casts go the other way:
 * SendPerformSkillReq sends the request and starts the cooldowns locally.
 */
#include "client/game/skill/SkillCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/protocol/SkillMessages.h"

namespace ostrel {
namespace {

SkillRecord Record(const SkillEntry& entry, double now) {
  // The record keeps the cooldown as an end time on the client's clock, so later checks need only
  // compare it with the current time.
  return SkillRecord{.skill_id = entry.skill_id,
                     .skill_level = entry.skill_level,
                     .book_stuff_id = entry.book_stuff_id,
                     .skill_cd = CommonReader::ReadMsCD(entry.skill_cd, now),
                     .skill_exp = entry.skill_exp,
                     .book_limit_time = entry.book_limit_time,
                     .is_disable = entry.is_disable};
}

}  // namespace

SkillCtrl::SkillCtrl()
    : Singleton(this, "SkillCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      skill_data_(std::make_unique<SkillData>()) {
  RegisterProtocol<SCSkillListInfoAck>(&SkillCtrl::OnSkillListInfoAck);
  RegisterProtocol<SCUpSkillResult>(&SkillCtrl::OnUpSkillResult);
  // An empty handler accepts the message without changing any skill data; SCTemporaryDelSkillCD is
  // treated the same way.
  RegisterProtocol<SCLearnSkillResult>([](const SCLearnSkillResult&) {});
  RegisterProtocol<SCSkillExpChange>(&SkillCtrl::OnSkillExpChange);
  RegisterProtocol<SCTemporaryDelSkillCD>([](const SCTemporaryDelSkillCD&) {});
  RegisterProtocol<SCSkillSwitch>(&SkillCtrl::OnSkillSwitch);
  RegisterProtocol<SCDelSkillBook>(&SkillCtrl::OnDelSkillBook);
  RegisterProtocol<SCForgetSkill>(&SkillCtrl::OnForgetSkill);
  RegisterProtocol<SCSetSkillCD>(&SkillCtrl::OnSetSkillCD);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { OnRecvMainRoleInfo(); });
}

SkillCtrl::~SkillCtrl() = default;

void SkillCtrl::SendSkillInfoReq() {
  CSSkillInfoReq{}.EncodeAndSend();
}

void SkillCtrl::SendPerformSkillReq(int skill_id, int64_t target_obj_id, int x, int y, int dir) {
  // The casts narrow the values to the widths of the message: 16 bits for skill and position, 8
  // for the direction. Larger or negative values would wrap.
  CSUseSkillReq{.skill_id = static_cast<uint16_t>(skill_id),
                .obj_id = target_obj_id,
                .pos_x = static_cast<uint16_t>(x),
                .pos_y = static_cast<uint16_t>(y),
                .dir = static_cast<uint8_t>(dir)}
      .EncodeAndSend();
  // The cooldowns start at once instead of waiting for an answer, so the skill cannot be picked
  // again in the meantime. A later SCSetSkillCD replaces the skill's own end time.
  if (SkillData::Instance != nullptr) SkillData::Instance->OnUseSkill(skill_id);
}

void SkillCtrl::OnRecvMainRoleInfo() {
  SendSkillInfoReq();
  // The profession is read from the role's attributes, so the list can be built only after this
  // event.
  skill_data_->InitAllSkillList();
}

void SkillCtrl::OnSkillListInfoAck(const SCSkillListInfoAck& message) {
  std::vector<SkillRecord> list;
  list.reserve(message.skill_list.size());
  for (const SkillEntry& entry : message.skill_list) list.push_back(Record(entry, Status.NowTime));
  // The data is replaced before the views are flushed and the event is fired, so whoever reacts to
  // them reads the new list.
  skill_data_->SetSkillList(list);
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::Role, {TabIndex::role_skill_select, TabIndex::role_skill},
                                     FLUSH_ALL);
  Fire(OtherEventType::INIT_SKILL_LIST);
}

void SkillCtrl::OnUpSkillResult(const SCUpSkillResult& message) {
  skill_data_->UpSkillResult(message.skill_id, message.skill_level);
}

void SkillCtrl::OnSkillExpChange(const SCSkillExpChange& message) {
  skill_data_->SetSkillExp(message.skill_id, static_cast<int32_t>(message.skill_exp));
}

void SkillCtrl::OnSkillSwitch(const SCSkillSwitch& message) {
  // Any nonzero switch_off is stored as 1, which IntakeOne later reads as disabled.
  skill_data_->SetSkillIsDisable(message.skill_id, message.switch_off != 0 ? 1 : 0);
}

void SkillCtrl::OnDelSkillBook(const SCDelSkillBook& message) {
  // Stuff id 0 marks the skill as having no book.
  skill_data_->SetSkillBookStuffId(message.skill_id, 0);
}

void SkillCtrl::OnForgetSkill(const SCForgetSkill& message) {
  skill_data_->RemoveSkill(message.skill_id);
}

void SkillCtrl::OnSetSkillCD(const SCSetSkillCD& message) {
  skill_data_->SetSkillCD(message.skill_id, CommonReader::ReadMsCD(message.skill_cd, Status.NowTime));
}

}  // namespace ostrel
