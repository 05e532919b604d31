/*
 * Shows the role's reincarnation count, what it and the next count grant, and the costs, and sends
 * the requests to advance, exchange and buy. Build makes the two item cells and ties the buttons
 * to their requests. Flush reads the role's attributes and the tables and redraws every section
 * from them, so the page keeps no copy of the numbers. Item configs may arrive later;
 * NeedsFlushFor tells whether an arrival concerns this page. Release takes the cells out of the
 * layout before a further Build adds new ones.
 */
#include "client/game/role/view/ZhuanshengPage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/ReincarnationRules.h"
#include "client/game/zhuansheng/ZhuangShengCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "client/ports/ShopPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "protocolcommon/records/ItemRecord.h"
#include "client/systool/GameMath.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ATTR_LINE_SPACE = 10;
constexpr double ATTR_FONT_SIZE = 18;

ZhuanshengData* Data() {
  return ZhuanshengData::Instance;
}

// Attributes come as doubles, so callers cast them where a whole number is needed.
double Attr(int slot) {
  return RolePort::Get().GetAttr(slot);
}

int Count() {
  return static_cast<int>(Attr(OBJ_ATTR::ACTOR_CIRCLE));
}

// Joins a stem and a number into a node name: "btn_buy_xiuwei_" and 2 give "btn_buy_xiuwei_2".
std::string ItemNode(std::string_view stem, int k) {
  return std::string(stem) + std::to_string(k);
}

}  // namespace

ZhuanshengPage::ZhuanshengPage(XuiBaseView& view) : view_(view) {}

ZhuanshengPage::~ZhuanshengPage() = default;

// The numbers 1 and 2 match the node names, while the array starts at 0. Any other number gives
// null, as does a cell outside the time between Build and Release.
BaseCell* ZhuanshengPage::GetItemCell(int k) const {
  return k == 1 || k == 2 ? cells_[k - 1].get() : nullptr;
}

void ZhuanshengPage::Build() {
  UiNodes& ui = view_.ui;
  for (int k = 1; k <= 2; ++k) {
    auto cell = std::make_shared<BaseCell>();
    const UiConfig place = ui.Ph(ItemNode("ph_zs_item_", k));
    cell->SetPosition(place->x, place->y);
    ui.Layout("layout_role_zhuansheng").addChild(cell->GetView());
    cells_[k - 1] = std::move(cell);
  }
  // The first glyph's place is read from the layout once; FlushGlyphs measures from it where the
  // word after the glyphs stands.
  glyph_x_ = ui.Image("img_circle_glyph_1").getPositionX();
  ui.OnClick("btn_zhuansheng", [] { ZhuangShengCtrl::SendTurnReq(ZHUANSHEN_OPTYPE::UPGRADE); });
  ui.OnClick("btn_zs_exchange", [this] { OnClickZsExchange(); });
  ui.OnClick("btn_zhuan_tips", [] {
    if (DescTip::Instance != nullptr) {
      DescTip::Instance->SetContent(Language::Text("Role", "ZhuanshengDetail"),
                                    Language::Text("Role", "ZhuanshengTitle"));
    }
  });
  // The buy buttons keep the soul items that the table names now.
  const std::vector<int> items = Data() != nullptr ? Data()->GetZhuanShengItemIdList() : std::vector<int>{};
  for (int k = 1; k <= 2; ++k) {
    // A list shorter than two leaves item id 0 for the button without an item.
    const int item_id = k <= static_cast<int>(items.size()) ? items[k - 1] : 0;
    // The id is captured by value, since the local list is gone by the time of a click.
    ui.OnClick(ItemNode("btn_buy_xiuwei_", k), [item_id] { OnClickBuyXiuwei(item_id); });
  }
  ui.Rich("rich_zs_cur_attr").setVerticalSpace(ATTR_LINE_SPACE);
  ui.Rich("rich_zs_next_attr").setVerticalSpace(ATTR_LINE_SPACE);
  ZhuangShengCtrl::OnGetExSoulCount();
}

// The data is tested once here, because the soul, exchange and item sections use it without a test
// of their own. The count is read once too, so that the glyphs, attributes and cost shown belong
// to the same count.
void ZhuanshengPage::Flush(const FlushParams& /*keys*/) {
  if (Data() == nullptr) return;
  const int count = Count();
  FlushGlyphs(count);
  FlushAttrs(count);
  FlushSoul(count);
  FlushExchange();
  view_.ui.Text("lbl_zs_exchange_count").setString(std::to_string(Data()->GetCultivationRemainingTime()));
  OnFlushMoney();
  FlushItems();
}

