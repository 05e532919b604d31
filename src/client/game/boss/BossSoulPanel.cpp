/*
 * Draws the soul page over the boss window's layout and handles the input on it. Flush and TurnTo
 * choose page_, and the Draw methods then read the role's soul count and the tables afresh and
 * write them into the layout's nodes. Page and title depend on page_, while energy, attributes and
 * exchange depend on the role alone, so turning a page redraws just the first two. The panel moves
 * some nodes of the layout under its own swipe area and the destructor puts them back, so the
 * layout must outlive the panel. The quick-buy rows fill themselves from shop rows and wait for
 * item configurations that have not arrived.
 */
#include "client/game/boss/BossSoulPanel.h"

#include <fmt/format.h>

#include <cmath>

#include "client/config/Language.h"
#include "client/game/boss/BossCtrl.h"
#include "client/game/boss/BossSoulPage.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/UiNodes.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/LoopingEffect.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "client/ports/ShopPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

using Point = std::pair<int, int>;

// Where the 12 points of a page stand, in the page's own coordinates (the page node is 434 × 430, so its
// centre is at 217, 215), for each of the four page styles.
// clang-format off
constexpr Point POINT_LAYOUTS[4][BossSoulPanel::POINTS] = {
    {{53, 375}, {108, 313}, {63, 234}, {118, 159}, {135, 64}, {215, 117}, {267, 33}, {353, 27}, {353, 125},
     {285, 175}, {308, 264}, {375, 205}},
    {{9, 274}, {72, 228}, {103, 167}, {163, 224}, {132, 299}, {206, 331}, {257, 262}, {276, 188}, {336, 235},
     {352, 316}, {420, 265}, {424, 181}},
    {{1, 324}, {88, 265}, {165, 313}, {181, 230}, {161, 144}, {249, 185}, {302, 125}, {327, 51}, {379, 138},
     {426, 187}, {444, 280}, {411, 365}},
    {{0, 268}, {71, 215}, {70, 123}, {155, 159}, {169, 252}, {220, 323}, {290, 272}, {265, 179}, {235, 102},
     {319, 125}, {367, 196}, {421, 145}}};
// clang-format on
constexpr double TITLE_SIZE = 28, ATTR_SIZE = 20, ATTR_LINE = 26, ATTR_SPACING = 5, EFFECT_SCALE = 0.5,
                 POWER_SPACE = -2, SHOP_SPACING = 4, SHOP_MARGIN = 2, SHOP_NAME_SIZE = 20;
// Money types as a shop price states them; a price of another type shows its number without an
// icon.
constexpr int BIND_GOLD = 2, GOLD = 3;
constexpr std::string_view GAIN_COLOUR = "1eff00";

int RoleAttr(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

int SoulCount() {
  return RoleAttr(OBJ_ATTR::ACTOR_SOUL1);
}

// Green marks a value that suffices, red one that falls short.
void SetColoured(XText& label, std::string text, bool good) {
  label.setString(std::move(text));
  label.setColor(good ? COLOR3B::COLOR_1CF21C : COLOR3B::COLOR_FF3934);
}

}  // namespace

// The quick-buy rows.

void SoulShopRender::CreateChild() {
  BaseRender::CreateChild();
  const UiConfig where = ui.Ph("ph_cell");
  cell_.emplace();
  // Without the placeholder the cell keeps its default position.
  if (where) cell_->SetPosition(where->x, where->y);
  GetView()->addChild(cell_->GetView());
  ui.OnClick("btn_buy", [this] { Buy(); });
}

