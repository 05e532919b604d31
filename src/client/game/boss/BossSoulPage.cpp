/*
 * Works out what the soul page shows and allows from one number, the role's count of activated
 * points, and draws the tip for a single point. Grades and points are counted from 1 with 12
 * points to a grade, so point p of grade g is active once the count reaches (g - 1) * 12 + p. A
 * full grade stays the current one until the next point is taken, which is why several functions
 * treat point 12 apart. The page rules keep no state and read the role through RolePort at each
 * call; the tip keeps its grade, point and last lines.
 */
#include "client/game/boss/BossSoulPage.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel::BossSoulPage {
namespace {

int Attr(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

int Count() {
  return Attr(OBJ_ATTR::ACTOR_SOUL1);
}

// The next point is the one the count would reach with one more: a count of 12 leads to grade 2,
// point 1. The result is null when the table has no row for it, which the callers take as nothing
// to activate.
const SoulPointRow* NextPoint(const BossData& data) {
  const auto [grade, point] = BossData::GetSoulLevel(Count() + 1);
  return data.GetSoulPoint(grade, point);
}

// A requirement of 0 or less is not asked for.
bool MeetsLevel(const SoulPointRow& row) {
  return (row.level <= 0 || Attr(OBJ_ATTR::CREATURE_LEVEL) >= row.level) &&
         (row.circle <= 0 || Attr(OBJ_ATTR::ACTOR_CIRCLE) >= row.circle);
}

}  // namespace

int PageCount(int count) {
  const auto [grade, point] = BossData::GetSoulLevel(count);
  // A count of 5 gives 1 page, 12 gives 2 because grade 1 is full, and 192 stays at 16. A count of
  // 0 is grade 0 with point 12, which also comes out as page 1.
  const int pages = point == SH_MAX_LEVEL && grade < SH_MAX_GRADE ? grade + 1 : grade;
  return std::clamp(pages, 1, SH_MAX_GRADE);
}

int JumpPage(int count) {
  return PageCount(count);
}

bool CanMoveTo(int page, int count) {
  // Page 3 needs a count of at least 24, all of grades 1 and 2.
  return page >= 1 && page <= SH_MAX_GRADE && (page - 1) * SH_MAX_LEVEL <= count;
}

std::vector<int> PointEffects(int page, int count) {
  const auto [grade, point] = BossData::GetSoulLevel(count);
  std::vector<int> effects(SH_MAX_LEVEL, 0);
  if (page < grade) {
    std::ranges::fill(effects, ACTIVE_EFFECT);
  } else if (page == grade) {
    std::fill_n(effects.begin(), point, ACTIVE_EFFECT);
    // The number of active points is also the zero-based index of the next one: a count of 17 is
    // grade 2, point 5, so indexes 0 to 4 are active and index 5 is next. A full grade has no such
    // index, and the test keeps the write inside the vector.
    if (point < SH_MAX_LEVEL) effects[point] = NEXT_EFFECT;
  } else if (page == grade + 1 && point == SH_MAX_LEVEL) {
    effects[0] = NEXT_EFFECT;
  }
  return effects;
}

int PageStyle(int page) {
  // Pages 1 to 4 keep their number, page 5 starts again at 1, and a remainder of 0 stands for
  // style 4.
  const int style = page % 4;
  return style == 0 ? 4 : style;
}

std::string PageTitle(const BossData& data, int page) {
  // The name is escaped so that its characters are not read as markup. The clamp turns the total
  // into this page's share: a count of 17 shows 12 on page 1, 5 on page 2 and 0 on page 3.
  std::string title = fmt::format(
      "{{wordcolor;ffff66;{}({}{})}}", RichTextUtil::Escape(BossData::GetSoulName(page)),
      std::clamp(Count() - (page - 1) * SH_MAX_LEVEL, 0, SH_MAX_LEVEL), Language::Text("Common", "Ji"));
  (void)data;
  if (page == SH_MAX_GRADE) title += Language::Text("Boss", "IsTheMaxSoul");
  return title;
}

int CheckShouHunCanAct(const BossData& data) {
  const SoulPointRow* next = NextPoint(data);
  if (next == nullptr || !MeetsLevel(*next)) return 0;
  return Attr(OBJ_ATTR::ACTOR_ENERGY) >= next->consumeEnergy ? 1 : 0;
}

// Looks at energy alone, so a role held back only by level or circle is not short. With no next
// point there is no cost to miss.
bool IsEnergyShort(const BossData& data) {
  const SoulPointRow* next = NextPoint(data);
  return next != nullptr && Attr(OBJ_ATTR::ACTOR_ENERGY) < next->consumeEnergy;
}

PointClick OnClickPoint(const BossData& data, int grade, int point) {
  // A point that is not next in line only gets its tip; the costs and requirements matter for the
  // next point alone.
  if (!data.IsGoingToAct(grade, point)) return PointClick::Tip;
  return CheckShouHunCanAct(data) > 0 ? PointClick::Activate : PointClick::ActivateAndTip;
}

ExchangeLabels GetExchangeLabels(const BossData& data) {
  const SavvySysCfg& soul = data.Tables().soul;
  const int level = Attr(OBJ_ATTR::CREATURE_LEVEL);
  ExchangeLabels labels{.level = std::to_string(level), .after_level = "--", .give_energy = "0"};
  // The row must match the level exactly, so at other levels the placeholders set above stay.
  if (const BossSoulExchangeRow* row = data.GetExchangeCfg(level)) {
    labels.after_level = std::to_string(level - soul.consumeLevel);
    labels.give_energy = std::to_string(row->giveEnery);
  }
  // With 3 exchanges a day and 1 used, the label reads 2/3.
  const int left = soul.everyDayTims - data.GetSoulInfo();
  labels.times_left = fmt::format("{}/{}", left, soul.everyDayTims);
  labels.has_times_left = left > 0;
  return labels;
}

}  // namespace ostrel::BossSoulPage