void ZhuanshengPage::FlushGlyphs(int count) {
  UiNodes& ui = view_.ui;
  const std::vector<std::string> glyphs = CircleGlyphs(count);
  // All the glyph images are visited, so those left over from a longer number are hidden.
  for (int i = 0; i < GLYPHS; ++i) {
    XImage& image = ui.Image("img_circle_glyph_" + std::to_string(i + 1));
    const bool shown = i < static_cast<int>(glyphs.size());
    image.setVisible(shown);
    if (shown) image.loadTexture(ResPath::GetRole(glyphs[i]));
  }
  XImage& word = ui.Image("img_zhuan");
  // The word follows directly after the last glyph: with the first glyph at x 100 and two glyphs
  // shown, it stands at 100 + 20 * 2 = 140.
  word.setPositionX(glyph_x_ + GLYPH_WIDTH * static_cast<double>(glyphs.size()));
}

// Four cases come from the two lookups. Both sides start as the "No" text, a found config replaces
// its side, and a missing next config means that the top is reached.
void ZhuanshengPage::FlushAttrs(int count) {
  UiNodes& ui = view_.ui;
  const auto current = ZhuanshengData::GetRoleZhuanshengCfg(count);
  const auto next = ZhuanshengData::GetRoleZhuanshengCfg(count + 1);
  std::string current_text = Language::Text("Common", "No");
  std::string next_text = current_text;
  if (current) current_text = RoleData::FormatAttrContent(*current);
  if (next) {
    next_text = RoleData::FormatAttrContent(*next);
    // Before the first reincarnation the current side names the next count's attributes at 0.
    if (!current) current_text = RoleData::FormatAttrContent(RoleData::SetZeroAttrList(*next));
  } else {
    next_text = Language::Text("Common", "AlreadyTopLv");
    // With no next count there is nothing to ask for.
    ui.Button("btn_zhuansheng").setEnabled(false);
  }
  RichTextUtil::ParseRichText(ui.Rich("rich_zs_cur_attr"), current_text, ATTR_FONT_SIZE);
  RichTextUtil::ParseRichText(ui.Rich("rich_zs_next_attr"), next_text, ATTR_FONT_SIZE);
}

// The cost is kept under the count it leads to, so a role at count 2 is shown the row of 3.
void ZhuanshengPage::FlushSoul(int count) {
  UiNodes& ui = view_.ui;
  const CircleConsume* consume = Data()->GetZhuanshengConsumeCfg(count + 1);
  if (consume == nullptr) {
    ui.Text("lbl_zs_soul").setString("0 / 0");
    return;
  }
  const double soul = Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL);
  ui.Text("lbl_zs_soul")
      .setString(std::to_string(static_cast<int64_t>(soul)) + " / " + std::to_string(consume->consumeSoul));
  ui.Progress("prog_zs_soul").setPercent(SoulPercent(soul, static_cast<double>(consume->consumeSoul)));
  // A level equal to the required one is enough; it picks both the wording and the colour.
  const bool reached = Attr(OBJ_ATTR::CREATURE_LEVEL) >= consume->needLevel;
  XText& need = ui.Text("lbl_zs_need_lv");
  // The text chosen from the language table is itself a pattern, into which the required level is
  // put.
  need.setString(FormatText(Language::Text("Role", "ClrcleNeedLvDesc", reached ? 2 : 1), consume->needLevel));
  need.setColor(reached ? COLOR3B::COLOR_FFF7D8 : COLOR3B::COLOR_FF3934);
}

void ZhuanshengPage::FlushExchange() {
  UiNodes& ui = view_.ui;
  const SoulExchangeRow* row =
      Data()->GetZhuanshengSoulExchangeCfg(static_cast<int>(Attr(OBJ_ATTR::CREATURE_LEVEL)));
  // Without a row for the level, the labels show the values of a default row.
  const SoulExchangeRow shown = row != nullptr ? *row : SoulExchangeRow{};
  ui.Text("lbl_zs_exp").setString(std::to_string(shown.consumeExp));
  ui.Text("lbl_zs_add_soul").setString(std::to_string(shown.addSoul));
  XText& coin = ui.Text("lbl_zs_coin");
  coin.setString(std::to_string(shown.consumesCoin));
  // Having exactly the price is not short of it. Without a row there is no price to miss, so the
  // colour stays the normal one.
  const bool short_of_coins =
      row != nullptr && Attr(OBJ_ATTR::ACTOR_COIN) < static_cast<double>(row->consumesCoin);
  coin.setColor(short_of_coins ? COLOR3B::COLOR_FF3934 : COLOR3B::COLOR_FFF7D8);
}

