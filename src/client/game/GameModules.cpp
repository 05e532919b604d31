// The one place where the dependencies between features are settled: a constructor may use what stands before
// it in these lists, never what stands after it.

#include "client/game/ModulesController.h"
#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/activedegree/ActiveDegreeCtrl.h"
#include "client/game/activity/ActivityCtrl.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/boss/BossCtrl.h"
#include "client/game/browse/BrowseCtrl.h"
#include "client/game/celebrate/CelebrateCtrl.h"
#include "client/game/chargefirst/ChargeFirstCtrl.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/game/citywar/WangChengZhengBaCtrl.h"
#include "client/game/clientcmd/ClientCmdCtrl.h"
#include "client/game/common/BaseController.h"
#include "client/game/compack/CompPackCtrl.h"
#include "client/game/continurecharge/ContinuRechargeCtrl.h"
#include "client/game/compose/ComposeCtrl.h"
#include "client/game/consign/ConsignCtrl.h"
#include "client/game/eqcompose/EqComposeCtrl.h"
#include "client/game/eqcompose/EqComposeView.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/ItemDataBag.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/escort/EscortCtrl.h"
#include "client/game/exchange/ExchangeCtrl.h"
#include "client/game/expjade/ExpJadeCtrl.h"
#include "client/game/explore/ExploreCtrl.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/fight/text/FightTextMgr.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuhuo/FuhuoCtrl.h"
#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"
#include "client/game/godequip/GodEquipCtrl.h"
#include "client/game/godpacket/GodPacketCtrl.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/hallow/HallowCtrl.h"
#include "client/game/hangup/HangUpCtrl.h"
#include "client/game/happyact/HappyActCtrl.h"
#include "client/game/help/HelpCtrl.h"
#include "client/game/inner/InnerCtrl.h"
#include "client/game/jifenequipment/JiFenEquipmentCtrl.h"
#include "client/game/levelgift/LevelGiftCtrl.h"
#include "client/game/limittimeshop/LimitTimeShopCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/PerloadCtrl.h"
#include "client/game/loginreward/LoginRewardCtrl.h"
#include "client/game/mail/MailCtrl.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/map/MapCtrl.h"
#include "client/game/marry/MarryCtrl.h"
#include "client/game/mars/MarsCtrl.h"
#include "client/game/monthcard/MonthCardCtrl.h"
#include "client/game/mergeserver/MergeServerCtrl.h"
#include "client/game/mind/MindSysCtrl.h"
#include "client/game/office/OfficePosCtrl.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/game/openservicediscount/OpenServiceDisCountCtrl.h"
#include "client/game/merrychristmas/MerryChristmasCtrl.h"
#include "client/game/operateactivity/OperateActivityCtrl.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/game/other/OtherCtrl.h"
#include "client/game/pray/PrayCtrl.h"
#include "client/game/rankinglist/RankingListCtrl.h"
#include "client/game/refiningexp/RefiningExpCtrl.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/rune/RuneCtrl.h"
#include "client/game/scene/Scene.h"
#include "client/game/serverrevelry/ServerRevelryActCtrl.h"
#include "client/game/setting/SettingCtrl.h"
#include "client/game/setting/SettingProtectCtrl.h"
#include "client/game/shop/ShopCtrl.h"
#include "client/game/skill/SkillCtrl.h"
#include "client/game/society/SocietyCtrl.h"
#include "client/game/specialring/SpecialRingCtrl.h"
#include "client/game/strenfthfb/StrenfthFbCtrl.h"
#include "client/game/supermember/SuperMemberCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/task/MakeTaskCtrl.h"
#include "client/game/team/TeamCtrl.h"
#include "client/game/teleport/TeleportCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/title/TitleCtrl.h"
#include "client/game/tower/TowerBattleCtrl.h"
#include "client/game/vip/VipCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/wing/WingNewCtrl.h"
#include "client/game/wordrobe/WordrobeCtrl.h"
#include "client/game/worship/WorshipCtrl.h"
#include "client/game/wraithstone/WraithstoneCtrl.h"
#include "client/game/zhuansheng/ZhuangShengCtrl.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/manager/AvatarManager.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"

