/*
 * Receives the server's boss and soul messages, stores what they carry through data_ and then
 * flushes the views, so a redraw finds the new state already in place. Requests go out as
 * fire-and-forget messages, and their answers arrive later through the handlers registered in the
 * constructor. Scene loading and role attribute changes come in as events and subscriptions. The
 * red dot is not pushed as a number: DoRemind asks RemindManager for a new check, and GetRemindNum
 * is the check registered there.
 */
#include "client/game/boss/BossCtrl.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/boss/BossSoulPage.h"
#include "client/game/common/RemindName.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/manager/RemindManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Log.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

// Clamps before the cast so that an out-of-range kind cannot wrap into another one: 256 is sent as
// 255, where a bare cast would send 0, and -1 is sent as 0.
uint8_t TypeByte(int boss_type) {
  return static_cast<uint8_t>(std::clamp(boss_type, 0, 255));
}
// The same rule for a 16-bit id: 70000 is sent as 65535 instead of wrapping to 4464.
uint16_t IdWord(int boss_id) {
  return static_cast<uint16_t>(std::clamp(boss_id, 0, 65535));
}

}  // namespace

BossCtrl::BossCtrl(BossTables tables)
    : Singleton(this, "BossCtrl"),
      data_(std::make_unique<BossData>(std::move(tables))),
      view_(NewView<BossView>()),
      refresh_view_(NewView<BossRefreshBoss>()) {
  RegisterProtocol(&BossCtrl::OnBossInfo);
  RegisterProtocol(&BossCtrl::OnSCPsBossRemind);
  RegisterProtocol(&BossCtrl::OnSoulInfo);
  RegisterProtocol(&BossCtrl::OnActSoulResult);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { GetSoulInfoReq(); });
  // Without a RemindManager no check is registered. DoRemind makes the same test, so the
  // controller also runs without one.
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::BossPersonal));
  }
  subscriptions_.push_back(RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); }));
  Bind(SceneEventType::SCENE_LOADING_STATE_ENTER,
       [this](int scene_id, int, int) { OnSceneLoadingEnter(scene_id); });
}

BossCtrl::~BossCtrl() {
  // Subscriptions go first because their callbacks capture this and reach data_ through the red
  // dot check. data_ goes last, since soul_tips_ was built from a reference to it.
  subscriptions_.clear();
  soul_tips_.reset();
  refresh_view_.reset();
  view_.reset();
  data_.reset();
}

void BossCtrl::CSCBossInfoByBossType(int boss_type) {
  CSBossInfoReq{.boss_type = TypeByte(boss_type)}.EncodeAndSend();
}

void BossCtrl::CSFlyBossScene(int boss_type, int boss_id) {
  // The message needs the namespace in front, because inside the class its plain name finds this
  // method.
  ostrel::CSFlyBossScene{.boss_type = TypeByte(boss_type), .boss_id = IdWord(boss_id)}.EncodeAndSend();
}

void BossCtrl::CSChuanSongBossScene(int boss_type, int boss_id) {
  CSGetInBossSceneReq{.boss_type = TypeByte(boss_type), .boss_id = IdWord(boss_id)}.EncodeAndSend();
}

void BossCtrl::GetSoulInfoReq() {
  CSSoulInfoReq{}.EncodeAndSend();
}

// The current soul count is the key of the guard. Repeated clicks at one count send a single
// request; a successful activation needs no reset, as the changed count is a key not yet in the
// map.
void BossCtrl::ActSoulReq() {
  const int count = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SOUL1));
  if (ActSoulReqList.contains(count)) return;
  ActSoulReqList[count] = 1;
  CSActSoulReq{}.EncodeAndSend();
}

void BossCtrl::ExchangeSoulEnergy() {
  const auto& rows = data_->Tables().soul.DataConfig;
  // Takes the first row as the lowest, so the rows must stand in ascending level order. With no
  // rows the bound is 0 and the request is sent.
  const int lowest = rows.empty() ? 0 : rows.front().level;
  if (RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) < lowest) {
    SysMsgCtrl::FloatingTopRightText(Language::Format("Boss", "ExchangeError", lowest));
    return;
  }
  CSExchangeSoulEnergy{}.EncodeAndSend();
}

void BossCtrl::OpenSoulTips(int grade, int point) {
  if (!soul_tips_) soul_tips_ = NewView<BossSoulTips>(*data_);
  soul_tips_->OpenTips(grade, point);
}

