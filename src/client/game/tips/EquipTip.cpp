/*
 * Fills and lays out the detail window of one piece of equipment. SetData stores the record, its
 * origin and the parameter, and each flush refills the window from these together with the item
 * configuration and the role's data. A flush runs in a fixed order of buttons, content and layout,
 * because drawing the content sets the window height and may open the comparison copy, and the
 * layout reads both. The attribute area is made in two steps: ParseEquip gathers rows as plain
 * data, and DrawAttrRows turns them into nodes. While the configuration is unknown the content
 * stays as it was, and the arrival of configurations triggers another flush.
 */
#include "client/game/tips/EquipTip.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ResPath.h"
#include "client/game/compose/ComposeData.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/godequip/GodEquipData.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/game/tips/TipButtons.h"
#include "client/game/tips/TipOperationButtons.h"
#include "client/game/tips/TipText.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemOperationPort.h"
#include "client/ports/RolePort.h"

namespace ostrel {
namespace {

using TipText::Colored;
using TipText::LABEL_COLOR;
using TipText::UNMET_COLOR;
using TipText::VALUE_COLOR;

constexpr double FONT_SIZE = 16;
// 358 of the area's 378, which leaves 10 free on each side of a row centred in it.
constexpr double ROW_WIDTH = EquipTip::AREA_WIDTH - 20;
constexpr double ROW_GAP = 3;
constexpr double MIN_ROW_HEIGHT = 18;
constexpr double FIRST_ROW_Y = 5;
constexpr double STAR_LEFT = 20;
constexpr double STAR_SCALE = 0.8;
constexpr double STAR_SPACING = 30;
constexpr int STARS_PER_GRADE = 10;
// HEADER_HEIGHT and AREA_BOTTOM take 184 of these 190, so 6 stay free between the attribute area
// and the header as long as the screen does not cap the window's height.
constexpr double CHROME_HEIGHT = 190;  // The window above and below its attribute area.
constexpr double HEADER_HEIGHT = 120;  // The cell and the requirement lines, at the top.
constexpr double AREA_BOTTOM = 64;     // Above the buttons.
constexpr int BRACKET_SPACES = 9;
constexpr std::string_view WASH_COLOR = "07cdff";
constexpr std::string_view STRENGTHEN_SHARE_COLOR = "ff7c07";
constexpr std::string_view GREEN = "00ff00";
constexpr int CELL_ZORDER = 100;
constexpr int FRONT_ZORDER = 999;

// The office row of a badge that carries its office's level; null for any other item.
const OfficeJob* OfficeJobOf(const ItemRecord& record) {
  // A record whose office_level is 0 or less never reaches the office table. The profession found
  // for the item may be empty and is passed on as it is.
  if (record.office_level <= 0 || ComposeData::Instance == nullptr) return nullptr;
  const std::optional<int> prof = ComposeData::Instance->GetOfficeProf(record.item_id);
  return ComposeData::Instance->GetOfficeItemCfg(record.office_level, prof);
}

// Null while ItemData does not exist as well as for an item without a configuration. A non-null
// result therefore proves that ItemData::Instance is set, which ShowTipContent relies on when it
// asks for the title's colour.
const ItemConfig* FindConfig(int item_id) {
  return ItemData::Instance != nullptr ? ItemData::Instance->GetItemConfig(item_id) : nullptr;
}

std::string Line(std::string_view key, const std::string& value) {
  return Language::Format("Tip", key, value);
}

std::vector<AttrBonus> ToBonuses(const std::vector<AttrEntry>& list) {
  std::vector<AttrBonus> bonuses;
  for (const AttrEntry& entry : list) bonuses.push_back({entry.type, entry.value});
  return bonuses;
}

// Drops the position keys but keeps the container's order, which matters to AdaptStrengthen: it
// takes the first matching attack type.
std::vector<AttrEntry> StaticAttrs(const ItemConfig& config) {
  std::vector<AttrEntry> list;
  for (const auto& [position, entry] : config.staitcAttrs) list.push_back(entry);
  return list;
}

// These three types are the specific counterparts of the general type 141, and those of
// IsUpperAttack the counterparts of 142. AdaptStrengthen translates between the two forms in both
// directions.
bool IsLowerAttack(int type) {
  return type == 9 || type == 13 || type == 17;
}
bool IsUpperAttack(int type) {
  return type == 11 || type == 15 || type == 19;
}

// The strengthening bonuses in the attack types that the piece itself carries.
std::vector<AttrEntry> AdaptStrengthen(const std::vector<AttrBonus>& strengthen,
                                       const std::vector<AttrEntry>& statics) {
  // The piece's order decides, not the order of the given types: with statics of types 13 and 9, a
  // search for 141, 9, 13 or 17 gives 13.
  const auto first_of = [&statics](std::initializer_list<int> types) -> std::optional<int> {
    for (const AttrEntry& entry : statics) {
      if (std::ranges::find(types, entry.type) != types.end()) return entry.type;
    }
    return std::nullopt;
  };
  const auto has = [](const std::vector<AttrEntry>& list, int type) {
    return std::ranges::any_of(list, [type](const AttrEntry& entry) { return entry.type == type; });
  };
  std::vector<AttrEntry> adapted;
  for (const AttrBonus& entry : strengthen) {
    // A general bonus takes the type of the piece's first matching attack and is dropped when
    // there is none. If the piece's only attack type is 11, {142, 8} becomes {11, 8} and {141, 5}
    // disappears.
    if (entry.type == 141 || entry.type == 142) {
      const auto type = entry.type == 141 ? first_of({141, 9, 13, 17}) : first_of({142, 11, 15, 19});
      if (type) adapted.push_back({*type, entry.value});
      continue;
    }
    // The other direction: a specific bonus goes under the general type when the piece carries
    // that. Only the first one is kept, so bonuses of 5 for types 9, 13 and 17 on a piece with
    // type 141 give one {141, 5} and not a sum of 15.
    const int general = IsLowerAttack(entry.type) ? 141 : IsUpperAttack(entry.type) ? 142 : 0;
    if (general != 0 && has(statics, general)) {
      if (!has(adapted, general)) adapted.push_back({general, entry.value});
      continue;
    }
    adapted.push_back({entry.type, entry.value});
  }
  return adapted;
}

}  // namespace

EquipTip::EquipTip() {
  config_tab = {{"item_tip_ui_cfg", "layout_equip_tip"}};
  texture_path_list = {"res/xui/equipment.png"};
  is_modal = is_any_click_close = true;
  is_async_load = false;
  zorder = COMMON_CONSTS::ZORDER_ITEM_TIPS;
}

void EquipTip::SetData(const ItemRecord& record, ItemTipFrom from, const ItemTipParam& param) {
  // Stored before opening: a window built at once refreshes within Open.
  record_ = record;
  from_ = from;
  param_ = param;
  Open();
  Flush();
}

// The cast keeps the low 16 bits, so the id has to lie within 0..65535 to name the same item
// afterwards.
void EquipTip::SetData(int item_id, ItemTipFrom from, const ItemTipParam& param) {
  SetData(ItemRecord{.item_id = static_cast<uint16_t>(item_id)}, from, param);
}

std::string EquipTip::GetEquipName(const ItemConfigRecord& config, const ItemRecord& record, ItemTipFrom) {
  if (const OfficeJob* office = OfficeJobOf(record))
    return office->name + Language::Text("Compose", "Suffix");
  return config.name;
}

// Works from the origin passed in and not from from_. An empty optional differs from an empty
// list: ShowOperationState leaves the buttons untouched for the first and hands the second on to
// be shown.
std::optional<std::vector<TipHandle>> EquipTip::GetOperationLabelByType(ItemTipFrom from) const {
  if (!record_) return std::nullopt;
  const ItemConfig* config = FindConfig(record_->item_id);
  if (config == nullptr) return std::nullopt;
  return EquipTipButtons(from, GatherTipFacts(*config, *record_, param_, from));
}

void EquipTip::LoadCallBack(int, int loaded_times) {
  // The cell, the button bindings and the subscription belong to the first load; running this
  // again would add a second cell view to the header.
  if (loaded_times > 1) return;
  const UiConfig place = ui.Ph("ph_cell");
  cell_.emplace();
  cell_->SetIsShowTips(false);
  cell_->SetPosition(place->x, place->y);
  ui.Layout("layout_header").addChild(cell_->GetView(), CELL_ZORDER);
  TipOperationButtons::Bind(ui, [this](int button) { OperationClickHandler(button); });
  ui.Button("btn_close_window").setLocalZOrder(FRONT_ZORDER);
  // Flushes on any arrival without looking at which item it concerns, so a tip opened before its
  // own configuration was known fills itself in later.
  config_arrivals_ = ItemPort::Get().NotifyItemConfigCallBack([this](const auto&) { Flush(); });
}

void EquipTip::OnFlush(const FlushParams&, int) {
  ShowOperationState();
  ShowTipContent();
  DoLayout();
}

// The copy has closing by clicks switched off, so it has to go together with the window that
// opened it. The object itself is kept for the next comparison.
void EquipTip::CloseCallBack() {
  if (compare_tip_ && compare_tip_->IsOpen()) compare_tip_->Close();
}

// The subscription's callback captures this window and leads to a flush that uses cell_, so it
// must not outlive the cell.
void EquipTip::ReleaseCallBack() {
  cell_.reset();
  attr_texts_.clear();
  config_arrivals_.Reset();
}

void EquipTip::ShowOperationState() {
  if (const auto codes = GetOperationLabelByType(from_)) TipOperationButtons::Show(ui, *codes);
}

void EquipTip::OperationClickHandler(int button) {
  if (!record_) return;
  const auto code = TipOperationButtons::Pressed(ui, button);
  if (!code || FindConfig(record_->item_id) == nullptr) return;
  // Local copies keep the pressed item's values fixed for the whole call, even if handling the
  // button leads back to SetData on this window.
  const ItemRecord record = *record_;
  const ItemTipParam param = param_;
  const ItemTipFrom from = from_;
  if (TipsCtrl::Instance != nullptr) TipsCtrl::Instance->UseItem(*code, record, param, from);
  Close();
}

void EquipTip::ShowTipContent() {
  const ItemConfig* config = record_ ? FindConfig(record_->item_id) : nullptr;
  // Without a configuration nothing below is redrawn and window_height_ keeps its last value.
  if (config == nullptr) return;
  ShowCompare(*config);
  ui.Button("btn_close_window").setVisible(!is_compare_);
  ui.Image("img_stamp").setVisible(record_->frombody);
  cell_->SetData(AnyValue(*record_));
  ShowHeader(*config);
  DrawAttrRows(ParseEquip(*config));
  XText& title = ui.Text("lbl_item_name");
  title.setString(GetEquipName(*config, *record_, from_));
  title.setColor(ItemData::Instance->GetItemColor(record_->item_id));
}

void EquipTip::ShowCompare(const ItemConfig& config) {
  // The is_compare_ test ends the chain: the copy runs this same code and would otherwise open a
  // copy of its own. A piece already on the body has nothing to be compared with.
  if (record_->frombody || param_.not_compare || is_compare_ || EquipData::Instance == nullptr) return;
  const EquipData::Record worn = EquipData::Instance->GetEquipByType(config.type);
  if (!worn) return;
  // Made on first need and reused afterwards. The copy is neither modal nor closed by clicks, so
  // it does not get in the way of the window it accompanies.
  if (!compare_tip_) {
    compare_tip_ = NewView<EquipTip>();
    compare_tip_->is_compare_ = true;
    compare_tip_->SetModal(false);
    compare_tip_->SetIsAnyClickClose(false);
  }
  // The origin FROM_EQUIP_COMPARE is what makes the copy's own DoLayout place it right of the
  // centre.
  compare_tip_->SetData(*worn, FROM_EQUIP_COMPARE);
}

void EquipTip::ShowHeader(const ItemConfig& config) {
  const auto value = [](std::string_view text, bool met = true) {
    return Colored(met ? VALUE_COLOR : UNMET_COLOR, text);
  };
  const RolePort& role = RolePort::Get();
  // The lines for a piece without a profession or sex condition; the loop replaces them when it
  // meets such a condition. Level and circle start at 0 for the same reason. If a kind of
  // condition occurs twice, the last one counts.
  std::string prof = Line("Prof", value(TipText::ProfName(0)));
  std::string sex = Line("Sex", value(Language::Text("Common", "No")));
  int level = 0;
  int circle = 0;
  for (const ItemCondition& condition : config.conds) {
    const int v = condition.value;
    if (condition.cond == UseCondition::ucLevel) level = v;
    if (condition.cond == UseCondition::ucMinCircle) circle = v;
    if (condition.cond == UseCondition::ucGender) {
      const auto name = Language::Find("Common", "SexName", v).value_or("");
      sex = Line("Sex", value(name, v == role.GetAttr(OBJ_ATTR::ACTOR_SEX)));
    }
    if (condition.cond == UseCondition::ucJob) {
      // Job 0 stands for no restriction, so it counts as met whatever the role's profession is.
      prof = Line("ZhuangBeiProf",
                  value(TipText::ProfName(v), v == 0 || v == role.GetAttr(OBJ_ATTR::ACTOR_PROF)));
    }
  }
  // Both requirements have to hold. With level 70 and circle 2 asked, a role of level 80 in circle
  // 1 does not meet them.
  const bool met =
      role.GetAttr(OBJ_ATTR::CREATURE_LEVEL) >= level && role.GetAttr(OBJ_ATTR::ACTOR_CIRCLE) >= circle;
  std::string level_line;
  if (circle > 0) {
    level_line = Language::Format("Tip", met ? "ZhuanDengJi4" : "ZhuanDengJi3", circle);
  } else {
    level_line = Line("DengJi", value(std::to_string(level), met));
  }
  const auto draw = [this](std::string_view name, const std::string& text) {
    RichTextUtil::ParseRichText(ui.Rich(name), text, FONT_SIZE, Str2C3b(LABEL_COLOR));
  };
  draw("rich_type", Line("ZhuangBeiLeiXing", value(ItemData::GetItemTypeName(config.type))));
  draw("rich_prof", prof);
  // The line is still filled for these two ring types and only hidden, so setVisible has to run on
  // each refresh: the same window may show another type next.
  ui.Rich("rich_prof").setVisible(config.type != itSpecialRing && config.type != itDizzyRing);
  draw("rich_level", level_line);
  draw("rich_sex", sex);
}

// The record's own hand position is used for FROM_BAG_EQUIP, or when EquipmentData does not exist;
// for other origins EquipmentData picks the hand by the item's type. The result may be negative
// for a type without a slot, and ParseEquip checks for that before using it.
int EquipTip::StrengthSlot(const ItemConfig& config) const {
  int hand = record_->hand_pos;
  if (from_ != FROM_BAG_EQUIP && EquipmentData::Instance != nullptr) {
    hand = EquipmentData::Instance->GetBetterStrengthHandPos(config.type);
  }
  return EquipPort::Get().GetEquipIndexByType(config.type, hand);
}

// Collects the sections as data without touching a node. The counter grows by one with each text
// row, while dividers and the star row reuse its current value, so they stay attached to the text
// row added before them.
std::vector<EquipTip::AttrRow> EquipTip::ParseEquip(const ItemConfig& config) const {
  std::vector<AttrRow> rows;
  int sequence = 0;
  const auto add = [&rows, &sequence](std::string text) { rows.push_back({++sequence, std::move(text)}); };
  const auto divider = [&rows, &sequence] { rows.push_back({sequence, {}, true}); };

  // Obtain-way.
  add(config.getWay);
  divider();

  // Description, with what the guild depot asks or gives; the lines added first stand lowest.
  const ItemOperationPort& operations = ItemOperationPort::Get();
  if (from_ == FROM_STORAGE_ON_GUILD_STORAGE) {
    if (const auto cost = operations.GetDonateEquipCost(config.item_id))
      add(Colored(GREEN, Language::Format("Guild", "ExhangeEquipCost", *cost)));
  } else if (from_ == FROM_BAG_ON_GUILD_STORAGE) {
    if (const auto gain = operations.GetDonateEquipValue(config.item_id))
      add(Colored(GREEN, Language::Format("Guild", "ExhangeEquipValue", *gain)));
  }
  // A market row's price, over the buy button that pays it.
  if (std::string price = TipText::BuyPriceLine(from_, param_); !price.empty()) add(std::move(price));
  add(config.desc);
  divider();

  // Wash attributes, the first field at the top.
  bool washed = false;
  for (const int32_t packed :
       {record_->smith_5, record_->smith_4, record_->smith_3, record_->smith_2, record_->smith_1}) {
    const auto attr = EquipmentData::GetAppraisalAttrByNumberVal(packed);
    // A field that does not unpack to an attribute gives no row. The caption and divider that
    // follow are added only if at least one field did.
    if (!attr || EquipmentData::Instance == nullptr) continue;
    add(Colored(WASH_COLOR, EquipmentData::Instance->GetAttrContentByParam(attr->type, attr->value)));
    washed = true;
  }
  if (washed) {
    add(Language::Text("Tip", "AppraisalAttr") + "：");
    divider();
  }

  // Base attributes, each with its strengthening share.
  const int slot = StrengthSlot(config);
  // Stays empty for a negative slot. That suppresses the ordinary strengthening bonuses and,
  // further down, the star row.
  const auto strength_index = slot >= 0 ? EquipmentData::GetStrengthIndex(slot) : std::nullopt;
  int slot_strength = 0;
  // Only a piece on the body takes over the strength of its slot. For any other piece the strength
  // stays 0, and the tables below are asked for strength 0.
  if (record_->frombody && EquipData::Instance != nullptr && slot >= 0) {
    slot_strength = EquipData::Instance->GetSlotStrength(slot).value_or(0);
  }
  // God equipment has strengthening of its own, by god slot.
  const int god_slot = GodEquipData::GetGodEquipStrengthIndexByEquipType(config.type);
  std::vector<AttrBonus> strengthen;
  // A god slot excludes the ordinary table altogether: if GodEquipData is absent or has no row,
  // strengthen stays empty and there is no fallback to the other branch.
  if (god_slot != -1) {
    if (GodEquipData::Instance != nullptr) {
      if (const auto* found = GodEquipData::Instance->GetStrengthenAttrCfg(god_slot, slot_strength))
        strengthen = ToBonuses(*found);
    }
  } else if (strength_index && EquipmentData::Instance != nullptr) {
    if (const auto* found =
            EquipmentData::Instance->GetStrengthenAttrCfg(static_cast<int>(*strength_index), slot_strength))
      strengthen = *found;
  }
  const std::vector<AttrEntry> statics = StaticAttrs(config);
  const std::vector<AttrEntry> adapted = AdaptStrengthen(strengthen, statics);
  // Formatted apart from the base rows so that each base line can look up its share by type and
  // show it in brackets. The adapted types are what makes this lookup succeed for general and
  // specific attacks.
  const auto strengthen_rows = RoleData::FormatRoleAttrStr(ToBonuses(adapted));
  // An office badge shows its office's attributes in place of the item's own.
  const OfficeJob* office = OfficeJobOf(*record_);
  const auto base_rows = RoleData::FormatRoleAttrStr(
      office != nullptr ? office->attrs : ToBonuses(CommonDataManager::AddAttr(statics, adapted)));
  std::vector<std::string> lines;
  std::optional<size_t> reference;
  for (const auto& row : base_rows) {
    std::string line = Colored(LABEL_COLOR, row.type_str + "：") + Colored(VALUE_COLOR, row.value_str);
    const auto share =
        std::ranges::find_if(strengthen_rows, [&row](const auto& s) { return s.type == row.type; });
    if (share != strengthen_rows.end()) {
      // The first line that has a share sets the length against which the later ones are aligned.
      if (!reference) reference = line.size();
      // Signed on purpose: size() is unsigned, and a line longer than the reference would wrap
      // round to a huge number.
      const long difference = static_cast<long>(*reference) - static_cast<long>(line.size());
      // Two spaces make up for each byte of difference. With a reference of 60 bytes, a line of 58
      // gets 9 + 4 = 13 spaces, while one of 65 would get -1 and is held at 0. The sizes count
      // bytes, colour markup included, and not characters.
      const long spaces = std::max(0L, BRACKET_SPACES + 2 * difference);
      line += Colored(STRENGTHEN_SHARE_COLOR, std::string(static_cast<size_t>(spaces), ' ') + "（" +
                                                  Language::Text("Tip", "Qianghua") + "：" +
                                                  share->value_str + "）");
    }
    lines.push_back(std::move(line));
  }
  if (!lines.empty()) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) add(*line);
    add(Language::Text("Tip", "BaseAttr") + "：");
    divider();
  }

  // Strengthening stars.
  if (strength_index) {
    const auto [grade, star] = EquipmentData::FormatStrengthStar(slot_strength);
    // No star row for a grade and star that are both 0. A grade above 0 with no star still gives a
    // row, with all ten stars unlit.
    if (grade > 0 || star > 0) rows.push_back({sequence, {}, false, std::pair{grade, star}});
  }
  return rows;
}