namespace ostrel {
namespace {

// Keeps the place of a feature that the client does not have yet.
class Placeholder : public BaseController {};

// Builds a row whose creator makes a T on the heap when it is called, so filling the table
// constructs nothing. On return the std::shared_ptr<T> turns into the row's std::shared_ptr<void>.
// That loses the type but keeps the deleter set up by make_shared, so ~T still runs when
// ModulesController pops the pointer. T must be constructible without arguments. The row holds a
// view of the name and not a copy, so pass a string literal, which lives as long as the program.
template <class T>
ModuleTable::Object Object(std::string_view name) {
  return {name, [] { return std::make_shared<T>(); }};
}

// Does the same for a feature, owned through std::unique_ptr<BaseController>. The pointer converts
// only if T derives from BaseController, so a class without that base fails to compile here.
// Unlike a shared_ptr<void>, this pointer remembers nothing about T: it deletes through the base,
// which relies on BaseController having a virtual destructor. T must again be constructible
// without arguments, though default arguments count: AchieveCtrl has a plain row even though its
// constructor has a parameter for its tables.
template <class T>
ModuleTable::Controller Controller(std::string_view name) {
  return {name, [] { return std::make_unique<T>(); }};
}

// These exist before the first controller and are released after the last one, so a controller may
// use them in its constructor and its destructor alike. AchieveCtrl depends on this: it registers
// its reminders with RemindManager while it is being built, and registers none if there is no
// instance by then. Among themselves the objects follow the same order, so GameVoManager is made
// first and released last. ModulesController drops just its own reference; an object that someone
// else still shares outlives its turn.
std::vector<ModuleTable::Object> SharedObjects() {
  return {
      Object<GameVoManager>("GameVoManager"),  //
      Object<ViewManager>("ViewManager"),      //
      Object<AvatarManager>("AvatarManager"),  //
      Object<UiInstanceMgr>("UiInstanceMgr"),  //
      Object<RemindManager>("RemindManager"),  //
      Object<FightTextMgr>("FightTextMgr"),
  };
}

// The order of the rows is the order of construction, and its reverse is the order of destruction,
// so moving a row changes both. A feature that needs a later one has to wait until after its
// constructor and allow for a missing instance. AchieveCtrl, for example, stands far above
// OfficePosCtrl: it is built earlier and destroyed later, so it looks OfficePosCtrl up only when
// it sends a request, and checks the pointer first. If a creator throws, the rows below it are not
// run and the controllers already made are destroyed from last to first.
std::vector<ModuleTable::Controller> FeatureControllers() {
  // Three rows are written out because a bare constructor call is not enough: EquipmentCtrl and
  // EqComposeCtrl are handed their tables and the functions that make their parts, and TaskCtrl
  // comes from a factory function. The arguments stand inside the lambdas, so
  // EquipSynthesisConfig::Load() runs when the turn of EqComposeCtrl comes, not while this list is
  // being built. The rows are copied out of the braced list and std::function needs a copyable
  // target, so a creator cannot capture something like a unique_ptr.
  return {
      Controller<PerloadCtrl>("PerloadCtrl"),
      Controller<TimeCtrl>("TimeCtrl"),
      Controller<ClientCmdCtrl>("ClientCmdCtrl"),
      Controller<LoginController>("LoginController"),
      Controller<Scene>("Scene"),
      Controller<MainuiCtrl>("MainuiCtrl"),
      Controller<OtherCtrl>("OtherCtrl"),
      Controller<SysMsgCtrl>("SysMsgCtrl"),
      Controller<TipsCtrl>("TipsCtrl"),
      Controller<RoleCtrl>("RoleCtrl"),
      Controller<BagCtrl>("BagCtrl"),
      Controller<BrowseCtrl>("BrowseCtrl"),
      Controller<HelpCtrl>("HelpCtrl"),
      Controller<TitleCtrl>("TitleCtrl"),
      {"EquipmentCtrl",
       [] { return std::make_unique<EquipmentCtrl>(EquipTables{}, MakeEquipmentView, MakeItemDataBag); }},
      Controller<WingNewCtrl>("WingNewCtrl"),
      Controller<SkillCtrl>("SkillCtrl"),
      Controller<ZhuangShengCtrl>("ZhuangShengCtrl"),
      Controller<InnerCtrl>("InnerCtrl"),
      Controller<WordrobeCtrl>("WordrobeCtrl"),
      Controller<ChatCtrl>("ChatCtrl"),
      Controller<SocietyCtrl>("SocietyCtrl"),
      Controller<TeamCtrl>("TeamCtrl"),
      Controller<AchieveCtrl>("AchieveCtrl"),
      Controller<SettingCtrl>("SettingCtrl"),
      Controller<SettingProtectCtrl>("SettingProtectCtrl"),
      Controller<FightCtrl>("FightCtrl"),
      Controller<GuajiCtrl>("GuajiCtrl"),
      Controller<FuhuoCtrl>("FuhuoCtrl"),
      Controller<MapCtrl>("MapCtrl"),
      {"TaskCtrl", MakeTaskCtrl},
      Controller<BossCtrl>("BossCtrl"),
      Controller<StrenfthFbCtrl>("StrenfthFbCtrl"),
      Controller<MarsCtrl>("MarsCtrl"),
      Controller<ComposeCtrl>("ComposeCtrl"),
      {"EqComposeCtrl",
       [] { return std::make_unique<EqComposeCtrl>(EquipSynthesisConfig::Load(), MakeEqComposeView); }},
      Controller<GuideCtrl>("GuideCtrl"),
      Controller<ShopCtrl>("ShopCtrl"),
      Controller<ExploreCtrl>("ExploreCtrl"),
      Controller<MailCtrl>("MailCtrl"),
      Controller<WelfareCtrl>("WelfareCtrl"),
      Controller<ActivityCtrl>("ActivityCtrl"),
      Controller<VipCtrl>("VipCtrl"),
      Controller<GuildCtrl>("GuildCtrl"),
      Controller<WorshipCtrl>("WorshipCtrl"),
      Controller<WangChengZhengBaCtrl>("WangChengZhengBaCtrl"),
      Controller<HallowCtrl>("HallowCtrl"),
      Controller<JiFenEquipmentCtrl>("JiFenEquipmentCtrl"),
      Controller<ChargeFirstCtrl>("ChargeFirstCtrl"),
      Controller<ConsignCtrl>("ConsignCtrl"),
      Controller<RefiningExpCtrl>("RefiningExpCtrl"),
      Controller<OpenServiceAcitivityCtrl>("OpenServiceAcitivityCtrl"),
      Controller<ActiveDegreeCtrl>("ActiveDegreeCtrl"),
      Controller<RankingListCtrl>("RankingListCtrl"),
      Controller<EscortCtrl>("EscortCtrl"),
      Controller<LoginRewardCtrl>("LoginRewardCtrl"),
      Controller<ExchangeCtrl>("ExchangeCtrl"),
      Controller<FubenCtrl>("FubenCtrl"),
      Controller<PrayCtrl>("PrayCtrl"),
      Controller<SpecialRingCtrl>("SpecialRingCtrl"),
      Controller<FuncOpenPreviewCtrl>("FuncOpenPreviewCtrl"),
      Controller<CompPackCtrl>("CompPackCtrl"),
      Controller<TeleportCtrl>("TeleportCtrl"),
      Controller<HangUpCtrl>("HangUpCtrl"),
      Controller<MonthCardCtrl>("MonthCardCtrl"),
      Controller<SuperMemberCtrl>("SuperMemberCtrl"),
      Controller<ExpJadeCtrl>("ExpJadeCtrl"),
      Controller<MindSysCtrl>("MindSysCtrl"),
      Controller<GodPacketCtrl>("GodPacketCtrl"),
      Controller<LevelGiftCtrl>("LevelGiftCtrl"),
      Controller<GodEquipCtrl>("GodEquipCtrl"),
      Controller<OfficePosCtrl>("OfficePosCtrl"),
      Controller<MarryCtrl>("MarryCtrl"),
      Controller<TowerBattleCtrl>("TowerBattleCtrl"),
      Controller<MergeServerCtrl>("MergeServerCtrl"),
      Controller<ContinuRechargeCtrl>("ContinuRechargeCtrl"),
      Controller<OperateActivityCtrl>("OperateActivityCtrl"),
      Controller<WraithstoneCtrl>("WraithstoneCtrl"),
      Controller<OpenServiceDisCountCtrl>("OpenServiceDisCountCtrl"),
      Controller<MerryChristmasCtrl>("MerryChristmasCtrl"),
      Controller<RuneCtrl>("RuneCtrl"),
      Controller<CelebrateCtrl>("CelebrateCtrl"),
      Controller<LimitTimeShopCtrl>("LimitTimeShopCtrl"),
      Controller<OperateActTwoCtrl>("OperateActTwoCtrl"),
      Controller<ServerRevelryActCtrl>("ServerRevelryActCtrl"),
      Controller<HappyActCtrl>("HappyActCtrl"),
  };
}

// Runs once every message handler is registered.
void StartLogin() {
  // Uses the instance without a check: ModulesController calls this only after each controller row
  // has run, and a constructor that throws skips it. It therefore depends on the LoginController
  // row staying in the list above. An error thrown from here still takes down all the features,
  // since the call stands in the same try block as their creation.
  LoginController::Instance->StartLogin();
}

}  // namespace

// Each call builds a fresh table and creates no feature; that happens when ModulesController walks
// the rows. Its constructor takes this table as the default argument, so another table can be
// passed in its place. The braces fill ModuleTable by position, so they must follow the order of
// its fields.
ModuleTable GameModules() {
  return {SharedObjects(), FeatureControllers(), StartLogin};
}

}  // namespace ostrel
