/*
 * Writes the text of a buff tip and keeps its remaining time up to date. `OnFlush` stores the
 * buffs and calls `RefreshDesc`, which builds the whole text anew, and a timer calls it again
 * while a time line is shown. Some buff ids only stand for a bonus kept elsewhere:
 * `GetCamouflageAttrs` fetches its attributes, `GetGroupAttrs` joins lower and upper bounds into
 * ranges, and `GetBuffAttrText` writes the lines. The other buffs are worded by their type. The
 * first buff gives the tip its name and its time.
 */
#include "client/game/tips/BuffTipView.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <array>
#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/boss/BossData.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/guild/GuildData.h"
#include "client/game/role/RoleData.h"
#include "client/game/vip/VipData.h"
#include "client/game/zhanjiang/ZhanjiangData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/GameAttributeType.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"

#include <fmt/format.h>

namespace ostrel {
namespace {

constexpr double FONT_SIZE = 16;
constexpr double TIME_FONT_SIZE = 20;
constexpr int NEWCOMER_TYPE = 74;
constexpr int INVISIBLE_TYPE = 63;
constexpr int XUELIAN_TYPE = 139;  // Heals now and then, by the buff table's row.
constexpr int HUIFU_TYPE = 103;    // Heals every second.
constexpr std::array GROUP_ATTR_LIST{1009, 1013, 1017, 1021, 1025};  // Lower bounds, + 1000.

// The buff ids that stand for a rank head title, and the title's table.
const std::map<int, int> HEAD_TITLE_BUFFS{{38, 30}, {39, 26}, {40, 29}, {41, 1}, {42, 2}};
// The buff ids that stand for the VIP, guild, boss-soul, hero and circle bonuses.
constexpr int VIP_BUFF = 45;
constexpr int GUILD_BUFF = 46;
constexpr int SOUL_BUFF = 47;
constexpr int HERO_MERGE_BUFF = 48;
constexpr int CIRCLE_BUFF = 49;
constexpr std::array BONUS_BUFFS{VIP_BUFF, GUILD_BUFF, SOUL_BUFF, HERO_MERGE_BUFF, CIRCLE_BUFF};

// The row of the server's buff table for a buff id; none when the table has none.
std::optional<Json> FindStdBuff(int buff_id) {
  if (ConfigManager::Instance == nullptr) return std::nullopt;
  for (const Json& row : ConfigManager::Instance->GetServerConfig("buff/StdBuff").Items()) {
    if (row["id"].IsNumber() && row["id"].AsInt() == buff_id) return row;
  }
  return std::nullopt;
}

// Only the last digit of the attribute is used, so 23 gives 3.
int BaseProf() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)) % 10;
}

// A table's attribute list; entries without a numeric type are left out.
std::vector<AttrEntry> ReadAttrs(const Json& list) {
  std::vector<AttrEntry> attrs;
  for (const Json& entry : list.Items()) {
    if (!entry["type"].IsNumber()) continue;
    attrs.push_back({entry["type"].AsInt(), entry["value"].AsDouble()});
  }
  return attrs;
}

// A whole number without decimals, else at most two.
std::string FormatNumber(double value) {
  if (value == std::floor(value)) return fmt::format("{}", static_cast<int64_t>(value));
  std::string text = fmt::format("{:.2f}", value);
  while (text.back() == '0') text.pop_back();
  return text;
}

// The list holds the types of joined ranges, so a lower bound of type 9 is found as 1009.
bool IsLowerBound(int type) {
  return std::ranges::find(GROUP_ATTR_LIST, type + 1000) != GROUP_ATTR_LIST.end();
}
// An upper bound's type is two above its lower bound's: 11 is found as 11 - 2 + 1000 = 1009. With
// the types listed, none is both a lower and an upper bound.
bool IsUpperBound(int type) {
  return std::ranges::find(GROUP_ATTR_LIST, type - 2 + 1000) != GROUP_ATTR_LIST.end();
}

// Fractions and ten-thousandths both end as percentages: 0.15 of the first kind and 1500 of the
// second are each written as 15%.
std::string FormatValue(int type, double value) {
  if (RoleData::IsFloatAttr(type)) return FormatNumber(value * 100) + "%";
  if (RoleData::IsTenThousandPerAttr(type)) return FormatNumber(value / 100) + "%";
  return FormatNumber(value);
}

