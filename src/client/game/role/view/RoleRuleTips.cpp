/*
 * Builds the text of five rule tips and draws it in a panel that grows with the text. A shown
 * index passes from ShowIndexCallBack through OnFlush to BuildRuleTipLines, which picks a builder;
 * SetDataList keeps the result in lines_, and FlushView turns it into rich-text rows. The builders
 * share one pattern: what is reached now, then what the next level asks, which pieces already meet
 * it and what it gives. Missing data shortens a tip instead of failing.
 */
#include "client/game/role/view/RoleRuleTips.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/RoleRuleData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/GrowthSuitPort.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr int SUIT_PIECES = 10;     // Worn pieces an equipment suit asks.
constexpr int LINK_PAL_PIECES = 2;  // And a link-pal suit.
constexpr int SKIPPED_SLOT = 4;     // The decoration has no part in the suits.
// EquipSuitTip also compares this with a slot number. That works because slot 4 is skipped, which
// makes slot 5 the fifth name; a change here or to SKIPPED_SLOT must keep the two in step.
constexpr int NAMES_PER_ROW = 5;

using Lines = std::vector<std::string>;

std::string T(std::string_view group, std::string_view key) {
  return Language::Text(group, key);
}

// Takes any list whose entries have a type and a value, copies it into the form CommonDataManager
// works on, and adds one line per formatted attribute. With by_profession the list first passes
// through ExceptLocalJobAttr; the stone tip turns that off.
template <class Attrs>
void AddAttrLines(Lines& lines, const Attrs& attrs, bool by_profession = true) {
  CommonDataManager::AttrList list;
  for (const auto& attr : attrs) list.push_back({.type = attr.type, .value = attr.value});
  list = CommonDataManager::AddAttr({}, list);
  if (by_profession) list = CommonDataManager::ExceptLocalJobAttr(std::move(list));
  std::vector<AttrBonus> bonuses;
  for (const AttrEntry& entry : list) bonuses.push_back({.type = entry.type, .value = entry.value});
  for (const AttrRow& row : RoleData::FormatRoleAttrStr(bonuses))
    lines.push_back(row.type_str + row.value_str);
}

struct NamedPiece {
  std::string name;
  bool qualifies = false;
  bool break_after = false;
};

std::string NamesLine(std::string_view group, const std::vector<NamedPiece>& pieces) {
  std::string line;
  for (const NamedPiece& piece : pieces) {
    // The name is escaped because the whole line is parsed as rich text later, where markup
    // characters in a name would be read as tags. Whether the piece qualifies only selects the
    // template.
    line += Language::Format(group, piece.qualifies ? "nameRich" : "name1", RichTextUtil::Escape(piece.name));
    if (piece.break_after) line += "\n";
  }
  return line;
}

std::string NameAt(const std::vector<std::string>& names, size_t index) {
  // A list shorter than the slots gives an empty name instead of a read past its end.
  return index < names.size() ? names[index] : std::string();
}

Lines EquipUpTip() {
  constexpr std::string_view G = "ruleTips";
  Lines lines{T(G, "lan1"), T(G, "lan2")};
  const EquipmentData* data = EquipmentData::Instance;
  if (data == nullptr) return lines;
  const auto current = data->GetCurCoordinatesStrengthLvConfig();
  if (current.row != nullptr) {
    AddAttrLines(lines, current.row->attr);
  } else {
    lines.push_back(T(G, "lan3"));
  }
  lines.push_back(T(G, "lan6"));
  const auto next = data->GetNextCoordinatesStrengthConfigByCurLevel();
  std::vector<NamedPiece> pieces;
  int qualifying = 0;
  for (const auto& [slot, record] : data->GetStrengthList()) {
    const int number = static_cast<int>(slot);
    if (number == SKIPPED_SLOT) continue;
    // Each piece is measured against the level the next step asks: at a threshold of 5, levels 4,
    // 5 and 7 give two qualifying pieces.
    const bool qualifies = record.strengthen_level >= next.threshold;
    qualifying += qualifies ? 1 : 0;
    // The size is read before the piece is added, so the break falls after the fifth name, and
    // only there. Counting listed pieces rather than slots keeps the skipped slot from shifting
    // it.
    pieces.push_back({.name = NameAt(data->GetNameList(), static_cast<size_t>(number)),
                      .qualifies = qualifies,
                      .break_after = pieces.size() + 1 == NAMES_PER_ROW});
  }
  // A threshold of 0 asks nothing, so the line with the counts is left out. The total in it is the
  // number of listed pieces, without the skipped slot.
  if (next.threshold > 0) {
    lines.push_back(Language::Format(G, "lan4", next.threshold, qualifying, static_cast<int>(pieces.size())));
  }
  lines.push_back(NamesLine(G, pieces));
  if (next.row != nullptr) AddAttrLines(lines, next.row->attr);
  return lines;
}

