#pragma once

#include <string_view>

// The keys under which windows register with ViewManager. Each is its own name as a text, which is how data
// tables and links name a window.
namespace ostrel::ViewName {

// clang-format off
#define OSTREL_VIEW_NAMES(X) \
  X(Achieve) X(ActOpenRemind) X(ActiveDegree) X(Activity) X(Bag) X(BagShop) X(BookTaskNpcDialog) X(Boss) \
  X(Browse) X(CelebrateView) X(ChangeNameWnd) X(ChargeEveryDay) X(ChargeFirst) X(Chat) \
  X(CommonDiscountView) X(CommonLeftView) X(CompPack) X(Compose) X(Consign) X(ContinuRechargeView) \
  X(DescTip) X(EqCompose) X(Equipment) X(Escort) X(Exchange) X(ExpJadeView) X(Explore) X(FuBenLeftView) \
  X(FubenFactionBattleView) X(FuncOpen) X(Fuhuo) X(GmView) X(GodEquip) X(GodPacket) X(Guild) X(Hallow) \
  X(HangUpUse) \
  X(HappyGroupBuyView) X(Help) X(ItemGiftView) X(ItemUse) X(JiFenEquipment) X(KeyEquip) X(LevelGift) \
  X(LimitTimeShopView) X(Liveness) X(LoginReward) X(Mail) X(MainUi) X(Map) X(MarryOpenView) \
  X(MarryProposeView) X(Mars) X(MaterialFbView) X(MaterialsAthleticsView) X(MergeServerView) \
  X(MerryChristmas) X(MindTask) X(MonthCard) X(NpcDialog) X(OpenServiceAcitivity) \
  X(OpenServiceDisCountView) X(OperateActivityView) X(OperateTwo) X(Pray) X(QuickBuy) X(Rank) \
  X(RankingList) X(ReCharge) X(Recharge) X(Recycle) X(RefiningExp) X(RefreshBossView) X(RenameView) \
  X(Role) X(RoleRule) X(RuneView) X(ServerRevelryAct) X(Setting) X(Shop) X(Society) X(SpecialNpcDialog) \
  X(SpecialRing) X(SpecialSpecialDialog) X(Storage) X(StorageMoney) X(StrenfthFb) X(StrenfthFbGuide) \
  X(SuperMember) X(TakeonEquipsTask) X(Team) X(TeleportView) X(TowerBattleView) X(TransmitNpcDialog) \
  X(VIPLimit) X(Vip) X(VipExperience) X(WangChengZhengBa) X(Welcome) X(Welfare) X(Wing) X(WingNew) \
  X(WorldBossLeftView) X(WorshipView) X(Zhanjiang)
// clang-format on

#define OSTREL_DECLARE_VIEW_NAME(name) inline constexpr std::string_view name = #name;
OSTREL_VIEW_NAMES(OSTREL_DECLARE_VIEW_NAME)
#undef OSTREL_DECLARE_VIEW_NAME

// Whether a text from a table or a link is one of the keys.
bool Contains(std::string_view name);

}  // namespace ostrel::ViewName