void SoulShopRender::OnFlush() {
  const ShopItemRow* row = Data();
  if (row == nullptr) return;
  // Only the first price of an offer is shown. An offer without prices gets an unbound cell, no
  // icon and an empty price text.
  const ShopPrice* price = row->price.empty() ? nullptr : &row->price.front();
  cell_->SetData(CellItem{.item_id = row->item, .num = 1, .is_bind = price != nullptr && price->bind});
  XImage& icon = ui.Image("img_cost");
  const bool has_icon = price != nullptr && (price->type == BIND_GOLD || price->type == GOLD);
  icon.setVisible(has_icon);
  if (has_icon) icon.loadTexture(ResPath::GetCommon(price->type == BIND_GOLD ? "bind_gold" : "gold"));
  XText& cost = ui.Text("lbl_price");
  cost.setString(price != nullptr ? std::to_string(price->price) : "");
  cost.setColor(COLOR3B::WHITE);
  XText& name = ui.Text("lbl_name");
  name.setFontSize(SHOP_NAME_SIZE);
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(row->item);
  if (config == nullptr) {
    name.setString("");
    // The first flush without a configuration subscribes, and further flushes keep that
    // subscription instead of stacking new ones.
    if (!waiting_.IsActive()) {
      const int item_id = row->item;
      waiting_ = ItemPort::Get().NotifyItemConfigCallBack(
          [this, item_id](const std::vector<ItemConfigRecord>& arrived) {
            for (const ItemConfigRecord& item : arrived) {
              if (item.item_id != item_id) continue;
              // Ended before the flush, so that OnFlush finds no active subscription and can
              // subscribe again if the configuration still cannot be read. The return then skips
              // the rest of the arrived records, since one flush is enough.
              waiting_.Reset();
              return Flush();
            }
          });
    }
    return;
  }
  // A flush that finds the configuration by itself no longer needs the subscription.
  waiting_.Reset();
  name.setString(config->name);
  name.setColor(ItemQualityColor(config->show_quality));
}

void SoulShopRender::Buy() const {
  // One click buys the row's whole buyOnceCount; a render without data does nothing.
  if (const ShopItemRow* row = Data()) ShopPort::Get().BuyAndUseItemFromStore(row->id, row->buyOnceCount);
}

// The page.

BossSoulPanel::BossSoulPanel(const UiNodes& ui, BossCtrl& ctrl) : ui_(ui), ctrl_(ctrl) {
  // Builds on nodes that the window's layout already holds, so the layout must be loaded. It draws
  // no page yet: the caller has to call Flush afterwards.
  ui_.Layout("layout_shouhun").setVisible(true);
  XLayout& page = ui_.Layout("layout_sh_page");
  // The background and the points follow a swipe, which turns the page or springs back.
  swipe_ = SwipeArea::create(page.getContentSize());
  swipe_->SetSwipeListener([this](int direction) { OnSwipe(direction); });
  page.addChild(swipe_);
  // The background moves under the swipe area only when it still hangs directly on the page. The
  // shared pointer keeps it alive while it has no parent, and background_ tells the destructor
  // that it has to go back.
  if (NodePtr background = ui_.Image("img_sh_bg").shared_from_this(); background->getParent() == &page) {
    background_ = background;
    background->removeFromParent();
    swipe_->addChild(background);
  }
  for (int i = 0; i < POINTS; ++i) {
    // The image may fail to be created, so each use of a point node tests it first.
    point_nodes_[static_cast<size_t>(i)] = XUI::CreateImageView(0, 0, ResPath::GetBoss("shouhun_dian"));
    if (const auto& point = point_nodes_[static_cast<size_t>(i)]) {
      swipe_->addChild(point, 1);
      // Clicks report points counted from 1, while the arrays count from 0: the node at index 0
      // reports point 1.
      XUI::AddClickEventListener(*point, [this, i] { OnClickPoint(i + 1); });
    }
  }
  power_.SetRootPath(ResPath::GetMainui("num_"));
  power_.SetSpace(POWER_SPACE);
  if (const UiConfig where = ui_.Ph("ph_sh_power")) power_.SetPosition(where->x, where->y);
  ui_.Layout("layout_sh_fight").addChild(power_.GetView());
  ui_.Layout("layout_sh_quick_buy")
      .addChild(
          shop_list_.CreateViewInBox(ui_.Ph("ph_sh_shop_list"), {.ui_config = ui_.Ph("ph_sh_shop_item")}));
  shop_list_.SetItemsInterval(SHOP_SPACING);
  shop_list_.SetMargin(SHOP_MARGIN);
  // The arrows do no check of their own; TurnTo refuses a page that is not open yet.
  ui_.OnClick("btn_sh_prev", [this] { TurnTo(page_ - 1); });
  ui_.OnClick("btn_sh_next", [this] { TurnTo(page_ + 1); });
  ui_.OnClick("btn_sh_tips", [this] { ShowTips("ShouHunTipsContent", "ShouHunTipsTitle"); });
  ui_.OnClick("btn_sh_quick_buy", [this] { ShowChild(QUICK_BUY); });
  ui_.OnClick("btn_sh_buy_back", [this] { ShowChild(FIGHT); });
  ui_.OnClick("btn_sh_exchange_back", [this] { ShowChild(FIGHT); });
  ui_.OnClick("btn_sh_recharge", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Recharge);
  });
  ui_.OnClick("btn_sh_exchange", [this] { ctrl_.ExchangeSoulEnergy(); });
  ui_.OnClick("btn_sh_exchange_tips", [this] { ShowTips("ShExchangeTipsContent", "ShExchangeTipsTitle"); });
  // Sets the visibility of all three lower panels, so it does not matter how an earlier panel
  // object left them.
  ShowChild(FIGHT);
}