Lines GodSuitTip() {
  constexpr std::string_view G = "GodEquipRuleTips";
  Lines lines{T(G, "lan1"), T(G, "lan2")};
  const GrowthSuitPort& god = GrowthSuitPort::Get();
  const std::map<int, int> levels = god.GetGodAdvancedList();
  const std::map<int, bool> worn = god.GetGodWornFlags();
  const std::vector<SuitTierRow> rows = god.GetGodSuitRows();
  const std::vector<std::string> names = god.GetGodEquipNames();
  int lowest = -1;
  // A suit is as good as its weakest piece. The -1 means no level seen yet: levels 3, 5 and 2 give
  // 3, 3 and then 2, and an empty list leaves -1.
  for (const auto& [slot, level] : levels) lowest = lowest < 0 ? level : std::min(lowest, level);
  const SuitTierRow* current = nullptr;
  // Starts at the last tier, and next_level stays 0 unless a tier above the lowest level is found.
  // That 0 is how the end of the tiers is recognised further down.
  const SuitTierRow* next = rows.empty() ? nullptr : &rows.back();
  int next_level = 0;
  // Both loops count on rows that rise by level: this one keeps the last tier at or below the
  // lowest level, the other stops at the first above it. With tiers 1, 3 and 5 and a lowest level
  // of 3, current is tier 3 and next is tier 5.
  for (const SuitTierRow& row : rows) {
    if (row.level <= lowest) current = &row;
  }
  for (const SuitTierRow& row : rows) {
    if (row.level > lowest) {
      next = &row;
      next_level = row.level;
      break;
    }
  }
  int worn_count = 0;
  for (int slot = 1; slot <= GrowthSuitPort::GOD_PIECES; ++slot) {
    const auto found = worn.find(slot);
    worn_count += found != worn.end() && found->second ? 1 : 0;
  }
  std::vector<NamedPiece> pieces;
  // Only a full set has a tier in force. With a piece missing, the part after this block marks the
  // names by whether they are worn, not by level.
  if (worn_count == GrowthSuitPort::GOD_PIECES) {
    if (current != nullptr) AddAttrLines(lines, current->attr);
    lines.push_back(T(G, "lan6"));
    // True once no tier lies above: with tiers up to 5 and a lowest level of 5, next_level is
    // still 0, and 0 <= 5 ends the tip.
    if (next_level <= lowest) {
      lines.push_back(T(G, "lan8"));
      return lines;
    }
    int qualifying = 0;
    for (int slot = 1; slot <= GrowthSuitPort::GOD_PIECES; ++slot) {
      const auto level = levels.find(slot);
      const bool qualifies = level != levels.end() && level->second >= next_level;
      qualifying += qualifies ? 1 : 0;
      // Slots count from 1 and names from 0, hence the shift by one.
      pieces.push_back({.name = NameAt(names, static_cast<size_t>(slot - 1)), .qualifies = qualifies});
    }
    // Filled in two steps: the tier's level selects the text, then the counts go into it.
    lines.push_back(
        FormatText(Language::Text(G, "lan7", next_level), qualifying, GrowthSuitPort::GOD_PIECES));
    lines.push_back(NamesLine(G, pieces));
    if (next != nullptr) AddAttrLines(lines, next->attr);
    return lines;
  }
  lines.push_back(T(G, "lan3"));
  lines.push_back(T(G, "lan6"));
  for (int slot = 1; slot <= GrowthSuitPort::GOD_PIECES; ++slot) {
    const auto found = worn.find(slot);
    pieces.push_back({.name = NameAt(names, static_cast<size_t>(slot - 1)),
                      .qualifies = found != worn.end() && found->second});
  }
  lines.push_back(FormatText(Language::Text(G, "lan7", 1), worn_count, GrowthSuitPort::GOD_PIECES));
  lines.push_back(NamesLine(G, pieces));
  if (next != nullptr) AddAttrLines(lines, next->attr);
  return lines;
}

std::string SuitName(const SuitRow* row) {
  return row != nullptr ? RichTextUtil::Escape(row->name) : std::string();
}

int SuitIdAt(const std::map<int, int>& by_slot, int slot) {
  // A slot without an entry counts as 0, which is below the level + 1 that callers compare with,
  // so an empty slot does not qualify.
  const auto found = by_slot.find(slot);
  return found == by_slot.end() ? 0 : found->second;
}