namespace ostrel {
namespace {

constexpr double PAD = 12, LINE_H = 28, DIVIDER_H = 10, TITLE_SIZE = 28, TEXT_SIZE = 20;
constexpr std::string_view GREEN = "1eff00", RED = "ff2828";

std::string Coloured(std::string_view colour, std::string_view text) {
  return fmt::format("{{wordcolor;{};{}}}", colour, text);
}

}  // namespace

BossSoulTips::BossSoulTips(const BossData& data) : XuiBaseView(), data_(data) {
  texture_path_list = {"res/xui/common.png"};
  config_tab = {{"boss_soul_tips_ui_cfg", "layout_soul_tips", {0}}};
  is_modal = true;
  is_any_click_close = true;
}

BossSoulTips::~BossSoulTips() = default;

std::vector<std::string> BossSoulTips::Lines(const BossData& data, int grade, int point) {
  const int count = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SOUL1));
  const bool active = count >= (grade - 1) * BossSoulPage::SH_MAX_LEVEL + point;
  std::vector<std::string> lines;
  lines.push_back(
      fmt::format("{}({}{}) {}", RichTextUtil::Escape(BossData::GetSoulName(grade)), point,
                  Language::Text("Common", "Ji"),
                  Coloured(active ? GREEN : RED,
                           "[" + Language::Text("Role", active ? "HadActive" : "NotActive") + "]")));
  const SoulPointRow* row = data.GetSoulPoint(grade, point);
  if (row != nullptr && (row->level > 0 || row->circle > 0)) {
    std::string need;
    if (row->circle > 0) need += Language::Format("Common", "ZhuanFormat", row->circle);
    if (row->level > 0) need += Language::Format("Role", "XXJi", row->level);
    // This has to follow the same rule as MeetsLevel, or the colour of the requirement would
    // contradict what a click on the point does.
    const bool met = (row->level <= 0 || RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) >= row->level) &&
                     (row->circle <= 0 || RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_CIRCLE) >= row->circle);
    lines.push_back(Language::Text("Boss", "UpReq") + Coloured(met ? GREEN : RED, need));
  }
  // A point without a table row is shown with a cost of 0.
  const int cost = row != nullptr ? row->consumeEnergy : 0;
  const bool covered = RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_ENERGY) >= cost;
  lines.push_back(Language::Text("Boss", "EnergyCost") +
                  Coloured(covered ? GREEN : RED, std::to_string(cost)));
  // Draw recognises a divider by this exact string, so no text line may consist of it alone.
  lines.emplace_back("-");
  std::vector<AttrBonus> attrs;
  for (const SoulAttr& attr : data.GetSoulAttrCfg(grade, point)) attrs.push_back({attr.type, attr.value});
  for (const AttrRow& attr : RoleData::FormatRoleAttrStr(attrs))
    lines.push_back(fmt::format("{}：{}", attr.type_str, attr.value_str));
  lines.emplace_back("-");
  lines.push_back(Coloured(RED, Language::Text("Boss", "ClickCanAct")));
  return lines;
}

void BossSoulTips::OpenTips(int grade, int point) {
  // Both are set before Open, because the load and flush callbacks draw from them.
  grade_ = grade;
  point_ = point;
  Open();
  Flush();
}

void BossSoulTips::LoadCallBack(int, int) {
  Draw();
}

void BossSoulTips::OnFlush(const FlushParams&, int) {
  Draw();
}

void BossSoulTips::Draw() {
  // The lines are built even before the layout is loaded, so ShownLines is current either way;
  // LoadCallBack draws them later.
  lines_ = Lines(data_, grade_, point_);
  if (!IsLoaded()) return;
  XLayout& body = ui.Layout("layout_lines");
  // Draw runs again on each flush, and without this the new lines would lie over the old ones.
  body.removeAllChildren();
  double height = PAD;
  // The rows are placed downwards from the top edge, so the full height must be known first. Five
  // text lines and two dividers take 12 + 140 + 20 + 12 = 184; the first line then has its centre
  // at 158.
  for (const std::string& line : lines_) height += line == "-" ? DIVIDER_H : LINE_H;
  height += PAD;
  double y = height - PAD;
  bool first = true;
  for (const std::string& line : lines_) {
    if (line == "-") {
      y -= DIVIDER_H;
      body.addChild(XUI::CreateImageView(WIDTH / 2, y + DIVIDER_H / 2, "res/xui/common/line_101.png"));
      continue;
    }
    y -= LINE_H;
    auto text = XUI::CreateRichText(WIDTH / 2, y + LINE_H / 2, WIDTH - 2 * PAD, LINE_H);
    RichTextUtil::ParseRichText(*text, line, first ? TITLE_SIZE : TEXT_SIZE);
    body.addChild(text);
    first = false;
  }
  body.setContentSize({WIDTH, height});
  XImage& background = ui.Image("img9_bg");
  background.setContentSize({WIDTH, height});
  background.setPosition({WIDTH / 2, height / 2});
}

}  // namespace ostrel
