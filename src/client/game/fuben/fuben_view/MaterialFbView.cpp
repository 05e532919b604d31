/*
 * Runs a two-panel dungeon window: picking a row in the list stores its id, slides the detail
 * panel out and refreshes the cost, reward and button widgets. Two ids steer it, the chosen
 * dungeon and the sweep awaiting its draw; when they match, the same two buttons change from sweep
 * and enter to the two kinds of draw. Widgets exist only after LoadCallBack, so each refreshing
 * step first tests for what it draws on and otherwise does nothing.
 */
#include "client/game/fuben/fuben_view/MaterialFbView.h"

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/FubenData.h"
#include "client/game/fuben/fuben_view/CellStrip.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int SLIDE_TAG = 7601;
constexpr double ROW_FONT_SIZE = 18;

// The pointer aims into the table's own map, so it lasts only as long as that entry does; an id
// without a row gives null, which callers must test.
const FuBenRow* FindRow(const FubenTables& tables, int fuben_id) {
  const auto row = tables.fuben.find(fuben_id);
  return row != tables.fuben.end() ? &row->second : nullptr;
}

// Replaces a slide still under way, since two moves on one node would both set its position. The
// shared tag is what lets this and CloseCallBack find the running slide.
void Slide(Node& node, Vec2 to) {
  node.stopActionByTag(SLIDE_TAG);
  const ActionPtr slide = MoveTo::create(MaterialFbView::SLIDE_SECONDS, to);
  slide->setTag(SLIDE_TAG);
  node.runAction(slide);
}

int64_t HeldInBag(int item_id) {
  return ItemData::Instance != nullptr ? ItemData::Instance->GetItemNumInBagById(item_id) : 0;
}

}  // namespace

// The entry is paid once the entries left fall to the paid quota, which is consumeTimes plus the
// positive extras of the cards held. With consumeTimes 2 and one held card adding 1, the quota is
// 3: at rest 4 the entry is free, at rest 3 it costs.
MaterialEntryCost GetMaterialEntryCost(const FuBenRow& row, int rest, const bool (&vip_cards)[3]) {
  int paid = row.consumeTimes;
  for (size_t card = 0; card < 3; ++card) {
    if (vip_cards[card] && card < row.ConcVipTimes.size() && row.ConcVipTimes[card] > 0)
      paid += row.ConcVipTimes[card];
  }
  MaterialEntryCost cost{.free = paid < rest};
  // A paid entry stops at the first consume with a positive count and takes id and amount from it.
  // A free entry runs through them all, so needed stays 0 and item_id ends as the last consume's
  // id.
  for (const FubenAward& consume : row.enter_consumes) {
    cost.item_id = consume.id;
    if (!cost.free && consume.count > 0 && cost.needed == 0) {
      cost.needed = consume.count;
      break;
    }
  }
  return cost;
}

void FuBenlListRender::CreateChild() {
  BaseRender::CreateChild();
  if (text_) return;
  const Size size = GetView()->getContentSize();
  text_ = XUI::CreateRichText(size.width / 2, size.height / 2, size.width, size.height);
  GetView()->addChild(text_);
}

void FuBenlListRender::OnFlush() {
  const FubenEnterEntry* entry = Data();
  if (!text_) return;
  XRichText& text = *text_;
  const FuBenRow* row = entry != nullptr && FubenCtrl::Instance != nullptr
                            ? FindRow(FubenCtrl::Instance->Data().Tables(), entry->fuben_id)
                            : nullptr;
  // The row is non-null only if the entry is, so the lines below may read the entry. A missing
  // entry, controller or row blanks the text, leaving nothing from a row drawn earlier.
  if (row == nullptr) return RichTextUtil::ParseRichText(text, "", ROW_FONT_SIZE);
  RichTextUtil::ParseRichText(text,
                              Language::Format("MaterialFB", "MaterialFbInfoText", row->fbname, row->minLevel,
                                               entry->rest_enter_times),
                              ROW_FONT_SIZE);
}