// A suit tip's lines of the level reached (at none, the first level's name and "not reached") and the heading
// of the next; the next level's row, or nothing, with the line that says the last is reached.
const SuitRow* AddSuitLevelLines(Lines& lines, std::string_view group, int kind, int level, int first_id) {
  // At level 0 there is no row in force, so the first one lends its name. For the equipment suit,
  // whose first id is 1, level 0 names row 1 here and returns row 1 as the next; level 3 shows row
  // 3 and returns row 4.
  const SuitRow* current = RoleRuleData::GetConfigData(kind, level == 0 ? first_id : level);
  lines.push_back(Language::Format(group, "lan2", SuitName(current)));
  if (level == 0) {
    lines.push_back(T(group, "lan3"));
  } else if (current != nullptr) {
    AddAttrLines(lines, current->attrs);
  }
  lines.push_back(T(group, "lan4"));
  const SuitRow* next = RoleRuleData::GetConfigData(kind, level + 1);
  // Callers stop at a null result, so this is then the tip's last line.
  if (next == nullptr) lines.push_back(T(group, "lan7"));
  return next;
}

Lines EquipSuitTip() {
  constexpr std::string_view G = "EquipSuitTips";
  Lines lines{T(G, "lan1")};
  if (EquipData::Instance == nullptr) return lines;
  const int level = EquipData::Instance->GetSuitEquipLevel();
  const SuitRow* next = AddSuitLevelLines(lines, G, RoleRuleData::KIND_EQUIP_SUIT, level, 1);
  if (next == nullptr) return lines;
  lines.push_back(
      Language::Format(G, "lan5", SuitName(next), RoleRuleData::GetSuitNum(level + 1), SUIT_PIECES));
  const std::vector<std::string> names = Language::List("Role", "EquipName");
  std::vector<NamedPiece> pieces;
  // The bound is inclusive because one slot is skipped and has no name. With ten names the slots
  // run from 0 to 10: slots 0 to 3 read entries 0 to 3, and slots 5 to 10 read entries 4 to 9.
  for (int slot = 0; slot <= static_cast<int>(names.size()); ++slot) {
    if (slot == SKIPPED_SLOT) continue;
    const size_t entry = static_cast<size_t>(slot < SKIPPED_SLOT ? slot : slot - 1);
    pieces.push_back({.name = NameAt(names, entry),
                      .qualifies = SuitIdAt(EquipData::Instance->GetSuitIndexLevel(), slot) >= level + 1,
                      .break_after = slot == NAMES_PER_ROW});
  }
  lines.push_back(NamesLine(G, pieces));
  AddAttrLines(lines, next->attrs);
  return lines;
}

Lines StoneSuitTip() {
  constexpr std::string_view G = "StoneSuitTips";
  Lines lines{T(G, "lan1"), T(G, "lan2")};
  const GrowthSuitPort& stones = GrowthSuitPort::Get();
  const std::vector<StoneTierRow> tiers = stones.GetStoneTiers();
  int reached = 0;
  // Searched from the top, so the highest tier that is met wins even if a lower one is not. Tiers
  // are numbered from 1 here, leaving 0 for none.
  for (int tier = static_cast<int>(tiers.size()); tier >= 1; --tier) {
    const StoneTierRow& row = tiers[static_cast<size_t>(tier - 1)];
    if (row.count <= stones.GetInlaidStoneCount(row.level)) {
      reached = tier;
      break;
    }
  }
  if (reached == 0) {
    lines.push_back(T(G, "lan3"));
  } else {
    const StoneTierRow& row = tiers[static_cast<size_t>(reached - 1)];
    // The tier's own count stands where the next tier's line has the inlaid count, so stones
    // beyond the need do not show.
    lines.push_back(Language::Format(G, "lan5", row.count, row.level, row.count, row.count));
    AddAttrLines(lines, row.prop, false);
  }
  lines.push_back(T(G, "lan4"));
  // Also catches an empty table, where 0 >= 0, and so guards the index below.
  if (reached >= static_cast<int>(tiers.size())) {
    lines.push_back(T(G, "lan7"));
    return lines;
  }
  // Since reached counts from 1, it is also the index of the tier after it: at reached 2 the
  // current tier is entry 1 and the next is entry 2.
  const StoneTierRow& next = tiers[static_cast<size_t>(reached)];
  lines.push_back(Language::Format(G, "lan6", next.count, next.level, stones.GetInlaidStoneCount(next.level),
                                   next.count));
  AddAttrLines(lines, next.prop, false);
  return lines;
}