// Rebuilds the area from nothing on every call, and sets window_height_ for DoLayout. Only text
// rows enter attr_texts_; dividers and stars skip that step.
void EquipTip::DrawAttrRows(std::vector<AttrRow> rows) {
  // By sequence number; rows of one number keep the order in which they were made.
  std::vector<std::pair<int, size_t>> order;
  // Pairs compare by sequence and then by index. As no two indices are equal, the result is fully
  // determined although std::ranges::sort is not stable.
  for (size_t i = 0; i < rows.size(); ++i) order.emplace_back(rows[i].sequence, i);
  std::ranges::sort(order);
  std::vector<AttrRow> sorted;
  for (const auto& [sequence, i] : order) sorted.push_back(rows[i]);
  rows = std::move(sorted);
  XLayout& area = ui.Layout("layout_attr");
  area.removeAllChildren();
  attr_texts_.clear();
  // The rows go down from the area's top: each is placed below the last, and the whole is lifted by the
  // area's height at the end.
  double y = -FIRST_ROW_Y;
  for (const AttrRow& row : rows) {
    if (row.is_divider) {
      if (const auto image =
              XUI::CreateImageView(AREA_WIDTH / 2, y - MIN_ROW_HEIGHT / 2, ResPath::GetCommon("103"))) {
        area.addChild(image);
      }
      // The room is taken even if the image could not be made, so the spacing does not depend on
      // the resource.
      y -= MIN_ROW_HEIGHT + ROW_GAP;
      continue;
    }
    if (row.stars) {
      double height = MIN_ROW_HEIGHT;
      std::vector<NodePtr> stars;
      // For grade 2 with 3 lit stars, stars 1 to 3 use star_2_select and 4 to 10 use star_2, at x
      // = 20, 50 and so on up to 290. A star whose image is missing leaves its place empty.
      for (int i = 1; i <= STARS_PER_GRADE; ++i) {
        const std::string name =
            "star_" + std::to_string(row.stars->first) + (i <= row.stars->second ? "_select" : "");
        if (const auto star =
                XUI::CreateImageView(STAR_LEFT + (i - 1) * STAR_SPACING, 0, ResPath::GetEquipment(name))) {
          star->setScale(STAR_SCALE);
          height = std::max(height, star->getBoundingBox().size().height);
          stars.push_back(star);
        }
      }
      // A second pass, because the row's height is that of its tallest scaled star and is known
      // only once all of them exist.
      for (const NodePtr& star : stars) {
        star->setPositionY(y - height / 2);
        area.addChild(star);
      }
      y -= height + ROW_GAP;
      continue;
    }
    const auto text = RichTextUtil::ParseRichText(row.text, FONT_SIZE, Str2C3b(LABEL_COLOR),
                                                  {AREA_WIDTH / 2, y, ROW_WIDTH, MIN_ROW_HEIGHT});
    // The height after wrapping is known only once the text is parsed, so the position given above
    // is provisional. The text is then anchored at its bottom middle and placed again.
    const double height = std::max(MIN_ROW_HEIGHT, text->getInnerContainerSize().height);
    text->setAnchorPoint(0.5, 0);
    text->setPosition(AREA_WIDTH / 2, y - height);
    area.addChild(text);
    attr_texts_.insert(attr_texts_.begin(), row.text);
    y -= height + ROW_GAP;
  }
  const double area_height = -y;
  // Until here all positions are negative. A single text row 18 high sits at -23 and leaves y at
  // -26; the area becomes 26 high, and the lift brings the row to 3, with its upper edge at 21, 5
  // below the area's top.
  for (const NodePtr& child : area.getChildren()) child->setPositionY(child->getPositionY() + area_height);
  area.setContentWH(AREA_WIDTH, area_height);
  window_height_ = area_height + CHROME_HEIGHT;
}