// A negative value brings its own minus sign, so only a positive one is given a sign here.
std::string SingleLine(const std::string& name, int type, double value) {
  return name + (value > 0 ? " +" : " ") + FormatValue(type, value) + "\n";
}

}  // namespace

BuffTipView::BuffTipView() {
  config_tab = {{"item_tip_ui_cfg", "layout_buff_tip"}};
  texture_path_list = {"res/xui/common.png", "res/xui/scene.png"};
}

// Works in two passes, because the two bounds of a range may come in either order and a bound can
// be joined only once its partner is known. No attributes at all (nullopt) stays distinct from an
// empty list.
std::optional<std::vector<BuffAttr>> BuffTipView::GetGroupAttrs(
    const std::optional<std::vector<AttrEntry>>& attrs) {
  if (!attrs) return std::nullopt;
  std::map<int, double> lower;
  std::map<int, double> upper;
  for (const AttrEntry& entry : *attrs) {
    if (IsLowerBound(entry.type)) lower[entry.type] = entry.value;
    if (IsUpperBound(entry.type)) upper[entry.type] = entry.value;
  }
  std::vector<BuffAttr> merged;
  for (const AttrEntry& entry : *attrs) {
    // Type 9 with value 5 and type 11 with value 10 become one entry of type 1009 with the values
    // 5 and 10. The upper bound is then skipped at its own turn, while a bound without its partner
    // is kept as a plain entry.
    if (IsLowerBound(entry.type) && upper.contains(entry.type + 2)) {
      merged.push_back({1000 + entry.type, entry.value, upper[entry.type + 2]});
    } else if (!(IsUpperBound(entry.type) && lower.contains(entry.type - 2))) {
      merged.push_back({entry.type, entry.value});
    }
  }
  // Stable by type modulo 1000: entries of one kind keep their order.
  std::vector<std::pair<int, size_t>> order;
  // The index is the second sort key because `std::ranges::sort` does not keep equal elements in
  // order by itself. The modulo sorts a joined 1009 among the entries of type 9.
  for (size_t i = 0; i < merged.size(); ++i) order.emplace_back(merged[i].type % 1000, i);
  std::ranges::sort(order);
  std::vector<BuffAttr> sorted;
  for (const auto& [kind, i] : order) sorted.push_back(merged[i]);
  return sorted;
}

std::string BuffTipView::GetBuffAttrText(const BuffAttr& attr) {
  // The name is looked up by the full type, so a joined range can have a name of its own, while
  // its numbers are formatted by the plain type: 1009 takes the format of 9. A type without a name
  // gives no line.
  const auto name = Language::Find("Role", "BuffAttrName", attr.type);
  if (!name) return {};
  const int kind = attr.type % 1000;
  if (attr.value_r)
    return *name + " " + FormatValue(kind, attr.value) + "-" + FormatValue(kind, *attr.value_r) + "\n";
  return SingleLine(*name, kind, attr.value);
}

// Must agree with `GetCamouflageAttrs`: an id accepted here without a case there would show no
// attributes and still hide the time line.
bool BuffTipView::IsCamouflage(int buff_id) {
  return HEAD_TITLE_BUFFS.contains(buff_id) || std::ranges::find(BONUS_BUFFS, buff_id) != BONUS_BUFFS.end();
}

std::optional<std::vector<AttrEntry>> BuffTipView::GetCamouflageAttrs(int buff_id) {
  if (const auto title = HEAD_TITLE_BUFFS.find(buff_id); title != HEAD_TITLE_BUFFS.end())
    return GetCamouflageHeadtitleBuff(title->second);
  switch (buff_id) {
    case GUILD_BUFF:
      return GetCamouflageGuildBuff();
    case SOUL_BUFF:
      return GetCamouflageSoulBuff();
    case CIRCLE_BUFF:
      return GetCamouflageCircleBuff();
    case VIP_BUFF:
      return GetCamouflageVipBuff();
    case HERO_MERGE_BUFF:
      return GetCamouflageZJBuff();
    default:
      return std::nullopt;
  }
}

std::optional<std::vector<AttrEntry>> BuffTipView::GetCamouflageHeadtitleBuff(int title) {
  if (ConfigManager::Instance == nullptr) return std::nullopt;
  // Only the first row of the title's table is read.
  return ReadAttrs(
      ConfigManager::Instance->GetServerConfig("rank/headTitle/headTitle" + std::to_string(title))
          .At(0)["staitcAttrs"]);
}

