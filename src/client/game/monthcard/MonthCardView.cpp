/*
 * Draws the month card window and turns its buttons into purchase requests. The first load creates
 * the lists, number bars and gift cells and binds the clicks, then OnFlush fills them from the
 * card data. The first flush also starts a timer that redraws the time lines, so these stay
 * current between server messages. Parts live in optionals, and users check them because a part
 * may not have been created. ReleaseCallBack drops the timer and the parts together.
 */
#include "client/game/monthcard/MonthCardView.h"

#include <string>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/monthcard/MonthCardCtrl.h"
#include "client/game/monthcard/MonthCardData.h"
#include "client/game/role/RoleData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/title/TitleData.h"
#include "client/gameui/Alert.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/TableFlag.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr std::string_view ROOT = "layout_ly013";
constexpr double DESC_FONT = 14;
constexpr Color3B DESC_COLOR{0xFF, 0xF7, 0xD8};
constexpr double CARD_FONT = 16;
constexpr Color3B CARD_COLOR{0xFF, 0xDF, 0x3C};
constexpr double DESC_GAP = 5;
constexpr double NUMBER_OFFSET = 10;
constexpr double NUMBER_SPACING = -1;
constexpr float GIFT_SCALE = 0.5f;
constexpr int GIFT_NUMBER = 5;  // Number 5 + card shows the card's gift count.
constexpr int TOTAL_NUMBER = 4;
constexpr int BUY_ALL_NUMBER = 5;
const RichTextUtil::TextAttr TEXT_ATTR{.shadow_offset = Vec2{0, -1}, .outline_size = 1};

std::string Numbered(std::string_view name, int number) {
  return std::string(name) + std::to_string(number);
}

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

double ServerNow() {
  // Without the time controller the clock reads 0.
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

}  // namespace

void monthCardRender::OnFlush() {
  const MonthCardDescLine* line = Data();
  if (line == nullptr || !ui.Has("rich_desc")) return;
  RichTextUtil::ParseRichText(ui.Rich("rich_desc"), line->txt, DESC_FONT, DESC_COLOR);
}

MonthCardView::MonthCardView() : XuiBaseView(ViewName::MonthCard) {
  texture_path_list = {"res/xui/vipCard.png"};
  config_tab = {{"vipCard_ui_cfg", "layout_ly013"}};
  is_any_click_close = true;
}

MonthCardView::~MonthCardView() = default;

const NumberBar* MonthCardView::GetNumber(int number) const {
  // Numbers count from 1 here, and a null result also covers a bar that has not been created.
  if (number < 1 || number > NUMBERS) return nullptr;
  const auto& bar = numbers_[static_cast<size_t>(number - 1)];
  return bar ? &*bar : nullptr;
}

const BaseCell* MonthCardView::GetGiftCell(int card) const {
  if (card < 1 || card > CARDS) return nullptr;
  const auto& cell = gift_cells_[static_cast<size_t>(card - 1)];
  return cell ? &*cell : nullptr;
}

void MonthCardView::LoadCallBack(int, int loaded_times) {
  // The parts and click handlers are set up on the first load alone, which keeps them from being
  // added twice.
  if (loaded_times != 1 || !ui.Has(ROOT)) return;
  CreateParts();
  // The card number is captured by value, since the loop variable is gone by the time a click
  // arrives.
  for (int card = 1; card <= CARDS; ++card)
    ui.OnClick(
        Numbered("btn_vipCard", card), [this, card] { OnClickCard(card); }, true);
  ui.OnClick(
      "btn_buyAll", [this] { OnClickBuyAll(); }, true);
  ui.OnClick(
      "btn_title_view", [this] { OnClickTitleView(); }, true);
  // The parts exist from here on, so the window can be filled at once.
  OnFlush({}, 0);
}