std::vector<std::string> EquipTip::GetAttrTexts() const {
  return attr_texts_;
}

// Has to follow DrawAttrRows, which sets window_height_ and the area's size, and ShowCompare,
// which decides whether the window gives way to a copy.
void EquipTip::DoLayout() {
  XLayout* root = GetRootNode();
  if (root == nullptr) return;
  const Size screen = HandleRenderUnit != nullptr ? HandleRenderUnit->GetSize() : Size{960, 640};
  // Capped at the screen's height; the positions below are computed from the capped value. Without
  // a render unit a screen of 960 x 640 is assumed.
  const double height = std::min(window_height_, screen.height);
  const double half_width = root->getContentSize().width / 2;
  root->setContentWH(root->getContentSize().width, height);
  ui.Image("img9_bg").setContentWH(root->getContentSize().width, height);
  ui.Image("img9_bg").setPositionY(height / 2);
  // Layouts are anchored at their centres: the header lies at the top, the attributes above the buttons.
  XLayout& header = ui.Layout("layout_header");
  // Turns a wanted bottom edge into a position. At height 500, a header 120 high anchored at its
  // middle goes to 380 + 60 = 440 and so reaches from 380 to 500.
  header.setPositionY(height - HEADER_HEIGHT + header.getAnchorPoint().y * header.getContentSize().height);
  XLayout& area = ui.Layout("layout_attr");
  area.setPositionY(AREA_BOTTOM + area.getAnchorPoint().y * area.getContentSize().height);
  double x = screen.width / 2;
  // Tested first, so an open copy overrides the place that the origin would give. On a screen 960
  // wide the window's centre is then at 275 and that of the copy at 685.
  if (compare_tip_ && compare_tip_->IsOpen()) {
    x = screen.width / 2 - COMPARE_OFFSET;
  } else if (from_ == FROM_EQUIP_COMPARE) {
    x = screen.width / 2 + COMPARE_COPY_OFFSET;
  } else if (from_ == FROM_BAG_ON_BAG_STORAGE || from_ == FROM_BAG_ON_BAG_SALE) {
    // Leaves 38 between the window's left edge and the screen's; the branch after it leaves 162 on
    // the right.
    x = half_width + 38;
  } else if (from_ == FROM_STORAGE_ON_BAG_STORAGE || from_ == FROM_BAG_EQUIP) {
    x = screen.width - half_width - 162;
  }
  // The offset is measured from the screen's centre, so x = 275 on a screen 960 wide gives -205.
  // It has to agree with the position set next.
  SetRootNodeOffPos({x - screen.width / 2, 0});
  root->setPosition(x, screen.height / 2);
}

}  // namespace ostrel