MaterialFbView::MaterialFbView(const FubenTables& tables, FubenData& data)
    : XuiBaseView(ViewName::MaterialFbView), tables_(tables), data_(data) {
  texture_path_list = {"res/xui/material_fb.png", "res/xui/common.png"};
  config_tab = {{"material_fb_ui_cfg", "layout_material_fb", {0}},
                {"material_fb_ui_cfg", "layout_into_fb", {0}}};
  is_any_click_close = true;
}

MaterialFbView::~MaterialFbView() = default;

const FuBenRow* MaterialFbView::Row() const {
  return FindRow(tables_, fuben_id_);
}

void MaterialFbView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  XLayout& list_panel = ui.Layout("layout_material_fb");
  XLayout& detail = ui.Layout("layout_into_fb");
  // Both resting positions are read before anything slides, because the later moves and the reset
  // in CloseCallBack are reckoned from them.
  list_home_ = list_panel.getPosition();
  detail_home_ = detail.getPosition();
  list_width_ = list_panel.getContentSize().width;
  const UiConfig row_layout = ui.Ph("ph_alone_fb_list");
  list_.emplace(&ListOf<FuBenlListRender>::MakeItem);
  list_->CreateView(ui.Ph("ph_total_fb_list"), {.ui_config = row_layout});
  if (list_->GetView()) list_panel.addChild(list_->GetView());
  list_->SetSelectCallBack([this](BaseRender* item, int) {
    const auto* entry = item != nullptr ? item->GetData<FubenEnterEntry>() : nullptr;
    if (entry == nullptr) return;
    setIntoFubenLayoutVisible(true);
    setMaterialFuBenID(entry->fuben_id);
  });
  CreateCellStrip(award_list_, ui.Ph("ph_award_list"), detail);
  ui.OnClick("btn_into1", [this] { OnClickInto(1); });
  ui.OnClick("btn_into2", [this] { OnClickInto(2); });
  ui.OnClick("btn_remind_close", [this] { setIntoFubenLayoutVisible(false); });
  // OpenCallBack does nothing while the layout is absent, so it is run here to fill the widgets
  // just created.
  OpenCallBack();
}

void MaterialFbView::OpenCallBack() {
  if (!ui.Has("layout_into_fb")) return;
  ui.Layout("layout_into_fb").setVisible(false);
  setIntoFubenLayoutVisible(false);
  FlushList();
  FlushAwards();
  FlushButtons();
}

// Slides are stopped before the panels are put back, or a running move would carry them off again.
void MaterialFbView::CloseCallBack() {
  if (!ui.Has("layout_into_fb")) return;
  ui.Layout("layout_material_fb").stopActionByTag(SLIDE_TAG);
  ui.Layout("layout_into_fb").stopActionByTag(SLIDE_TAG);
  ui.Layout("layout_material_fb").setPosition(list_home_);
  ui.Layout("layout_into_fb").setPosition(detail_home_);
}

void MaterialFbView::ReleaseCallBack() {
  list_.reset();
  award_list_.reset();
  fuben_id_ = 0;
  // The pending sweep is kept: it is the server's, and its paid reward is drawn only through these buttons.
}

// Targets come from the resting positions, not the current ones, so repeated calls don't add up.
// Showing with a list width of 400 moves the list 200 left and the detail panel 200 right; hiding
// sends both home. Visibility changes at once, while the slide takes SLIDE_SECONDS.
void MaterialFbView::setIntoFubenLayoutVisible(bool is_visible) {
  if (!ui.Has("layout_into_fb")) return;
  ui.Layout("layout_into_fb").setVisible(is_visible);
  const double shift = is_visible ? list_width_ / 2 : 0;
  Slide(ui.Layout("layout_material_fb"), {list_home_.x - shift, list_home_.y});
  Slide(ui.Layout("layout_into_fb"), {detail_home_.x + shift, detail_home_.y});
}

void MaterialFbView::setMaterialFuBenID(int fuben_id) {
  fuben_id_ = fuben_id;
  FlushCost();
  FlushAwards();
  FlushButtons();
}

