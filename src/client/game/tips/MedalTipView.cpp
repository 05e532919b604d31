/*
 * Draws one medal level into the item detail window's frame. SetData keeps the medal and gives the
 * base class a matching record, a neutral origin and empty parameters before it opens and flushes
 * the window. OnFlush then looks the medal up in the two tables of BadgeConfig, fills the base
 * class's widgets with its name and attributes, and leaves the layout to PlaceObtainWay.
 */
#include "client/game/tips/MedalTipView.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/bag/ItemEnums.h"
#include "client/game/role/RoleData.h"
#include "client/game/tips/TipText.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"

namespace ostrel {
namespace {

constexpr double FONT_SIZE = 16;
constexpr int FULL_STARS = 5;

}  // namespace

void MedalTipView::SetData(const MedalRecord& medal) {
  medal_ = medal;
  record_ = ItemRecord{.item_id = static_cast<uint16_t>(medal.item_id)};
  from_ = FROM_NORMAL;
  param_ = {};
  Open();
  Flush();
}

void MedalTipView::OnFlush(const FlushParams&, int) {
  // The inherited SetData does not set medal_, so until a medal was given the flush ends here.
  if (!medal_) return;
  cell_->SetData(AnyValue(ItemRecord{.item_id = static_cast<uint16_t>(medal_->item_id), .num = 0}));
  const Json badges = ConfigManager::Instance != nullptr
                          ? ConfigManager::Instance->GetServerConfig("achieve/BadgeConfig")
                          : Json();
  // The index counts from 1 and the array from 0, so index 3 reads row 2. An index below 1 gives a
  // null row, and the check below then keeps the old texts although the cell is already redrawn.
  const Json row =
      medal_->index >= 1 ? badges["leveldetail"].At(static_cast<size_t>(medal_->index - 1)) : Json();
  if (!row.IsObject()) return;
  const std::string medal_name =
      medal_->level >= 1 ? badges["medal"].At(static_cast<size_t>(medal_->level - 1)).At(0)["name"].AsString()
                         : std::string();
  XText& name = ui.Text("lbl_item_name");
  name.setString(Language::Format("Achieve", "MedalTipsName", medal_name,
                                  medal_->star == 0 ? FULL_STARS : medal_->star));
  name.setColor(COLOR3B::GREEN);
  ui.Rich("rich_level").setVisible(false);
  ui.Button("btn_operate_1").setVisible(false);
  ui.Button("btn_operate_2").setVisible(false);
  // Keeps the last decimal digit of the attribute: 12 gives 2. The same number picks the
  // profession name and goes into the attribute text.
  const int prof = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)) % 10;
  RichTextUtil::ParseRichText(
      ui.Rich("rich_prof"),
      Language::Format("Tip", "Prof", TipText::Colored("ff3934", TipText::ProfName(prof))), FONT_SIZE,
      Str2C3b(TipText::LABEL_COLOR));
  RichTextUtil::ParseRichText(
      ui.Rich("rich_type"),
      Language::Format("Tip", "ZhuangBeiLeiXing",
                       TipText::Colored("fff7d8", ItemData::GetItemTypeName(itDecoration))),
      FONT_SIZE, Str2C3b(TipText::LABEL_COLOR));
  ui.Text("lbl_desc_caption").setString(Language::Text("Tip", "BaseAttr"));
  ui.Text("lbl_desc_caption").setColor(COLOR3B::R_Y);
  std::vector<AttrBonus> attrs;
  for (const Json& entry : row["attr"].Items()) {
    std::optional<int> job;
    // The job stays empty when the entry names none, which keeps such an entry apart from one with
    // job 0.
    if (entry["job"].IsNumber()) job = entry["job"].AsInt();
    attrs.push_back({entry["type"].AsInt(), entry["value"].AsDouble(), job});
  }
  RichTextUtil::ParseRichText(
      ui.Rich("rich_desc"),
      RoleData::FormatAttrContent(
          attrs, {.type_str_color = Str2C3b("ffe199"), .value_str_color = Str2C3b("fff7d8")}, prof),
      FONT_SIZE);
  // The obtain-way text is emptied before the layout, which measures it; with false the empty line
  // gets no minimum height.
  RichTextUtil::ParseRichText(ui.Rich("rich_obtain"), "", FONT_SIZE);
  PlaceObtainWay(false);
}

}  // namespace ostrel