void MonthCardView::CreateParts() {
  for (int card = 1; card <= CARDS; ++card) {
    auto& list = desc_lists_[static_cast<size_t>(card - 1)].emplace();
    ui.Layout(Numbered("layout_card", card))
        .addChild(list.CreateView(ui.Ph("ph_listView"), {.ui_config = ui.Ph("ph_desc_render")}));
    list.SetItemsInterval(DESC_GAP);
    list.SetJumpDirection(ListView::Top);
    std::vector<MonthCardDescLine> lines;
    // Each text of the card's description becomes its own list row.
    for (std::string& text : Language::List("MonthCardDesc", card)) lines.push_back({std::move(text)});
    list.SetDataList(lines);
  }
  for (int number = 1; number <= NUMBERS; ++number) {
    // Numbers 1 to 5 sit beside img_gold1 to img_gold5, and counting then restarts for the gifts:
    // number 6 uses img_x_1.
    const std::string anchor =
        number <= GIFT_NUMBER ? Numbered("img_gold", number) : Numbered("img_x_", number - GIFT_NUMBER);
    // A layout without this image leaves the bar's optional empty, and OnFlush then skips that
    // number.
    if (!ui.Has(anchor)) continue;
    XImage& image = ui.Image(anchor);
    NumberBar& bar = numbers_[static_cast<size_t>(number - 1)].emplace();
    // The bar is shifted from its image by the same amount on both axes: an image at (100, 50)
    // puts it at (110, 40).
    bar.Create(image.getPositionX() + NUMBER_OFFSET, image.getPositionY() - NUMBER_OFFSET, 0, 0,
               ResPath::GetVipCard("card_"));
    bar.SetGravity(NumberBarGravity::Left);
    bar.SetSpace(NUMBER_SPACING);
    // The bar joins the image's own parent because the position was taken in that parent's
    // coordinates.
    image.getParent()->addChild(bar.GetView());
  }
  for (int card = 1; card <= CARDS; ++card) {
    const UiConfig place = ui.Ph(Numbered("ph_item", card));
    BaseCell& cell = gift_cells_[static_cast<size_t>(card - 1)].emplace();
    cell.SetPosition(place->x, place->y);
    cell.GetView()->setScale(GIFT_SCALE);
    ui.Layout(ROOT).addChild(cell.GetView());
  }
}

void MonthCardView::OpenCallBack() {
  PlayOpenCloseSound();
}

void MonthCardView::OnFlush(const FlushParams&, int) {
  // A flush can arrive before the layout is loaded or while no card data exists; it then does
  // nothing.
  if (!ui.Has(ROOT) || MonthCardData::Instance == nullptr) return;
  const MonthCardData& data = *MonthCardData::Instance;
  // Taken once for the whole refresh, so the card prices and both totals come from the same
  // states.
  const MonthCardData::Prices prices = data.GetPrices();
  for (int card = 1; card <= CARDS; ++card) {
    RichTextUtil::ParseRichText(ui.Rich(Numbered("rich_cardAtt", card)),
                                Language::Text("MonthCard", Numbered("Card", card)), CARD_FONT, CARD_COLOR,
                                {.text_attr = TEXT_ATTR});
    // The held flag decides the button's caption and whether the card's img_ze picture shows,
    // matching the renewal or purchase price below.
    const bool held = data.GetMonthCardStateByType(card) == MonthCardData::HELD;
    ui.Button(Numbered("btn_vipCard", card))
        .setTitleText(Language::Text("MonthCard", held ? "Continue" : "Buy"));
    if (auto& bar = numbers_[static_cast<size_t>(card - 1)])
      bar->SetNumber(prices.card[static_cast<size_t>(card - 1)]);
    if (ui.Has(Numbered("img_ze", card))) ui.Image(Numbered("img_ze", card)).setVisible(held);
    const Json gift = data.GetGiftByType(card);
    // For card 2 the index is 5 + 2 - 1 = 6, which is number 7.
    if (auto& bar = numbers_[static_cast<size_t>(GIFT_NUMBER + card - 1)])
      bar->SetNumber(gift["count"].AsInt64());
    if (auto& cell = gift_cells_[static_cast<size_t>(card - 1)]) {
      // A gift without a numeric id clears the cell, so the item of an earlier refresh does not
      // stay. The cell's own `num` is 0 because the count is shown by the number bar above.
      if (gift["id"].ToNumber()) {
        cell->SetData(CellItem{.item_id = gift["id"].AsInt(), .num = 0, .is_bind = TableFlag(gift["bind"])});
      } else {
        cell->ClearData();
      }
    }
  }
  // The timer is started when none is running, so repeated flushes do not stack up several.
  if (!timer_.IsActive() && GlobalTimerQuest != nullptr)
    timer_ = GlobalTimerQuest->AddRunQuest([this] { UpdateTimeLines(); }, 1);
  if (auto& bar = numbers_[TOTAL_NUMBER - 1]) bar->SetNumber(prices.total);
  if (auto& bar = numbers_[BUY_ALL_NUMBER - 1]) bar->SetNumber(prices.buy_all);
  // Kept for the confirmation dialog, which quotes the price of the last refresh.
  buy_all_price_ = prices.buy_all;
  // Drawn now as well, so the lines do not wait for the timer's first run.
  UpdateTimeLines();
}

