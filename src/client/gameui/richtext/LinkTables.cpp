// The tables of Links.h.

#include <algorithm>
#include <span>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/richtext/Links.h"
#include "protocolcommon/protocol/NpcMessages.h"

namespace ostrel::RichTextUtil {
namespace {

// `key` is what FindView matches; the other fields are what it turns into a ViewLinkCfg. The last
// two stay empty when a row leaves them out: {40, "Wing", ViewName::WingNew} opens its window
// without naming a tab.
struct ViewRow {
  int key;
  std::string_view name;  // A key of Language's OpenLink, or empty.
  std::string_view view_name;
  std::optional<int> view_index = {};
  std::optional<int> view_type = {};
};

// OpenView looks this key up in Language's LinkOpenViewType. It is the one thing that tells link
// 509 from link 510, since both open the guild_activity tab.
constexpr int GUILD_BOSS_VIEW_TYPE = 1;

// The keys have gaps and several rows share a window, so a row is found by its key and not by its
// place. Keys must be unique, because the first match wins. They must also differ from the cases
// of GetSpecialLinkCfg: DoByLinkType asks this table first, so a row 700 here would hide the
// special link 700.
constexpr ViewRow OPEN_LINKS[] = {
    {1, "RoleAttr", ViewName::Role, TabIndex::role_intro},
    {10, "Equipment", ViewName::Equipment, TabIndex::equipment_qianghua},
    {20, "EqCompose", ViewName::EqCompose, TabIndex::eqcompose_cl},
    {30, "Compose", ViewName::Compose, TabIndex::compose_lingyu},
    {40, "Wing", ViewName::WingNew},
    {50, "Zhanjiang", ViewName::Zhanjiang, TabIndex::role_intro},
    {60, "Guild", ViewName::Guild},
    {61, "Guild", ViewName::Guild, TabIndex::guild_rob_red_envelope},
    {62, "Guild", ViewName::Guild, TabIndex::guild_build},
    {70, "Hallow", ViewName::Hallow, TabIndex::hallow_god_epuip},
    {80, "Society", ViewName::Society, TabIndex::society_friend},
    {90, "Mail", ViewName::Mail},
    {100, "Setting", ViewName::Setting, TabIndex::setting_assist},
    {110, "WangChengZhengBa", ViewName::WangChengZhengBa},
    {120, "Welfare", ViewName::Welfare, TabIndex::welfare_daily_sign_in},
    {126, "Welfare", ViewName::Welfare, TabIndex::welfare_financing},
    {130, "Activity", ViewName::Activity},
    {140, "Explore", ViewName::Explore},
    {150, "Rank", ViewName::RankingList},  // The rankings window is registered as RankingList.
    {160, "RefiningExp", ViewName::RefiningExp},
    {170, "ChargeFirst", ViewName::ChargeFirst},
    {180, "OpenServiceAcitivity", ViewName::OpenServiceAcitivity, TabIndex::openserviceacitivity_gift},
    {190, "Shop", ViewName::Shop},
    {200, "JiFenEquipment", ViewName::JiFenEquipment},
    {210, "Boss", ViewName::Boss, TabIndex::boss_personal},
    {211, "Boss", ViewName::Boss, TabIndex::boss_wild},
    {220, "Bag", ViewName::Bag},
    {221, "Storage", ViewName::Storage},
    {230, "Team", ViewName::Team},
    {250, "Achieve", ViewName::Achieve},
    {255, "Vip", ViewName::Vip},
    {256, "Pay", ViewName::ChargeEveryDay},
    {260, "WorshipView", ViewName::WorshipView},
    {270, "Escort", ViewName::Escort},
    {280, "QuickBuy", ViewName::QuickBuy},
    {290, "StrenfthFb", ViewName::StrenfthFb},
    {300, "AchieveMedal", ViewName::Achieve, TabIndex::achieve_medal},
    {400, "SpecialRing", ViewName::SpecialRing, TabIndex::special_ring_fuhuo},
    {500, "MonthCard", ViewName::MonthCard},
    {501, "Welfare", ViewName::Welfare, TabIndex::welfare_Jijin},
    {502, "ChargeFirst", ViewName::ChargeFirst},
    {503, "Role", ViewName::Role, TabIndex::role_mind},
    {504, "GodPacket", ViewName::GodPacket},
    {505, "Achieve", ViewName::Achieve, TabIndex::achieve_office},
    {506, "MarryOpenView", ViewName::MarryOpenView},
    {507, "Guild", ViewName::Guild},
    {508, "Welfare", ViewName::Welfare, TabIndex::welfare_online_reward},
    {509, "Guild", ViewName::Guild, TabIndex::guild_activity, GUILD_BOSS_VIEW_TYPE},
    {510, "Guild", ViewName::Guild, TabIndex::guild_activity},
    {511, "Guild", ViewName::Vip, TabIndex::vip_Charge},
    {512, "OperateActivityView", ViewName::OperateActivityView, TabIndex::operate_activity_all_recharge},
    {513, "Liveness", ViewName::Liveness},
    {514, "OperateTwo", ViewName::OperateTwo, TabIndex::operate_two_best_gift},
    {515, "CommonDiscountView", ViewName::CommonDiscountView},
    {516, "ServerRevelryAct", ViewName::ServerRevelryAct, TabIndex::server_revelry_alone_charge},
    {517, "ServerRevelryAct", ViewName::ServerRevelryAct, TabIndex::server_revelry_total_charge},
};

constexpr std::string_view CLICK_NPC = "ClickNpc";  // No window has this name.

// These keys are numbered apart from OPEN_LINKS: 80 is a link type there and no row here. An index
// of 0 is a value that is passed on, whereas row 78 leaves its index empty.
constexpr ViewRow NPC_VIEWS[] = {
    {75, "", CLICK_NPC, 0},
    {76, "", ViewName::MaterialFbView, 0},
    {78, "Recycle", ViewName::Recycle},
    {81, "", ViewName::WorshipView, 0},
    {86, "", ViewName::Storage, 0},
    {87, "", ViewName::TeleportView, 0},
    {89, "", CLICK_NPC, 0},
    {91, "", ViewName::TowerBattleView, 0},
    {92, "", ViewName::Escort, 0},
    {93, "", ViewName::Liveness, 0},
    {94, "", ViewName::Consign, TabIndex::consign_buy_item},  // The consignment merchant's market.
};

// A linear search through either table. An unknown key gives nullopt, which DoByLinkType takes as
// the cue to try the special links.
std::optional<ViewLinkCfg> FindView(std::span<const ViewRow> rows, int key) {
  const auto row = std::ranges::find(rows, key, &ViewRow::key);
  if (row == rows.end()) return std::nullopt;
  // An empty name skips the look-up in Language, so row 75 gets an empty label while row 78 gets
  // the text of "Recycle". The label is a string of its own and is fetched anew on each call;
  // `view_name` still points at the table's constant text, which lasts as long as the program.
  return ViewLinkCfg{row->name.empty() ? "" : Language::Text("OpenLink", row->name), row->view_name,
                     row->view_index, row->view_type};
}

}  // namespace

// An empty answer does not yet make a link type unknown: 700 and 800 to 805 are answered by
// GetSpecialLinkCfg.
std::optional<ViewLinkCfg> GetOpenLinkCfg(int link_type) {
  return FindView(OPEN_LINKS, link_type);
}

std::optional<ViewLinkCfg> GetClickNpcOpenViewCfg(int index) {
  return FindView(NPC_VIEWS, index);
}

// The alternative that comes back picks the act, as RunSpecialLink has one overload for each. A
// new kind of act needs a type in SpecialLinkCfg, a case here and an overload there.
std::optional<SpecialLinkCfg> GetSpecialLinkCfg(int index) {
  switch (index) {
    case 700:
      return DescTipAct{.content = Language::Text("Marry", "Marrydesc"),
                        .title = Language::Text("Marry", "MarryTitle")};
    // Both numbers give the same empty act. What tells them apart is the link type itself, which
    // RunSpecialLink carries along and passes to OnOpenAlert.
    case 800:
    case 801:
      return MarryAlertAct{};
    case 802:
      return FlyNpcAct{.npc_id = 78, .scene_id = 2};
    case 803:
    case 804:
      return FlyNpcAct{.npc_id = 80, .scene_id = 2};
    case 805:
      return FlyNpcAct{.npc_id = 82, .scene_id = 3};
    default:
      return std::nullopt;
  }
}

// Row 1 is the single entry. A MoveToLink that keeps its default row 0 therefore finds nothing,
// and following it does nothing.
std::optional<MoveToCfg> GetMoveToCfg(int index) {
  if (index != 1) return std::nullopt;
  // Follow copies these values into the teleport message and narrows the scene to eight bits
  // there. A scene id has to stay within 0 to 255; 258 would arrive as 2.
  return MoveToCfg{.TransmissionType = TelePort::enActivityTransmit, .npc_id = 21, .scene_id = 2};
}

}  // namespace ostrel::RichTextUtil
