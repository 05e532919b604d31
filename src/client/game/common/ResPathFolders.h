/*
 * Turns a texture's name into its path through constants that are called like functions. Each
 * Folder constant holds one folder name; calling it converts the argument to a Name, checks it and
 * puts it between "res/xui/" with the folder and the ending ".png". Because the conversion is
 * implicit, one form of call serves text and numbers alike. The constants hold no state that
 * changes, so a path depends only on the folder and the name.
 */
#pragma once

#include <concepts>
#include <string>
#include <string_view>

// The interface textures by feature folder: `ResPath::GetCommon("img9_126")` is
// "res/xui/common/img9_126.png", which is also the name of that frame in the atlas "res/xui/common.png".
// Include ResPath.h for these.
namespace ostrel::ResPath {

// A name inside a path: a text, or a number written in decimal.
struct Name {
  // Not explicit, so that a caller can hand a plain string to a parameter of type Name.
  Name(std::string_view name) : text(name) {}
  Name(const std::string& name) : text(name) {}
  // A literal would need two conversions in a row to reach Name through string_view, which the
  // language does not do by itself; this constructor lets `GetCommon("x")` compile. The pointer
  // must not be null.
  Name(const char* name) : text(name) {}
  // Takes any integral type, bool and char included: true is written "1" and 'a' as its code, "97"
  // in ASCII. Enums need a cast first. Nothing is padded, so 7 stays "7".
  Name(std::integral auto number) : text(std::to_string(number)) {}

  // Owned here, so a Name can outlive the text it was made from.
  std::string text;
};

// The function from a texture name to its path in one folder below "res/xui/".
struct Folder {
  // Const, because the constexpr constants below could not call it otherwise. A refused name gives
  // an empty path, which the caller can test for.
  std::string operator()(const Name& name) const;

