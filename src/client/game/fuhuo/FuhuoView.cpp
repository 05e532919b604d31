/*
 * Draws the revive window from facts that others push in: SetInfo only stores the details of a
 * death, and a flush then starts the countdown, arranges the two blocks for the type of scene and
 * writes the revive item line. Button clicks send a request and leave the window open; the role's
 * revival closes it through the controller. Bag and item config changes redraw the item line
 * alone.
 */
#include "client/game/fuhuo/FuhuoView.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/bag/ItemEnums.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/fuhuo/FuhuoCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// The shop window's open-link.
constexpr int SHOP_LINK = 190;
// Where the left block's lower-left corner stands: beside the right block, or alone in the middle.
constexpr Vec2 LEFT_BLOCK_POS{98, 68};
constexpr Vec2 LEFT_BLOCK_ALONE_POS{168, 68};

// Puts a block's lower-left corner at `corner`, whatever point of it its position names.
void PlaceCorner(Node& block, Vec2 corner) {
  // With size 200 by 100, anchor 0.5 and corner (98, 68) the position becomes (198, 118).
  const Size size = block.getContentSize();
  block.setPosition(corner.x + block.getAnchorPoint().x * size.width,
                    corner.y + block.getAnchorPoint().y * size.height);
}
constexpr std::string_view COUNT_ENOUGH = "1CF21C";
constexpr std::string_view COUNT_SHORT = "FF2828";

// Adds up the item's records, as its pieces may lie in several stacks.
int64_t CountInBag(int item_id) {
  int64_t count = 0;
  for (const auto& [index, record] : EquipmentBag::Get().GetBagItemDataList()) {
    if (record.item_id == item_id) count += record.num;
  }
  return count;
}

}  // namespace

FuhuoView::FuhuoView(FuhuoTables tables) : FuhuoView(ViewName::Fuhuo, "layout_fuhuo", tables) {}

FuhuoView::FuhuoView(std::string_view view_name, std::string_view layout_root, FuhuoTables tables)
    : XuiBaseView(view_name), tables_(tables) {
  texture_path_list = {"res/xui/fuhuo.png", "res/xui/common.png"};
  config_tab = {{"fuhuo_ui_cfg", std::string(layout_root), {0}}};
  is_modal = true;
  isUseDefaultClose = false;
  // The role leaves the window by reviving, which closes it; the back key must not choose a revive for it.
  exit_buttons = {"btn_fuhuo_here", "btn_fuhuo_home"};
}

// Nothing is drawn here, so the caller must flush afterwards. A countdown already running goes on
// from the new time at its next tick.
void FuhuoView::SetInfo(std::string killer_name, int auto_fuhuo_time, int free_fuhuo_count,
                        FuhuoViewType type) {
  killer_name_ = std::move(killer_name);
  auto_fuhuo_time_ = auto_fuhuo_time;
  free_fuhuo_count_ = free_fuhuo_count;
  fuhuo_type_ = type;
}

void FuhuoView::OnClickFuhuoBtn(REALIVE_TYPE fuhuo_type) {
  // FlushType may have set a substitute, which then replaces whichever revive the button asked
  // for.
  FuhuoCtrl::SendFuhuoReq(change_fuhuo_type_.value_or(fuhuo_type));
}

void FuhuoView::LoadCallBack(int, int) {
  ui.OnClick("btn_fuhuo_here", [this] { OnClickFuhuoBtn(REALIVE_TYPE::REALIVE_TYPE_HERE_GOLD); });
  ui.OnClick("btn_fuhuo_home", [this] { OnClickFuhuoBtn(REALIVE_TYPE::REALIVE_TYPE_BACK_HOME); });
  // A change that names no item (a whole list, a cell emptied) may have touched the revive items too.
  item_subscriptions_.push_back(EquipmentBag::Get().NotifyDataChangeCallBack([this](const BagChange& change) {
    if (change.change_type == static_cast<int>(ITEM_CHANGE_TYPE::LIST) || change.item_id == 0 ||
        change.item_id == FUHUO_ITEM)
      FlushItemLine();
  }));
  // FlushItemLine gives up while the item's config is unknown, so the line is drawn again once the
  // config arrives.
  item_subscriptions_.push_back(
      ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>& arrived) {
        if (std::ranges::any_of(arrived, [](const ItemConfigRecord& c) { return c.item_id == FUHUO_ITEM; }))
          FlushItemLine();
      }));
}

void FuhuoView::OnFlush(const FlushParams&, int) {
  FlushCountdown();
  FlushType();
  FlushItemLine();
}

// Stopping the timer lets the next death start its own countdown, since FlushCountdown does
// nothing while one is active. The time goes back to 0, so a flush before the next details arrive
// starts none.
void FuhuoView::CloseCallBack() {
  killer_name_.clear();
  auto_fuhuo_time_ = 0;
  fuhuo_timer_.Reset();
}

void FuhuoView::ReleaseCallBack() {
  item_subscriptions_.clear();
  fuhuo_type_ = FuhuoViewType::NormalFuhuo;
  change_fuhuo_type_.reset();
}