std::optional<std::vector<AttrEntry>> BuffTipView::GetCamouflageVipBuff() {
  // Without VIP data the level is taken as 0, and the table is still asked for that level's row.
  const int level = VipData::Instance != nullptr ? VipData::Instance->vip_level : 0;
  const std::optional<Json> row = VipData::GetVipGradeCfgByLevel(level);
  if (!row || !row->Has("attrcalc")) return std::nullopt;
  return ReadAttrs((*row)["attrcalc"]);
}

std::optional<std::vector<AttrEntry>> BuffTipView::GetCamouflageGuildBuff() {
  if (GuildData::Instance == nullptr) return std::nullopt;
  const int level = GuildData::Instance->GetGuildInfo().cur_guild_level;
  if (level <= 0) return std::nullopt;
  const std::optional<Json> row = GuildData::GetGuildLevelCfgBylevel(level);
  if (!row) return std::nullopt;
  return ReadAttrs((*row)["guildLevelWelfare"]);
}

std::optional<std::vector<AttrEntry>> BuffTipView::GetCamouflageSoulBuff() {
  if (BossData::Instance == nullptr) return std::nullopt;
  const auto [grade, point] = BossData::Instance->GetSoulLevel();
  const SoulPointRow* row = grade > 0 ? BossData::Instance->GetSoulPoint(grade, point) : nullptr;
  const int prof = BaseProf();
  // The attribute lists are indexed by profession, counted from 1, so the range is checked before
  // 1 is subtracted.
  if (row == nullptr || prof < 1 || prof > static_cast<int>(row->addAttrs.size())) return std::nullopt;
  std::vector<AttrEntry> attrs;
  for (const SoulAttr& attr : row->addAttrs[static_cast<size_t>(prof) - 1])
    attrs.push_back({attr.type, attr.value});
  return attrs;
}

std::optional<std::vector<AttrEntry>> BuffTipView::GetCamouflageZJBuff() {
  const auto lines = ZhanjiangData::GetHeroAttrData();
  if (!lines) return std::nullopt;
  std::vector<AttrEntry> attrs;
  for (const ZhanjiangData::MergeLine& line : lines->second) {
    if (line.type == "fight_power") continue;  // The only line whose type is not a number.
    attrs.push_back({line.row.type, line.row.value});
    // A range is split into two entries two types apart, the form in which `GetGroupAttrs` expects
    // bounds. It joins them again when the type is one of its lower bounds.
    if (line.row.value_r) attrs.push_back({line.row.type + 2, *line.row.value_r});
  }
  return attrs;
}

std::optional<std::vector<AttrEntry>> BuffTipView::GetCamouflageCircleBuff() {
  const int circle = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_CIRCLE));
  if (circle <= 0 || ConfigManager::Instance == nullptr) return std::nullopt;
  const Json table =
      ConfigManager::Instance->GetServerConfig("vocation/circleAddProp/prop" + std::to_string(BaseProf()));
  const size_t rows = table.Size();
  // An empty table must leave here, since the index below would otherwise wrap around below zero.
  if (rows == 0) return std::nullopt;
  // Circle 1 takes the first row, and a circle beyond the table takes the last: circle 5 with
  // three rows reads index 2.
  return ReadAttrs(table.At(std::min(static_cast<size_t>(circle), rows) - 1));
}

void BuffTipView::OnFlush(const FlushParams& param_list, int) {
  const auto* buffs = param_list[ALL_KEY].Find(BUFFS);
  // An empty or missing list leaves the tip as it was.
  if (buffs == nullptr || buffs->empty()) return;
  // The buffs are copied because the timer's later calls of `RefreshDesc` read them after the
  // parameters are gone.
  buffs_ = *buffs;
  const BuffTipRecord& first = buffs_.front();
  // Both conditions are needed: a buff of this group keeps its own name once the role has no trial
  // time left.
  const bool trial = first.buff_group == VIP_EXPERIENCE_BUFF_GROUP &&
                     RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME) > 0;
  ui.Text("text_buff_name").setString(trial ? Language::Text("ExpJade", "BuffName") : first.buff_name);
  // Has to run before the timer is considered, since it sets `shows_time_`.
  RefreshDesc();
  // Only a shown time line needs redrawing.
  if (shows_time_ && !refresh_timer_.IsActive() && GlobalTimerQuest != nullptr) {
    // With 10.4 seconds left this gives 12 runs a second apart, enough for the last ones to draw a
    // time of zero.
    const int times = static_cast<int>(std::floor(first.buff_time - Status.NowTime)) + 2;
    refresh_timer_ = GlobalTimerQuest->AddTimesTimer([this] { RefreshDesc(); }, 1, std::max(times, 1));
  }
}

