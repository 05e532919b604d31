/*
 * Connects the hero's server messages to the data object and the window, and sends the hero
 * requests. A message that carries data is stored before the window is flushed, because the
 * refresh reads its values back from the data object. The flush key tells the window which part to
 * redraw or which effect to play. Successful upgrades and exercises also ask for the experience
 * again, so the levels and currencies follow from a later message.
 */
#include "client/game/zhanjiang/ZhanjiangCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/zhanjiang/ZhanjiangView.h"
#include "client/manager/RemindManager.h"

namespace ostrel {

ZhanjiangCtrl::ZhanjiangCtrl()
    : Singleton(this, "ZhanjiangCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      view_(NewView<ZhanjiangView>()),
      data_(std::make_unique<ZhanjiangData>()) {
  RegisterAllProtocols();
  // remind_ keeps the registration as a member. The count given here is a constant 0; the mark
  // inside the window comes from IsShowExerciseRemindIcon instead.
  if (RemindManager::Instance != nullptr) {
    remind_ = RemindManager::Instance->RegisterCheckRemind(
        [](std::string_view) { return ZhanjiangData::GetExerciseRemindNum(); }, RemindName::HeroCanExercise,
        true);
  }
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { GetHeroesList(); });
}

// The window goes first: its release reads the data.
ZhanjiangCtrl::~ZhanjiangCtrl() {
  // Members are destroyed in reverse order of declaration, which would take data_ before view_, so
  // the window is reset by hand.
  view_.reset();
}

void ZhanjiangCtrl::FlushView(std::string_view key) {
  view_->Flush(0, key);
}

void ZhanjiangCtrl::RegisterAllProtocols() {
  // The handlers keep this reference, which holds because data_ is not replaced while the
  // controller lives.
  ZhanjiangData& data = *data_;
  RegisterProtocol<SCHeroAttrChange>([this, &data](const auto& m) {
    data.SetHeroAttrData(m);
    FlushView("zhanjiang");
  });
  RegisterProtocol<SCIssueOwnedEquipList>([this, &data](const auto& m) {
    data.SetOwnedEquipList(m);
    FlushView("equip");
  });
  RegisterProtocol<SCHeroNextLevAttr>([this, &data](const auto& m) {
    data.SetHeroNextLevAttr(m);
    FlushView("hero_next_lv");
  });
  RegisterProtocol<SCIssueHeroNextLiantiAttr>([this, &data](const auto& m) {
    data.SetHeroNextLiantiAttr(m);
    FlushView("lianti");
  });
  RegisterProtocol<SCInformPlayerActivateHero>([](const auto&) {});
  RegisterProtocol<SCIssueActivateHeroMsg>([this](const auto& m) {
    // Nothing is stored for an activation; the window learns of the hero itself from
    // SCHeroAttrChange.
    if (m.is_succeed == 1) FlushView("activate_succ");
  });
  RegisterProtocol<SCHeroPutOnEquip>([this, &data](const auto& m) {
    data.PutOnEquipData(m);
    // The local list already has the change, so the cells redraw at once while the hero list is
    // asked for again.
    GetHeroesList();
    FlushView("equip");
  });
  RegisterProtocol<SCHeroPutOffEquip>([this, &data](const auto& m) {
    data.PutOffEquipData(m);
    GetHeroesList();
    FlushView("equip");
  });
  RegisterProtocol<SCIssueHeroData>([this, &data](const auto& m) {
    data.SetHeroData(m);
    FlushView("money");
  });
  RegisterProtocol<SCUpgardeHeroPostback>(&ZhanjiangCtrl::OnUpgardeHeroPostback);
  RegisterProtocol<SCIssueUpgradeLiantiResult>(&ZhanjiangCtrl::OnIssueUpgradeLiantiResult);
  RegisterProtocol<SCIssueHeroState>(&ZhanjiangCtrl::OnIssueHeroState);
  RegisterProtocol<SCHeroHPChanged>([](const auto&) {});  // The hero's health is not kept.
}

// Any result but 0 counts as a success here, while the data keeps only 1 as one.
void ZhanjiangCtrl::OnUpgardeHeroPostback(const SCUpgardeHeroPostback& protocol) {
  data_->SetUpHeroLvResult(protocol.is_succeed);
  // A failure ends the window's automatic mode and asks for no experience.
  if (protocol.is_succeed == 0) return FlushView("stop_upgrade");
  GetHeroExpReq();
  // Lets the window compute the increases when the next level's attributes arrive with
  // "hero_next_lv"; without the flag that message shows none.
  view_->SetUpSuccFlag(true);
  FlushView("upgrade_succ");
}

void ZhanjiangCtrl::OnIssueUpgradeLiantiResult(const SCIssueUpgradeLiantiResult& protocol) {
  data_->SetUpLiantiLvResult(protocol.is_succeed);
  if (protocol.is_succeed == 0) return FlushView("stop_exercise");
  GetHeroExpReq();
  FlushView("lianti_succ");
}

// The window saved the state before its button's request; the step from it names the effect.
void ZhanjiangCtrl::OnIssueHeroState(const SCIssueHeroState& protocol) {
  data_->SetHeroState(protocol);
  const int show = static_cast<int>(HERO_STATE::SHOW);
  const int merge = static_cast<int>(HERO_STATE::MERGE);
  // From a saved MERGE to SHOW plays the parting effect; from REST to SHOW neither branch runs.
  if (protocol.hero_state == show && data_->GetHeroPreState() == merge) {
    FlushView("dispossess_succ");
  } else if (protocol.hero_state == merge) {
    FlushView("merge_succ");
  }
  // The window has no branch for this key, but it redraws the state buttons on every flush.
  FlushView("state_change");
}

void ZhanjiangCtrl::GetHeroesList() {
  CSGetHeroesListReq{}.EncodeAndSend();
}

void ZhanjiangCtrl::SetHeroStateReq(HERO_STATE state) {
  CSSetHeroStateReq{.hero_state = state}.EncodeAndSend();
}

void ZhanjiangCtrl::HeroPutOnEquipReq(Identity series) {
  CSHeroPutOnEquipReq{.series = series, .equip_pos = 0}.EncodeAndSend();
}

void ZhanjiangCtrl::HeroPutOffEquipReq(Identity series) {
  CSHeroPutOffEquipReq{.series = series}.EncodeAndSend();
}

void ZhanjiangCtrl::UpgradeHeroGradeReq() {
  CSHeroUpgradeReq{}.EncodeAndSend();
}

void ZhanjiangCtrl::HeroActivateReq() {
  CSHeroActivateReq{}.EncodeAndSend();
}

void ZhanjiangCtrl::GetHeroExpReq() {
  CSGetHeroExpReq{}.EncodeAndSend();
}

void ZhanjiangCtrl::UpgradeExerEnergyReq() {
  CSUpgradeExerciseEnergyReq{}.EncodeAndSend();
}

}  // namespace ostrel