// Runs on each flush but keeps at most one timer. A time of 3 is shown at once, then 2, 1 and 0 a
// second apart; later ticks take the time below 0 and draw nothing. Without a GlobalTimerQuest the
// first number stays.
void FuhuoView::FlushCountdown() {
  if (auto_fuhuo_time_ <= 0 || fuhuo_timer_.IsActive()) return;
  ShowCountdownText();
  if (GlobalTimerQuest == nullptr) return;
  // At 0 the text stays; the server revives the role by itself, and the revival closes the window.
  fuhuo_timer_ = GlobalTimerQuest->AddRunQuest(
      [this] {
        --auto_fuhuo_time_;
        if (auto_fuhuo_time_ >= 0) ShowCountdownText();
      },
      1);
}

void FuhuoView::ShowCountdownText() {
  if (XRichText* tips = ui.Find<XRichText>("rich_tips")) {
    RichTextUtil::ParseRichText(*tips,
                                Language::Format("Fuhuo", "FuHuoTips", RichTextUtil::Escape(killer_name_),
                                                 std::max(auto_fuhuo_time_, 0)),
                                FONTSIZE);
  }
}

void FuhuoView::FlushType() {
  if (!ui.Has("layout_left")) return;
  // The widgets keep what an earlier type set, so substitute, position, visibility and colour are
  // put back to their defaults before the switch.
  change_fuhuo_type_.reset();
  XLayout& left = ui.Layout("layout_left");
  XLayout& right = ui.Layout("layout_right");
  XText& left_text = ui.Text("txt_left");
  XText& right_text = ui.Text("txt_right");
  XText& free_count = ui.Text("txt_free_count");
  PlaceCorner(left, LEFT_BLOCK_POS);
  right.setVisible(true);
  free_count.setColor(COLOR3B::GREEN);
  free_count.setString(Language::Format("Fuhuo", "SurplusCount", free_fuhuo_count_));
  switch (fuhuo_type_) {
    case FuhuoViewType::NormalFuhuo:
      left_text.setString(Language::Text("Fuhuo", "FreeFuhuo"));
      right_text.setString(Language::Format("Fuhuo", "ReliveCount", free_fuhuo_count_));
      // The free count and the item line take turns: with revives left only the count shows, with
      // none only the items.
      free_count.setVisible(free_fuhuo_count_ > 0);
      ui.Rich("rich_item").setVisible(free_fuhuo_count_ <= 0);
      break;
    case FuhuoViewType::WarfareFuhuo:
      left_text.setString(Language::Format("Fuhuo", "SurplusCount", free_fuhuo_count_));
      right_text.setString(Language::Format("Fuhuo", "ReliveCount", free_fuhuo_count_));
      right.setVisible(false);
      PlaceCorner(left, LEFT_BLOCK_ALONE_POS);
      // From here on both buttons send this type, until a flush for another type or a release
      // clears it.
      change_fuhuo_type_ = REALIVE_TYPE::REALIVE_TYPE_HERE_GOLD;
      break;
    case FuhuoViewType::CampWarFuhuo:
      left_text.setString(Language::Text("Fuhuo", "FreeFuhuo"));
      // The camp war's price is a fixed amount from its table, so the line of revive items is
      // hidden.
      right_text.setString(Language::Format("Fuhuo", "CampWarFuhuo", tables_.camp_war_relive_need_yb));
      ui.Rich("rich_item").setVisible(false);
      free_count.setVisible(true);
      free_count.setColor(COLOR3B::RED);
      break;
  }
}

void FuhuoView::FlushItemLine() {
  if (!ui.Has("rich_item")) return;
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(FUHUO_ITEM);
  if (config == nullptr) return;
  const int64_t count = CountInBag(FUHUO_ITEM);
  // Until the server has sent the amount it is 0, which even an empty bag meets.
  const int64_t needed =
      FuhuoCtrl::Instance != nullptr ? FuhuoCtrl::Instance->GetPlaceReliveConsumeDouble() : 0;
  const std::string counter = "(" + std::to_string(count) + "/" + std::to_string(needed) + ")";
  const std::string line = "{openLink;" + std::to_string(SHOP_LINK) + ";" +
                           RichTextUtil::Escape(config->name) + "}{wordcolor;" +
                           std::string(count >= needed ? COUNT_ENOUGH : COUNT_SHORT) + ";" + counter + "}";
  RichTextUtil::ParseRichText(ui.Rich("rich_item"), line, ITEM_FONTSIZE);

  const bool pays = fuhuo_type_ == FuhuoViewType::NormalFuhuo && free_fuhuo_count_ <= 0;
  XText& need_yb = ui.Text("txt_need_yb");
  // Each missing item is priced at yuanbao: with 1 held, 3 needed and yuanbao 10, the text names
  // 20. It is shown only for the normal type with no free revives left.
  need_yb.setVisible(pays && count < needed);
  if (need_yb.isVisible())
    need_yb.setString(Language::Format("Fuhuo", "NeedYb", (needed - count) * tables_.yuanbao));
  ui.Text("txt_desc").setVisible(pays);
}

}  // namespace ostrel