// The points and the score leave the window's layout with the page.
BossSoulPanel::~BossSoulPanel() {
  for (const auto& point : point_nodes_) {
    if (point) point->removeFromParent();
  }
  // The background must return to the page before the swipe area is removed, or it would leave the
  // layout with it. The next panel's constructor looks for it directly under the page.
  if (Node* page = swipe_->getParent()) {
    if (background_) {
      background_->removeFromParent();
      page->addChild(background_);
    }
    swipe_->removeFromParent();
  }
  // The score and the shop list hang on the window's own nodes, which stay, so their views are
  // taken off here.
  if (power_.GetView()) power_.GetView()->removeFromParent();
  if (shop_list_.GetView()) shop_list_.GetView()->removeFromParent();
}

int BossSoulPanel::PageCount() const {
  return BossSoulPage::PageCount(SoulCount());
}

void BossSoulPanel::Flush(bool jump) {
  const int count = SoulCount();
  const int target = BossSoulPage::JumpPage(count);
  const int grade = BossData::GetSoulLevel(count).first;
  // A turn still pending from an earlier Flush is dropped first, or it could later replace the
  // page chosen now.
  turn_timer_.Reset();
  if (jump) {
    page_ = target;
  } else if (target > grade && GlobalTimerQuest != nullptr) {
    // A target above the current grade means that this grade is full. With grade 3 full and page 3
    // shown, page 3 stays for TURN_SECONDS and then page 4 appears. The callback redraws only page
    // and title because nothing else depends on page_. Without a global timer the page stays as it
    // is.
    turn_timer_ = GlobalTimerQuest->AddDelayTimer(
        [this, target] {
          page_ = target;
          DrawPage();
          DrawTitle();
        },
        TURN_SECONDS);
  }
  // Holds page_ within the range that the arrows and the swipe also keep to, whatever JumpPage
  // returned.
  page_ = std::clamp(page_, 1, BossSoulPage::SH_MAX_GRADE);
  DrawPage();
  DrawTitle();
  DrawEnergy();
  DrawFight(true);
  DrawExchange();
}

bool BossSoulPanel::TurnTo(int page) {
  // A refusal leaves page_ and the drawing untouched.
  if (!BossSoulPage::CanMoveTo(page, SoulCount())) {
    SysMsgCtrl::FloatingTopRightText(Language::Text("Boss", "NextShouHunError"));
    return false;
  }
  page_ = page;
  DrawPage();
  DrawTitle();
  return true;
}

// The direction is added to the page number. A swipe beyond the first or last page ends here
// silently: page 1 with direction -1 gives 0, so TurnTo is not called and no refusal floats up.
void BossSoulPanel::OnSwipe(int direction) {
  const int target = page_ + direction;
  if (target >= 1 && target <= BossSoulPage::SH_MAX_GRADE) TurnTo(target);
}