  // A view, so the text must outlive the Folder; the constants below use literals, which do. Their
  // braces fill this member directly, and a member added before it would take the folder text
  // instead.
  std::string_view folder;
};

inline constexpr Folder GetAchievePath{"achieve"};
inline constexpr Folder GetActiveDegree{"active_degree"};
inline constexpr Folder GetActivityIcon{"activityicon"};
inline constexpr Folder GetActivityPic{"activity"};
inline constexpr Folder GetActRoller{"actroller"};
inline constexpr Folder GetAttText{"attText"};
inline constexpr Folder GetBag{"bag"};
inline constexpr Folder GetBit8{"bit8"};
inline constexpr Folder GetBoss{"boss"};
inline constexpr Folder GetBrowse{"browse"};
inline constexpr Folder GetCamp{"camp"};
inline constexpr Folder GetCard{"card"};
inline constexpr Folder GetCarnival{"carnival"};
inline constexpr Folder GetCelebrate{"celebrate"};
inline constexpr Folder GetCharge{"charge"};
// GetChatMark reads the same folder: its "vip" is this one's "vip_mark".
inline constexpr Folder GetChat{"chat"};
inline constexpr Folder GetChongzhilottery{"chongzhilottery"};
inline constexpr Folder GetCloud{"cloud"};
inline constexpr Folder GetCommon{"common"};
inline constexpr Folder GetCommonRank{"common_rank"};
// Three folders are close in name: "compose", "composeView" and, further down, "equip_compose".
inline constexpr Folder GetCompose{"compose"};
inline constexpr Folder GetComposeView{"composeView"};
inline constexpr Folder GetConsign{"consign"};
inline constexpr Folder GetContinuRecharge{"continu_recharge"};
inline constexpr Folder GetDaily{"daily"};
inline constexpr Folder GetDivination{"divination"};
inline constexpr Folder GetDungeon{"dungeon"};
inline constexpr Folder GetEqCompose{"equip_compose"};
inline constexpr Folder GetEquipBg{"equipbg"};
inline constexpr Folder GetEquipment{"equipment"};
inline constexpr Folder GetEquipmentShen{"equipmentshen"};
inline constexpr Folder GetExchange{"exchange"};
inline constexpr Folder GetExplore{"explore"};
inline constexpr Folder GetExpression{"expression"};
inline constexpr Folder GetField1v1{"field1v1"};
// Adds ".png", unlike GetFightRoot, which gives a path in the same folder with no ending.
inline constexpr Folder GetFightResPath{"fight"};
inline constexpr Folder GetFirstRecharge{"firstrecharge"};
inline constexpr Folder GetForeShow{"foreshow"};
inline constexpr Folder GetFuben{"fuben"};
inline constexpr Folder GetFubenLeft{"fuben_left"};
inline constexpr Folder GetFuhuo{"fuhuo"};
// The capitals belong to the folder name; on a case-sensitive file system "godpacket" is another
// folder.
inline constexpr Folder GetGodPacket{"GodPacket"};
inline constexpr Folder GetGongCheng{"gongcheng"};
inline constexpr Folder GetGongChengWar2Path{"gongchengwar2"};
inline constexpr Folder GetGongChengWarPath{"gongchengwar"};
inline constexpr Folder GetGuide{"guide"};
inline constexpr Folder GetGuild{"guild"};
inline constexpr Folder GetGuildBattlePath{"guildbattle"};
inline constexpr Folder GetHallowPic{"hallow"};
inline constexpr Folder GetHangUp{"hang_up"};
inline constexpr Folder GetHappyAct{"happy_act"};
inline constexpr Folder GetJiFenEquipment{"jifenequipment"};
inline constexpr Folder GetJijin{"jijin"};
inline constexpr Folder GetJingLingPath{"jingling"};
inline constexpr Folder GetJinyinta{"jinyinta"};
inline constexpr Folder GetKf1V1{"kf_1v1"};
inline constexpr Folder GetKf3V3{"kf_3v3"};
inline constexpr Folder GetLevelGift{"level_gift"};
inline constexpr Folder GetLGodEquip{"god_equip"};
inline constexpr Folder GetLiveness{"liveness"};
inline constexpr Folder GetLogin{"login"};
inline constexpr Folder GetLoginReward{"login_reward"};
inline constexpr Folder GetLotteryTree{"lottery_tree"};
inline constexpr Folder GetMail{"mail"};
inline constexpr Folder GetMainui{"mainui"};
inline constexpr Folder GetMap{"map"};
inline constexpr Folder GetMarket{"market"};
inline constexpr Folder GetMarryResPath{"marry"};
inline constexpr Folder GetMars{"mars"};
inline constexpr Folder GetMaterialFbPath{"material_fb"};
inline constexpr Folder GetMazeResPath{"maze"};
inline constexpr Folder GetMergeServer{"mergeServer"};
inline constexpr Folder GetMerryChristmas{"merryChristmas"};
inline constexpr Folder GetMind{"mind"};
inline constexpr Folder GetMindTask{"mind_task"};
inline constexpr Folder GetMine{"mine"};
inline constexpr Folder GetMoLong{"molong"};
inline constexpr Folder GetMount{"mount"};
// Reads "jinjie", not "mount".
inline constexpr Folder GetMountSkillIcon{"jinjie"};
inline constexpr Folder GetNpcDialog{"npc_dialog"};
// The same folder as GetOpenServerActivity below, so equal names give equal paths;
// GetOpenServerActivities has another folder.
inline constexpr Folder GetOpenserver{"openserver"};
inline constexpr Folder GetOpenServerActivities{"openserviceacitivity"};
inline constexpr Folder GetOpenServerActivity{"openserver"};
inline constexpr Folder GetOpenServiceDisCount{"openservice_discount"};
inline constexpr Folder GetOperateActivity{"operateActivity"};
inline constexpr Folder GetOperateTwo{"operate_two"};
inline constexpr Folder GetPeri{"peri"};
inline constexpr Folder GetPray{"pray"};
inline constexpr Folder GetRankingList{"rankinglist"};
inline constexpr Folder GetRankResPath{"rank"};
inline constexpr Folder GetRechargePath{"recharge"};
inline constexpr Folder GetRechargeReward{"rechargereward"};
inline constexpr Folder GetRefiningExp{"refiningexp"};
// Interface pictures in "res/xui/role/"; the sheets of GetRoleAnimPath are in "res/role/".
inline constexpr Folder GetRole{"role"};
inline constexpr Folder GetRoleCreate{"role_create"};
inline constexpr Folder GetRoleHead{"head"};
inline constexpr Folder GetRuneView{"rune_view"};
inline constexpr Folder GetScene{"scene"};
inline constexpr Folder GetServerRevelry{"server_revelry"};
inline constexpr Folder GetSetting{"setting"};
inline constexpr Folder GetSettingNew{"settingnew"};
inline constexpr Folder GetShangcheng{"shangcheng"};
inline constexpr Folder GetShengwang{"shengwang"};
inline constexpr Folder GetShop{"shop"};
// Shares its folder with GetSkillWordIcon: "skill_word_3" here gives the same path as
// GetSkillWordIcon(3).
inline constexpr Folder GetSkillIcon{"skill"};
inline constexpr Folder GetSociety{"society"};
inline constexpr Folder GetSpecialRing{"specialring"};
inline constexpr Folder GetStory{"story"};
inline constexpr Folder GetStrenfthFb{"strength_fb"};
inline constexpr Folder GetSuoyaota{"suoyaota"};
inline constexpr Folder GetSuperGift{"supergift"};
inline constexpr Folder GetSuperscript{"superscript"};
inline constexpr Folder GetSuperVip{"supervip"};
inline constexpr Folder GetSupply{"supply"};
inline constexpr Folder GetTeleport{"teleport"};
inline constexpr Folder GetTitle{"title"};
inline constexpr Folder GetTowerBattle{"towerBattle"};
inline constexpr Folder GetTrade{"trade"};
inline constexpr Folder GetTujian{"tujian"};
inline constexpr Folder Getupgrade{"upgrade"};
inline constexpr Folder GetVipCard{"vipCard"};
inline constexpr Folder GetVipExperuebce{"VipExperience"};
// "vip", "vipCard", "VipExperience" and "supervip" are separate folders, so a texture has to be
// asked for through the constant of its own folder.
inline constexpr Folder GetVipResPath{"vip"};
inline constexpr Folder GetWangChengZhengBa{"wangchengzhengba"};
inline constexpr Folder GetWant{"want"};
inline constexpr Folder GetWelfare{"welfare"};
inline constexpr Folder GetWing{"wing"};
inline constexpr Folder GetWord{"word"};
inline constexpr Folder GetWorship{"worship"};
inline constexpr Folder GetXunbao{"xunbao"};
inline constexpr Folder GetYunbiao{"yunbiao"};
inline constexpr Folder GetZhuansheng{"zhuansheng"};

}  // namespace ostrel::ResPath