void BossCtrl::OnClickSoulPoint(int grade, int point) {
  const BossSoulPage::PointClick click = BossSoulPage::OnClickPoint(*data_, grade, point);
  // The two tests overlap on purpose: Tip only opens the tip, Activate only sends, and an outcome
  // that is neither does both.
  if (click != BossSoulPage::PointClick::Tip) ActSoulReq();
  if (click != BossSoulPage::PointClick::Activate) OpenSoulTips(grade, point);
}

void BossCtrl::OnSoulInfo(const SCSoulInfo& message) {
  data_->SetSoulInfo(message.exchange_times);
  FlushViews("exchange");
}

void BossCtrl::OnActSoulResult(const SCActSoulResult& message) {
  if (message.result == 0) {
    FlushViews("act_soul_success");
  } else {
    ActSoulReqList.clear();  // The next click asks again.
  }
}

int BossCtrl::GetRemindNum(std::string_view remind_name) const {
  return remind_name == RemindName::BossPersonal ? data_->CheckFirstEnterPsBoss() : 0;
}

std::vector<BossRefresh> BossCtrl::GetSceneBossList() const {
  // Wall time measures how long each record has been counting down, while the frame time is only
  // stamped on the entries.
  return data_->GetSceneBossList(WallClock::Now(), NOW_TIME);
}

std::vector<int> BossCtrl::GetOneSceneBossList(int scene_id) const {
  return data_->GetOneSceneBossList(scene_id, WallClock::Now());
}

// Only the kinds the message carries are replaced: a kind told earlier keeps its records, whose countdowns
// and alive marks the panels have moved on since.
void BossCtrl::OnBossInfo(const SCBossInfoNew& message) {
  // One arrival time is shared by all records of the message; RemainingSeconds later counts down
  // from it.
  const int64_t now = WallClock::Now();
  for (const BossKind& kind : message.kinds) {
    const int type = kind.boss_type;
    if (type < 1 || type > BOSS_TYPE::MAX) {
      // Only this kind is dropped; the rest of the message is still handled.
      Log("[BossCtrl] a boss list of kind", type, "is not kept");
      continue;
    }
    BossList list{.boss_type = type};
    for (const BossRecord& boss : kind.bosses) {
      if (type == BOSS_TYPE::NEWHOME) {
        const BossPoint* point = data_->GetBossPoint(BOSS_TYPE::NEWHOME, boss.bossId);
        // Keeps only bosses whose configured point lies in the scene the message is about; a boss
        // without a point is dropped as well.
        if (point == nullptr || point->sceneId != kind.scene_id) continue;
      }
      list.records.push_back(std::make_shared<BossInfo>(BossInfo{.bossId = boss.bossId,
                                                                 .boss_type = type,
                                                                 .refresh_time = boss.refresh_time,
                                                                 .remain_count = boss.remain_count,
                                                                 .get_info_time = now}));
    }
    data_->SetBossInfoList(type, std::move(list));
  }
  // Needs kinds 1 and 2 both stored. Until then the list of bosses alive now is not rebuilt and
  // the view gets the "person" key.
  if (data_->CountStoredKindsFromFirst() > 1) {
    data_->UpdateCanKillBossList();
    FlushViews("other");
  } else {
    FlushViews("person");
  }
  refresh_view_->OnFlushData();
}

void BossCtrl::OnSCPsBossRemind(const SCPsBossRemind& message) {
  // Stored before DoRemind, because the check behind the red dot reads data_.
  data_->SetPsBossRemindData(message.remind_list);
  DoRemind();
}

// The new scene comes with the event, so the scene controller's own handling of it need not run first.
void BossCtrl::OnSceneLoadingEnter(int scene_id) {
  refresh_view_->FlushView(scene_id);
  if (data_->IsPersonBossScene(scene_id) && view_->IsOpen()) view_->Close();
}

// The personal-boss check compares level and circle with each boss's noticeLevel, so a change of
// either can turn the red dot on or off. Other slots are ignored.
void BossCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  switch (change.slot) {
    case OBJ_ATTR::CREATURE_LEVEL:
    case OBJ_ATTR::ACTOR_CIRCLE:
    case OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME:
    case OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE:
    case OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE:
      DoRemind();
      break;
    default:
      break;
  }
}

void BossCtrl::FlushViews(std::string_view key) {
  view_->Flush(0, key);
}

void BossCtrl::DoRemind() {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::BossPersonal);
}

}  // namespace ostrel