Lines LinkPalTip() {
  constexpr std::string_view G = "LinkPalTips";
  Lines lines{T(G, "lan1")};
  if (EquipData::Instance == nullptr) return lines;
  const int level = EquipData::Instance->GetSuitLinkPalLevel();
  const SuitRow* next =
      AddSuitLevelLines(lines, G, RoleRuleData::KIND_LINK_PAL, level, RoleRuleData::FIRST_LINK_PAL_ID);
  if (next == nullptr) return lines;
  lines.push_back(Language::Format(G, "lan5", SuitName(next), RoleRuleData::GetSuitLinkPalNum(level + 1),
                                   LINK_PAL_PIECES));
  const std::vector<std::string> names = Language::List("Role", "LinkPalName");
  std::vector<NamedPiece> pieces;
  for (size_t i = 0; i < names.size(); ++i) {
    // The names must stand in slot order, as the first belongs to Lingzhu and each further one to
    // the slot after.
    const int slot = EquipIndex::Lingzhu + static_cast<int>(i);
    pieces.push_back(
        {.name = names[i],
         .qualifies = SuitIdAt(EquipData::Instance->GetSuitLinkPalIndexLevel(), slot) >= level + 1});
  }
  lines.push_back(NamesLine(G, pieces));
  AddAttrLines(lines, next->attrs);
  return lines;
}

void PlaySound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

// Each builder puts in at least its heading, so an empty result means an unknown tip.
// ShowViewByType relies on this and then leaves the panel as it was.
std::vector<std::string> BuildRuleTipLines(int tip) {
  switch (tip) {
    case RoleRuleTipsView::EquipUp:
      return EquipUpTip();
    case RoleRuleTipsView::GodSuit:
      return GodSuitTip();
    case RoleRuleTipsView::EquipSuit:
      return EquipSuitTip();
    case RoleRuleTipsView::StoneSuit:
      return StoneSuitTip();
    case RoleRuleTipsView::LinkPal:
      return LinkPalTip();
    default:
      return {};
  }
}

RoleRuleTipsView::RoleRuleTipsView() : XuiBaseView(ViewName::RoleRule) {
  texture_path_list = {"res/xui/role.png"};
  config_tab = {{"role_rule_new_ui_cfg", "layout_rule_root", {0}}};
  can_penetrate = true;
  is_any_click_close = true;
}

RoleRuleTipsView::~RoleRuleTipsView() = default;

void RoleRuleTipsView::OpenCallBack() {
  PlaySound();
}

void RoleRuleTipsView::CloseCallBack() {
  PlaySound();
}

void RoleRuleTipsView::ShowIndexCallBack(int index) {
  Flush(index);
}

void RoleRuleTipsView::OnFlush(const FlushParams& /*keys*/, int index) {
  // Index 0 names no tip, so a refresh of it draws nothing.
  if (index != 0) ShowViewByType(index);
}

void RoleRuleTipsView::ShowViewByType(int tip) {
  std::vector<std::string> lines = BuildRuleTipLines(tip);
  if (lines.empty()) return;
  SetDataList(std::move(lines));
}

void RoleRuleTipsView::SetDataList(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  // Opening needs an index that names a tip, so a shown index of 0 falls back to EquipUp.
  if (!IsOpen()) Open(GetShowIndex() > 0 ? GetShowIndex() : RoleRuleTipsView::EquipUp);
  FlushView();
}

void RoleRuleTipsView::FlushView() {
  // Before the layout is loaded there are no widgets to fill; lines_ keeps the text for a later
  // call.
  if (!IsLoaded()) return;
  XLayout& panel = ui.Layout("layout_rule_bg");
  // The old rows leave the panel before their handles are dropped, or a second refresh would draw
  // over the first.
  for (const auto& row : rows_) row->removeFromParent();
  rows_.clear();
  double total = 0;
  std::vector<double> heights;
  for (const std::string& line : lines_) {
    auto rich = RichTextUtil::ParseRichText(line, FONT_SIZE, COLOR3B::COLOR_FFDF3C, {0, 0, WIDTH, 1});
    // Skipped before a height is stored, so heights and rows_ keep the same length and the same
    // index means the same line.
    if (!rich) continue;
    // The 2 is the gap between rows: three lines of height 20 take 22 each, 66 in all.
    const double height = rich->getInnerContainerSize().height + 2;
    heights.push_back(height);
    total += height;
    rows_.push_back(std::move(rich));
  }
  const double panel_height = total + PADDING;
  panel.setContentSize({WIDTH, panel_height});
  // The panel's own background grows with it, so the lines never lie on the window behind.
  XImage& background = ui.Image("img9_rule_bg");
  background.setContentSize({WIDTH, panel_height});
  background.setPosition({WIDTH / 2, panel_height / 2});
  // Half the padding goes above the first row and the other half remains below the last. The y
  // axis points up, so rows start near the full height and top falls by each row's height.
  double top = panel_height - PADDING / 2;
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Anchored at the top left corner, so a row hangs down from top and a wrapped line of any
    // height fits without a correction.
    rows_[i]->setAnchorPoint({0, 1});
    rows_[i]->setPosition({0, top});
    top -= heights[i];
    panel.addChild(rows_[i]);
  }
}

std::unique_ptr<XuiBaseView> MakeRoleRuleTipsView() {
  return NewView<RoleRuleTipsView>();
}

}  // namespace ostrel