void BossSoulPanel::ShowChild(std::string_view child) {
  // An unknown name falls back to the fight panel. The class constant is stored rather than the
  // argument, because child_ is only a view and the caller's string may be gone by the time
  // ShownChild is read.
  child_ = child == QUICK_BUY ? QUICK_BUY : child == EXCHANGE ? EXCHANGE : FIGHT;
  ui_.Layout("layout_sh_fight").setVisible(child_ == FIGHT);
  ui_.Layout("layout_sh_quick_buy").setVisible(child_ == QUICK_BUY);
  ui_.Layout("layout_sh_exchange").setVisible(child_ == EXCHANGE);
  if (child_ == QUICK_BUY) {
    // The two balances and the offers are read each time the quick-buy panel is shown, so they are
    // current when it opens.
    ui_.Text("lbl_sh_bind_gold").setString(std::to_string(RoleAttr(OBJ_ATTR::ACTOR_BIND_GOLD)));
    ui_.Text("lbl_sh_gold").setString(std::to_string(RoleAttr(OBJ_ATTR::ACTOR_GOLD)));
    shop_list_.SetDataList(ctrl_.Data().GetSoulShopCfg());
    shop_list_.ChangeToIndex(1);
  }
}

void BossSoulPanel::DrawPage() {
  // The style has to be 1 to 4, since less one it is the index into POINT_LAYOUTS.
  const int style = BossSoulPage::PageStyle(page_);
  XImage& background = ui_.Image("img_sh_bg");
  background.loadTexture(ResPath::GetBigPainting("shouhun_bg_" + std::to_string(style)), false);
  const std::vector<int> effects = BossSoulPage::PointEffects(page_, SoulCount());
  for (size_t i = 0; i < POINTS; ++i) {
    // The rules may return fewer effects than there are points; the rest count as 0, which draws a
    // point without an effect.
    effects_[i] = i < effects.size() ? effects[i] : 0;
    const auto& point = point_nodes_[i];
    if (!point) continue;
    const auto [x, y] = POINT_LAYOUTS[style - 1][i];
    point->setPosition(x, y);
    // Takes off the effect of the previous draw; otherwise each redraw would lay another one on
    // the same point.
    point->removeAllChildren();
    if (effects_[i] == 0) continue;
    auto effect = AnimateSprite::create();
    effect->setScale(EFFECT_SCALE);
    const Size size = point->getContentSize();
    // The position is in the point's own coordinates: on a point image of 40 × 40 the effect sits
    // at 20, 20.
    effect->setPosition(size.width / 2, size.height / 2);
    PlayLoopingEffect(*effect, ResPath::GetEffectUiAnimPath(effects_[i]));
    point->addChild(effect);
  }
  // Page 1 has no previous arrow and the last page no next one. The next arrow shows even while
  // the following page is still closed, and clicking it then brings TurnTo's refusal.
  ui_.Button("btn_sh_prev").setVisible(page_ > 1);
  ui_.Button("btn_sh_next").setVisible(page_ < BossSoulPage::SH_MAX_GRADE);
}

void BossSoulPanel::DrawTitle() {
  XRichText& title = ui_.Rich("rich_sh_name");
  RichTextUtil::ParseRichText(title, BossSoulPage::PageTitle(ctrl_.Data(), page_), TITLE_SIZE, COLOR3B::RED);
  title.setHorizontalAlignment(RichHAlignment::HA_CENTER);
}

void BossSoulPanel::DrawEnergy() {
  // Red when the rules call the energy short, green otherwise.
  SetColoured(ui_.Text("lbl_boss_jifen"), std::to_string(RoleAttr(OBJ_ATTR::ACTOR_ENERGY)),
              !BossSoulPage::IsEnergyShort(ctrl_.Data()));
}