// Reads only the role's attribute, so it needs neither the count nor the tables that Flush
// prepares.
void ZhuanshengPage::OnFlushMoney() {
  view_.ui.Text("lbl_zs_gold")
      .setString(GameMath::FormatNum(static_cast<int64_t>(Attr(OBJ_ATTR::ACTOR_GOLD))));
}

void ZhuanshengPage::FlushItems() {
  const std::vector<int>& items = Data()->GetZhuanShengItemIdList();
  // Both places are filled together or not at all, so a list with fewer than two items leaves them
  // as they are.
  if (items.size() < 2) return;
  // Asking for both starts both fetches; the page is refreshed when either arrives.
  const ItemConfigRecord* first = ItemPort::Get().GetItemConfig(items[0]);
  const ItemConfigRecord* second = ItemPort::Get().GetItemConfig(items[1]);
  // Waits for both configs. The arrival of one alone brings the page back here, and the cells are
  // filled once neither is missing.
  if (first == nullptr || second == nullptr) return;
  UiNodes& ui = view_.ui;
  const std::array<const ItemConfigRecord*, 2> configs{first, second};
  for (int k = 1; k <= 2; ++k) {
    const int item_id = items[k - 1];
    if (cells_[k - 1])
      cells_[k - 1]->SetData(AnyValue(CellItem{.item_id = item_id, .num = 1, .is_bind = false}));
    ui.Text(ItemNode("lbl_zs_item_name_", k)).setString(configs[k - 1]->name);
    const std::optional<ShopItemRow> row = ShopPort::Get().GetItemPriceCfg(item_id);
    // An item that the shop does not list, or lists without a price, shows 0; otherwise the first
    // price of its row counts.
    const int price = row && !row->price.empty() ? row->price.front().price : 0;
    ui.Text(ItemNode("lbl_zs_item_price_", k)).setString(std::to_string(price));
  }
}

// Sends the request at once when the experience covers the cost or when no row is found, and asks
// for confirmation otherwise. With a cost of 500, a role holding 500 sends directly and one
// holding 300 sees the alert first.
void ZhuanshengPage::OnClickZsExchange() {
  const SoulExchangeRow* row =
      Data() != nullptr
          ? Data()->GetZhuanshengSoulExchangeCfg(static_cast<int>(Attr(OBJ_ATTR::CREATURE_LEVEL)))
          : nullptr;
  const uint64_t exp = RoleData::Instance != nullptr ? RoleData::Instance->GetExp() : 0;
  // The cost is signed and the experience unsigned. Raising the cost to at least 0 before the cast
  // keeps a negative one from turning into a huge number that no experience could reach.
  if (row == nullptr || exp >= static_cast<uint64_t>(std::max<int64_t>(row->consumeExp, 0))) {
    return ZhuangShengCtrl::SendExchangeTurnTimeReq();
  }
  // The alert is made once and opened again on later clicks; Release leaves it in place. Its
  // callback captures nothing, so it does not depend on the page's state.
  if (!exchange_alert_) {
    exchange_alert_ = NewView<Alert>();
    exchange_alert_->SetLableString(Language::Text("Role", "ZsExchangeConfirm"));
    exchange_alert_->SetOkFunc([](bool, const AnyValue&) { ZhuangShengCtrl::SendExchangeTurnTimeReq(); });
  }
  exchange_alert_->Open();
}

void ZhuanshengPage::OnClickBuyXiuwei(int item_id) {
  if (const std::optional<ShopItemRow> row = ShopPort::Get().GetItemPriceCfg(item_id)) {
    // The shop is asked by the id of its own row, not by the item id used to find that row. An
    // item without a row sends nothing.
    ShopPort::Get().BuyAndUseItemFromStore(row->id, 1);
  }
}

// Stops at the first two ids because the page shows no more than two items. One match among the
// arrived configs is enough for a redraw.
bool ZhuanshengPage::NeedsFlushFor(const std::vector<ItemConfigRecord>& arrived) const {
  if (Data() == nullptr) return false;
  const std::vector<int>& items = Data()->GetZhuanShengItemIdList();
  for (const ItemConfigRecord& config : arrived) {
    for (size_t i = 0; i < items.size() && i < 2; ++i) {
      if (items[i] == config.item_id) return true;
    }
  }
  return false;
}

// Also works when Build has not run, since empty cells are skipped. The view leaves the layout
// before the cell is let go, because after that the page has no way to reach it.
void ZhuanshengPage::Release() {
  for (auto& cell : cells_) {
    if (cell && cell->GetView()) cell->GetView()->removeFromParent();
    cell.reset();
  }
}

}  // namespace ostrel