void BuffTipView::RefreshDesc() {
  // The code below reads the first buff, which an empty list does not have.
  if (buffs_.empty()) return;
  std::string text;
  // One buff that sets this hides the time line for the whole tip.
  bool hides_time = false;
  for (const BuffTipRecord& buff : buffs_) {
    // The id is tested before the types, so a buff that stands for a bonus is written by that
    // bonus whatever its type is.
    if (IsCamouflage(buff.buff_id)) {
      for (const BuffAttr& attr :
           GetGroupAttrs(GetCamouflageAttrs(buff.buff_id)).value_or(std::vector<BuffAttr>{}))
        text += GetBuffAttrText(attr);
      hides_time = true;
    } else if (buff.buff_type == NEWCOMER_TYPE) {
      text += Language::Format("Role", "BuffXinShou", COMMON_CONSTS::XIN_SHOU_LEVEL) + "\n\n";
      hides_time = true;
    } else if (buff.buff_type == INVISIBLE_TYPE) {
      text += Language::Text("Role", "BuffYinshen") + "\n\n";
    } else if (buff.buff_type == XUELIAN_TYPE) {
      if (const std::optional<Json> row = FindStdBuff(buff.buff_id)) {
        const Json& r = *row;
        text += Language::Format("Role", "BuffXueLian", FormatNumber(buffs_.front().buff_value),
                                 r["interval"].AsInt(), r["param"].AsInt(), r["interval"].AsInt(),
                                 r["param2"].AsInt()) +
                "\n";
      }
      hides_time = true;
    } else if (buff.buff_type == HUIFU_TYPE) {
      if (FindStdBuff(buff.buff_id))
        text += Language::Format("Role", "BuffHuiFu", FormatNumber(buffs_.front().buff_value)) + "\n";
    } else if (const auto name = Language::Find("Role", "BuffAttrName", buff.buff_type)) {
      if (buff.buff_type != GAME_ATTRIBUTE_TYPE::HP_ADD) {
        text += SingleLine(*name, buff.buff_type, buff.buff_value);
      } else if (const std::optional<Json> row = FindStdBuff(buff.buff_id)) {
        // Over `times` seconds, the whole amount; a loss is written as the amount lost.
        const int times = (*row)["times"].AsInt();
        // A value of -5 with 10 in `times` gives 50. The sign is dropped here because the choice
        // of text already says whether health is lost or gained.
        const std::string total = FormatNumber(times * std::abs(buff.buff_value));
        text +=
            Language::Format("Role", buff.buff_value < 0 ? "BuffReduceHp" : "BuffAddHp", times, total) + "\n";
      }
    }
  }
  line_count_ = static_cast<int>(buffs_.size());
  const BuffTipRecord& first = buffs_.front();
  shows_time_ = !hides_time && first.buff_time > 0;
  if (shows_time_) {
    // The time is held at zero because the timer may still run shortly after the buff has ended.
    text += "{colorandsize;00ff00;" + std::to_string(static_cast<int>(TIME_FONT_SIZE)) + ";" +
            Language::Text("Common", "RemainTime") + ": " +
            TimeUtil::FormatSecond2HMS(std::max(0.0, first.buff_time - Status.NowTime)) + "}";
    ++line_count_;
  } else {
    // Stops a timer left running from a flush that did show a time line.
    refresh_timer_.Reset();
  }
  // Stored before the widget is looked for, so the text, the line count and `shows_time_` are up
  // to date even in a layout without it.
  desc_text_ = text;
  if (!ui.Has("rich_buff_dec")) return;
  RichTextUtil::ParseRichText(ui.Rich("rich_buff_dec"), text, FONT_SIZE, Str2C3b("fff7d8"));
  // The background has room for three lines as it is. Five buffs and a time line count as 6 and
  // add three times `LINE_GROWTH`.
  const double growth = line_count_ > 3 ? (line_count_ - 3) * LINE_GROWTH : 0;
  XImage& background = ui.Image("img9_bg");
  background.setContentWH(BG_WIDTH, BG_HEIGHT + growth);
  // For an image placed by its centre, moving down by half the growth keeps the top edge where it
  // was, so the background grows downwards only.
  background.setPositionY(BG_HEIGHT / 2 - growth / 2);
}

}  // namespace ostrel