// After a change of the current point, the types that gained show their gain for GAIN_SECONDS.
void BossSoulPanel::DrawFight(bool show_gains) {
  const int count = SoulCount();
  const auto [grade, point] = BossData::GetSoulLevel(count);
  const std::vector<SoulAttr> attrs = ctrl_.Data().GetSoulAttrCfg(grade, point);
  // The first draw, with drawn_count_ still -1, has nothing to compare with and only records its
  // values. A repeated draw for the same count enters neither branch, so gains already showing
  // stay until their timer ends.
  if (show_gains && drawn_count_ >= 0 && count != drawn_count_) {
    gains_.clear();
    for (const SoulAttr& attr : attrs) {
      // A type the previous point did not have counts from 0. An attribute that rises from 100 to
      // 130 gains 30, a new one of 30 also gains 30, and one that stays or falls gets no entry.
      double before = 0;
      for (const SoulAttr& old : drawn_attrs_) {
        if (old.type == attr.type) before = old.value;
      }
      if (attr.value > before) gains_[attr.type] = attr.value - before;
    }
    if (GlobalTimerQuest != nullptr) {
      // The new timer takes the place of a running one, so a second change shows its gains for the
      // full time. When it fires, the draw without gains clears them and writes the plain lines.
      gain_timer_ = GlobalTimerQuest->AddDelayTimer([this] { DrawFight(false); }, GAIN_SECONDS);
    }
  } else if (!show_gains) {
    gains_.clear();
  }
  // Recorded only after the comparison above, which needs the values of the previous draw.
  drawn_count_ = count;
  drawn_attrs_ = attrs;

  // The same attributes in two forms: bonuses for the text lines, entries for the score.
  std::vector<AttrBonus> bonuses;
  CommonDataManager::AttrList entries;
  for (const SoulAttr& attr : attrs) {
    bonuses.push_back({attr.type, attr.value});
    entries.push_back({attr.type, attr.value});
  }
  attr_lines_.clear();
  for (const AttrRow& row : RoleData::FormatRoleAttrStr(bonuses)) {
    std::string line = fmt::format("{}：{}", row.type_str, row.value_str);
    if (const auto gain = gains_.find(row.type); gain != gains_.end()) {
      // The doubled braces are literal ones for the rich text. A gain formatted as 30 adds "
      // {wordcolor;1eff00;↑30}" to the line.
      line +=
          fmt::format(" {{wordcolor;{};↑{}}}", GAIN_COLOUR, RoleData::FormatValueStr(row.type, gain->second));
    }
    attr_lines_.push_back(std::move(line));
  }
  XLayout& list = ui_.Layout("layout_sh_attrs");
  list.removeAllChildren();
  const double width = list.getContentSize().width;
  // Lines are placed by their centres from the top downwards. In a list 200 high the first stands
  // at 200 - 13 = 187 and each next one 26 + 5 = 31 lower, at 156 and 125.
  double y = list.getContentSize().height - ATTR_LINE / 2;
  for (const std::string& line : attr_lines_) {
    auto text = XUI::CreateRichText(width / 2, y, width, ATTR_LINE);
    RichTextUtil::ParseRichText(*text, line, ATTR_SIZE);
    text->setHorizontalAlignment(RichHAlignment::HA_CENTER);
    list.addChild(text);
    y -= ATTR_LINE + ATTR_SPACING;
  }
  // The number bar gets a whole number, always rounded down.
  power_.SetNumber(std::floor(CommonDataManager::GetAttrSetScore(entries)));
}

void BossSoulPanel::DrawExchange() {
  const BossSoulPage::ExchangeLabels labels = BossSoulPage::GetExchangeLabels(ctrl_.Data());
  ui_.Text("lbl_sh_level").setString(labels.level);
  ui_.Text("lbl_sh_after_level").setString(labels.after_level);
  XText& energy = ui_.Text("lbl_sh_give_energy");
  energy.setString(labels.give_energy);
  energy.setColor(COLOR3B::WHITE);
  SetColoured(ui_.Text("lbl_sh_times"), labels.times_left, labels.has_times_left);
}

void BossSoulPanel::ShowTips(std::string_view content_key, std::string_view title_key) const {
  if (DescTip::Instance == nullptr) return;
  const auto& rows = ctrl_.Data().Tables().soul.DataConfig;
  // Both tips get the level of the first exchange row, which is the lowest as the rows ascend, or
  // 0 when the table has no rows.
  const int level = rows.empty() ? 0 : rows.front().level;
  DescTip::Instance->SetContent(Language::Format("Boss", content_key, level),
                                Language::Text("Boss", title_key));
}

void BossSoulPanel::OnClickPoint(int point) {
  // Passes the shown page with the point, as a point's number is only unique within its page. No
  // check is made here.
  ctrl_.OnClickSoulPoint(page_, point);
}

// Redraws what depends on the soul count but keeps page_; the delayed turn after a full grade
// belongs to Flush.
void BossSoulPanel::OnSoulChange() {
  ctrl_.ClearActSoulGuard();
  DrawPage();
  DrawTitle();
  DrawEnergy();
  DrawFight(true);
}

void BossSoulPanel::OnEnergyChange() {
  DrawEnergy();
}

void BossSoulPanel::OnLevelChange() {
  DrawExchange();
}

}  // namespace ostrel