void MonthCardView::UpdateTimeLines() {
  // The timer calls this on its own, outside OnFlush, so the checks are repeated here.
  if (!ui.Has(ROOT) || MonthCardData::Instance == nullptr) return;
  const MonthCardData& data = *MonthCardData::Instance;
  // One reading of the clock serves the three cards, so their remaining times agree.
  const double now = ServerNow();
  for (int card = 1; card <= CARDS; ++card) {
    const std::string name = Numbered("rich_time", card);
    if (!ui.Has(name)) continue;
    const MonthCardData::TimeLine line =
        MonthCardData::TimeLineOf(data.GetMonthCardStateByType(card), data.GetMonthCardTimeByType(card), now);
    XRichText& rich = ui.Rich(name);
    rich.setVisible(line.shown);
    // Visibility is set before this test: a line marked `keep` is shown but retains its earlier
    // text and colour.
    if (!line.shown || line.keep) continue;
    RichTextUtil::ParseRichText(rich, line.text, CARD_FONT, line.color, {.text_attr = TEXT_ATTR});
  }
}

void MonthCardView::CloseCallBack() {
  PlayOpenCloseSound();
}

void MonthCardView::ReleaseCallBack() {
  // The timer's callback captures this window, so it is stopped before the parts it draws on are
  // released.
  timer_.Reset();
  for (auto& list : desc_lists_) list.reset();
  for (auto& bar : numbers_) bar.reset();
  for (auto& cell : gift_cells_) cell.reset();
  buy_all_alert_.reset();
}

void MonthCardView::OnClickCard(int card) const {
  // The state is read again at the click instead of being taken from the caption. Without card
  // data the card counts as not held and a purchase is requested.
  const bool held = MonthCardData::Instance != nullptr &&
                    MonthCardData::Instance->GetMonthCardStateByType(card) == MonthCardData::HELD;
  MonthCardCtrl::OnBuyCard(card, held ? MonthCardCtrl::OP_RENEW : MonthCardCtrl::OP_BUY);
}

void MonthCardView::OnClickBuyAll() {
  // The dialog and its confirm handler are made once and reused until release. Confirming sends
  // card 0, as the operation covers the three cards together.
  if (!buy_all_alert_) {
    buy_all_alert_ = NewView<Alert>();
    buy_all_alert_->SetOkFunc([] { MonthCardCtrl::OnBuyCard(0, MonthCardCtrl::OP_BUY_ALL); });
  }
  // The text is set on each click because the price may have changed since the dialog was made.
  buy_all_alert_->SetLableString(Language::Format("MonthCard", "CostLast", buy_all_price_));
  buy_all_alert_->SetOkString("确定");
  buy_all_alert_->Open();
}

void MonthCardView::OnClickTitleView() const {
  // Nothing is shown unless the title data, the tip window and the title itself are all there.
  if (TitleData::Instance == nullptr || DescTip::Instance == nullptr) return;
  const TitleCfg* title = TitleData::Instance->GetOneTitleAttr(CARD_TITLE_ID);
  if (title == nullptr) return;
  std::vector<AttrBonus> attrs;
  // The title's attributes are copied into the form that RoleData formats, with the value widened
  // to double.
  for (const TitleAttr& attr : title->attr)
    attrs.push_back({.type = attr.type, .value = double(attr.value), .job = attr.job});
  std::string content;
  // Each formatted attribute takes one line, its name and value joined by a colon, and the title's
  // name heads the tip.
  for (const AttrRow& row : RoleData::FormatRoleAttrStr(attrs))
    content += row.type_str + ": " + row.value_str + "\n";
  DescTip::Instance->SetContent(content, title->titleName);
}

}  // namespace ostrel