// The id is stored before the layout test, so a sweep reported while the window isn't loaded still
// puts the buttons in draw state when that dungeon is chosen later.
void MaterialFbView::UpdateFastCompleteView(int is_fast_complete_fuben) {
  pending_sweep_ = is_fast_complete_fuben;
  if (!ui.Has("layout_into_fb")) return;
  FlushButtons();
  FlushCost();
  FlushList();
}

void MaterialFbView::FlushList() {
  if (list_) list_->SetDataList(ToAnyList(data_.GetMaterialFbList()));
}

void MaterialFbView::FlushCost() {
  const FuBenRow* row = Row();
  if (row == nullptr || !ui.Has("rich_remind_text")) return;
  const auto [rest, total] = data_.GetFbSurplusCountById(fuben_id_);
  const RolePort& role = RolePort::Get();
  const bool cards[3] = {role.GetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRETIME1_VALUE) > 0,
                         role.GetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE) > 0,
                         role.GetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE) > 0};
  const MaterialEntryCost cost = GetMaterialEntryCost(*row, rest, cards);
  const int64_t held = HeldInBag(cost.item_id);
  const std::string entries =
      Language::Format("MaterialFB", rest <= 0 ? "RedTitle" : "GreenTitle", rest, total);
  const std::string items =
      Language::Format("MaterialFB", held < cost.needed ? "RedTitle" : "GreenTitle", cost.needed, held);
  RichTextUtil::ParseRichText(
      ui.Rich("rich_remind_text"), Language::Format("MaterialFB", "MaterialFbRuleTitle", entries, items),
      ROW_FONT_SIZE, COLOR3B::WHITE, {.text_attr = {.shadow_offset = Vec2{1, -1}, .outline_size = 1}});
  ui.Text("lab_into_title").setString(row->fbname);
}

void MaterialFbView::FlushAwards() {
  if (!award_list_ || FubenCtrl::Instance == nullptr) return;
  const std::vector<FubenCtrl::PassAward> awards = FubenCtrl::Instance->GetFuBenAwardById(fuben_id_);
  std::vector<AnyValue> cells;
  // Rewards from the second on, then the first.
  for (size_t index = 1; index <= awards.size() && !awards.empty(); ++index) {
    // The modulo turns the last index back to 0: three awards are read as 1, 2, 0, and a single
    // one as 0.
    const FubenCtrl::PassAward& award = awards[index % awards.size()];
    cells.emplace_back(CellItem{.item_id = award.item_id, .num = award.num, .is_bind = award.is_bind != 0});
  }
  award_list_->SetDataList(std::move(cells));
}

void MaterialFbView::FlushButtons() {
  if (!ui.Has("btn_into1")) return;
  const bool draw = IsDrawState();
  const char* titles = draw ? "FubenBtnTitle2" : "FubenBtnTitle1";
  ui.Button("btn_into1").setTitleText(Language::Text("MaterialFB", titles, 1));
  ui.Button("btn_into2").setTitleText(Language::Text("MaterialFB", titles, 2));
  XRichText& price = ui.Rich("rich_consume_tips");
  price.setVisible(draw);
  if (draw) {
    const FuBenRow* row = Row();
    RichTextUtil::ParseRichText(
        price, Language::Format("MaterialFB", "NeedYbTips", row ? row->gold_draw_price : 0), ROW_FONT_SIZE);
  }
}

// Does nothing until a dungeon is chosen. The draw state is tested first, so a dungeon whose sweep
// awaits its draw can be neither swept again nor entered from here. Sending a draw leaves
// pending_sweep_ as it is; only UpdateFastCompleteView changes it.
void MaterialFbView::OnClickInto(int button) const {
  if (fuben_id_ == 0) return;
  if (IsDrawState()) {
    FubenCtrl::OnFastCompleteFuBenReq(fuben_id_, FasTCompleteDraw,
                                      button == 1 ? FuBenDrawType::CommonDraw : FuBenDrawType::GoldDraw);
  } else if (button == 1) {
    FubenCtrl::OnFastCompleteFuBenReq(fuben_id_, FasTComplete, 0);
  } else {
    FubenCtrl::EnterFubenReq(fuben_id_);
  }
}

}  // namespace ostrel
