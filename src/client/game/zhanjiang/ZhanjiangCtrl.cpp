#include "client/game/zhanjiang/ZhanjiangCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/common/RemindName.h"
#include "client/manager/RemindManager.h"

namespace ostrel {

ZhanjiangCtrl::ZhanjiangCtrl()
    : Singleton(this, "ZhanjiangCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      data_(std::make_unique<ZhanjiangData>()) {
  RegisterAllProtocols();
  if (RemindManager::Instance != nullptr) {
    remind_ = RemindManager::Instance->RegisterCheckRemind(
        [](std::string_view) { return ZhanjiangData::GetExerciseRemindNum(); }, RemindName::HeroCanExercise,
        true);
  }
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { GetHeroesList(); });
}

ZhanjiangCtrl::~ZhanjiangCtrl() = default;

void ZhanjiangCtrl::RegisterAllProtocols() {
  ZhanjiangData& data = *data_;
  RegisterProtocol<SCHeroAttrChange>([&data](const auto& m) { data.SetHeroAttrData(m); });
  RegisterProtocol<SCIssueOwnedEquipList>([&data](const auto& m) { data.SetOwnedEquipList(m); });
  RegisterProtocol<SCHeroNextLevAttr>([&data](const auto& m) { data.SetHeroNextLevAttr(m); });
  RegisterProtocol<SCIssueHeroNextLiantiAttr>([&data](const auto& m) { data.SetHeroNextLiantiAttr(m); });
  RegisterProtocol<SCInformPlayerActivateHero>([](const auto&) {});
  RegisterProtocol<SCIssueActivateHeroMsg>([](const auto&) {});
  RegisterProtocol<SCHeroPutOnEquip>([&data](const auto& m) {
    data.PutOnEquipData(m);
    GetHeroesList();
  });
  RegisterProtocol<SCHeroPutOffEquip>([&data](const auto& m) {
    data.PutOffEquipData(m);
    GetHeroesList();
  });
  RegisterProtocol<SCIssueHeroData>([&data](const auto& m) { data.SetHeroData(m); });
  RegisterProtocol<SCUpgardeHeroPostback>(&ZhanjiangCtrl::OnUpgardeHeroPostback);
  RegisterProtocol<SCIssueUpgradeLiantiResult>(&ZhanjiangCtrl::OnIssueUpgradeLiantiResult);
  RegisterProtocol<SCIssueHeroState>([&data](const auto& m) { data.SetHeroState(m); });
  RegisterProtocol<SCHeroHPChanged>([](const auto&) {});  // The hero's health is not kept.
}

// Any result but 0 counts as a success here, while the data keeps only 1 as one.
void ZhanjiangCtrl::OnUpgardeHeroPostback(const SCUpgardeHeroPostback& protocol) {
  data_->SetUpHeroLvResult(protocol.is_succeed);
  if (protocol.is_succeed != 0) GetHeroExpReq();
}

void ZhanjiangCtrl::OnIssueUpgradeLiantiResult(const SCIssueUpgradeLiantiResult& protocol) {
  data_->SetUpLiantiLvResult(protocol.is_succeed);
  if (protocol.is_succeed != 0) GetHeroExpReq();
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
