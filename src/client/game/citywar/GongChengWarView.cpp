/*
 * Runs the castle war window, whose three pages share one layout and are switched by visibility.
 * Loading wires the buttons and builds the award lists and figures; each opening returns to the
 * show page. The show page is filled from WangChengZhengBaData, and the award page and popup from
 * the award lists, filtered for the main role. Arriving item configs can refill the award page
 * while the window is open.
 */
#include "client/game/citywar/GongChengWarView.h"

#include <array>
#include <string>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/citywar/CityWarConfig.h"
#include "client/game/citywar/WangChengZhengBaCtrl.h"
#include "client/game/citywar/WangChengZhengBaData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/displays/RoleDisplay.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int WAR_TRANSMIT = 4;  // The map window's quick transmission towards the war.
constexpr double CELL_MARGIN = 4;
constexpr double CELL_INTERVAL = 5;
constexpr double DESC_FONT_SIZE = 18;

// A figure's position in layout_gc_show and the z order given to its RoleDisplay. The array index
// is the slot minus 1: slot 1 stands at 390, 190 with order 30.
struct FigurePlace {
  double x;
  double y;
  int z_order;
};
// The leader in the middle at the back, the assistant leader on his left, the elders around them.
constexpr std::array<FigurePlace, WangChengZhengBaData::SLOT_COUNT> FIGURE_PLACES = {
    {{390, 190, 30}, {240, 150, 40}, {540, 150, 20}, {95, 90, 50}, {695, 90, 10}}};

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Entry 1 goes on the button of the page that is open, 2 is the resting text of btn_desc and 3
// that of btn_award.
std::string BtnText(int entry) {
  return Language::Text("WangChengZhengBa", "BtnText", entry);
}

// The rows of an award list that fit the main role.
std::vector<AnyValue> FittingCells(const Json& list) {
  std::vector<AnyValue> cells;
  // Without RoleData, or when the filter yields nothing, the result is an empty vector, so the
  // list is given no rows instead of keeping old ones.
  const auto rows = RoleData::Instance != nullptr ? RoleData::Instance->FilterAward(list) : std::nullopt;
  for (const Json& row : rows.value_or(std::vector<Json>{})) cells.emplace_back(row);
  return cells;
}

// Gives the lists only when there are at least five, so callers can index with a valid post minus
// 1 without checking the size again.
const std::vector<Json>* AllAwards() {
  const std::vector<Json>* lists = WangChengZhengBaData::GetGongChengWarAwardList();
  return lists != nullptr && lists->size() >= GONGCHENG_AWARD::COUNT ? lists : nullptr;
}

}  // namespace

GongChengWarView::GongChengWarView() : XuiBaseView(ViewName::WangChengZhengBa) {
  texture_path_list = {"res/xui/gongchengwar.png", "res/xui/gongchengwar2.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"gongchengwar_ui_cfg", "layout_gc_main", {0}},
                {"gongchengwar_ui_cfg", "layout_desc", {0}, false},
                {"gongchengwar_ui_cfg", "layout_award", {0}, false},
                {"gongchengwar_ui_cfg", "layout_gc_award_frame", {0}, false},
                {"gongchengwar2_ui_cfg", "layout_award_tips", {0}, false}};
  titlePath = "res/xui/gongchengwar/001.png";
  is_any_click_close = true;
  // The callback holds this and the subscription is a member, so configs can arrive while the
  // window is closed; ItemDataChangeCallback checks for that.
  item_config_listener_ = ItemPort::Get().NotifyItemConfigCallBack(
      [this](const std::vector<ItemConfigRecord>& arrived) { ItemDataChangeCallback(arrived); });
}

GongChengWarView::~GongChengWarView() = default;

void GongChengWarView::LoadCallBack(int, int loaded_times) {
  if (loaded_times == 1) {
    WangChengZhengBaCtrl::SendGetGcWinInfo();
    ui.OnClick("btn_goto", [] { ScenePort::Get().QuickTelepot(WAR_TRANSMIT); });
    ui.OnClick("btn_desc", [this] { OnChangeViewShow(DESC_PAGE); });
    ui.OnClick("btn_award", [this] { OnChangeViewShow(AWARD_PAGE); });
    ui.OnClick("btn_award_tips_close", [this] { ui.Layout("layout_award_tips").setVisible(false); });
    // Posts 2 to 4 open the popup from img_award_2 to img_award_4. Posts 1 and 5 have their lists
    // on the award page instead.
    for (const int post :
         {GONGCHENG_AWARD::LEADER, GONGCHENG_AWARD::DEPUTY_LEADER, GONGCHENG_AWARD::ZHANGLAO}) {
      ui.OnClick("img_award_" + std::to_string(post), [this, post] { OnClickAwardBox(post); });
    }
    // OpenCallBack stops early while the layout is missing, so it is run here, where the layout
    // exists, to set the first page and the button texts.
    OpenCallBack();
    RichTextUtil::ParseRichText(ui.Rich("rich_desc_time"), Language::Text("WangChengZhengBa", "DescTime"),
                                DESC_FONT_SIZE, COLOR3B::COLOR_FFF7D8);
    RichTextUtil::ParseRichText(ui.Rich("rich_desc"), Language::Text("WangChengZhengBa", "Desc"),
                                DESC_FONT_SIZE, COLOR3B::COLOR_FFF7D8);
  }
  // Both calls skip what already exists, so repeated loads add no second set of lists or figures.
  CreateLists();
  CreateFigures();
}

void GongChengWarView::OpenCallBack() {
  PlayOpenCloseSound();
  if (!ui.Has("layout_gc_show")) return;
  ShowPage(SHOW_PAGE);
  OnFlushShowView();
  ui.Button("btn_award").setTitleText(BtnText(3));
  ui.Button("btn_desc").setTitleText(BtnText(2));
}

void GongChengWarView::CloseCallBack() {
  PlayOpenCloseSound();
}

void GongChengWarView::ReleaseCallBack() {
  win_list_.reset();
  fail_list_.reset();
  tips_list_.reset();
  figures_.clear();
  // These are plain pointers to texts of the layout, so they must not outlive it. They are cleared
  // with figures_, whose emptiness makes CreateFigures rebuild both.
  name_texts_.clear();
}

void GongChengWarView::CreateLists() {
  const auto make = [this](std::optional<ListOf<BaseCell>>& list, const char* layout,
                           const char* placeholder) {
    // A list is built once and stays until ReleaseCallBack resets it; a second call would
    // otherwise add another view to the layout.
    if (list) return;
    list.emplace();
    ui.Layout(layout).addChild(list->CreateView(
        ui.Ph(placeholder), {.direction = ScrollDir::Horizontal, .ui_config = ui.Ph("ph_award_cell")}));
    list->SetMargin(CELL_MARGIN);
    list->SetItemsInterval(CELL_INTERVAL);
  };
  make(win_list_, "layout_award", "ph_win_award_list");
  make(fail_list_, "layout_award", "ph_fail_award_list");
  make(tips_list_, "layout_award_tips", "ph_tips_award_list");
}

void GongChengWarView::CreateFigures() {
  // figures_ and name_texts_ grow together, so testing one covers both, and index k in either
  // belongs to slot k + 1.
  if (!figures_.empty()) return;
  XLayout& show = ui.Layout("layout_gc_show");
  for (int slot = 1; slot <= WangChengZhengBaData::SLOT_COUNT; ++slot) {
    const FigurePlace& place = FIGURE_PLACES[slot - 1];
    auto figure = std::make_unique<RoleDisplay>(&show, place.z_order, RoleDisplayParts{});
    figure->SetPosition(place.x, place.y);
    figure->SetDirectionAction();
    // A figure stays hidden until OnFlushShowView finds a winner for its slot.
    figure->SetVisible(false);
    figures_.push_back(std::move(figure));
    name_texts_.push_back(&ui.Text("txt_name_" + std::to_string(slot)));
  }
}

RoleDisplay* GongChengWarView::Figure(int slot) const {
  return slot >= 1 && slot <= static_cast<int>(figures_.size()) ? figures_[slot - 1].get() : nullptr;
}

void GongChengWarView::OnFlushShowView() {
  if (!ui.Has("layout_gc_show") || WangChengZhengBaData::Instance == nullptr) return;
  // During the first load this runs through OpenCallBack, before LoadCallBack reaches its own
  // CreateFigures, so the figures must be made here or the loop below would find none.
  CreateFigures();
  const WangChengZhengBaData& data = *WangChengZhengBaData::Instance;
  const std::vector<GcWinSlot> slots = data.GetGcWarWinInfoList();
  for (size_t k = 0; k < slots.size() && k < figures_.size(); ++k) {
    RoleDisplay& figure = *figures_[k];
    // An empty slot is cleared explicitly, because the figure and text may still show an earlier
    // winner.
    if (slots[k].isNull) {
      name_texts_[k]->setString("");
      figure.SetVisible(false);
      continue;
    }
    const CastleWarWinner& record = slots[k].record;
    name_texts_[k]->setString(record.name);
    figure.SetVisible(true);
    figure.SetWuQiResId(static_cast<int>(record.wuqi), true);
    // A model above 0 decides the look. Otherwise it comes from the base profession of the
    // winner's job, or from 1 when there is no RoleData.
    if (record.model > 0) {
      figure.SetRoleModel(static_cast<int>(record.model));
    } else {
      const int prof =
          RoleData::Instance != nullptr ? RoleData::Instance->GetRoleBaseProf(record.job).first : 1;
      figure.SetRoleResId(prof);
      figure.Show();
    }
  }
  ui.Text("txt_win_name").setString(data.GetGcWinGuildName());
  ui.Text("txt_start_time").setString(data.GetNextGcStartTimeStr());
}

void GongChengWarView::OnFlushAwardView() {
  const std::vector<Json>* lists = AllAwards();
  if (lists == nullptr || !win_list_ || !fail_list_) return;
  // Posts count from 1 and the vector from 0: WIN, 1, reads element 0 and FAIL, 5, reads element
  // 4.
  win_list_->SetDataList(FittingCells((*lists)[GONGCHENG_AWARD::WIN - 1]));
  fail_list_->SetDataList(FittingCells((*lists)[GONGCHENG_AWARD::FAIL - 1]));
}

void GongChengWarView::ShowPage(int page) {
  // The index changes only here, together with the visibility of all three layouts, so the two
  // agree. OnChangeViewShow relies on it still naming the old page until this call.
  show_view_index_ = page;
  ui.Layout("layout_gc_show").setVisible(page == SHOW_PAGE);
  ui.Layout("layout_desc").setVisible(page == DESC_PAGE);
  ui.Layout("layout_award").setVisible(page == AWARD_PAGE);
}

void GongChengWarView::OnChangeViewShow(int page) {
  if (!ui.Has("layout_gc_show")) return;
  ui.Layout("layout_award_tips").setVisible(false);
  // Clicking the button of the open page leads back to the show page: with page 2 open, a click
  // for 2 gives 1, while a click for 3 gives 3.
  const int next = page == show_view_index_ ? SHOW_PAGE : page;
  XButton& desc = ui.Button("btn_desc");
  XButton& award = ui.Button("btn_award");
  if (next == DESC_PAGE) {
    desc.setTitleText(BtnText(1));
    // The award page may have been open just before, so its button must get its resting text back
    // as well.
    award.setTitleText(BtnText(3));
  } else if (next == AWARD_PAGE) {
    desc.setTitleText(BtnText(2));
    award.setTitleText(BtnText(1));
  } else if (show_view_index_ == DESC_PAGE) {
    // On the way back to the show page, only the button of the page being left carries entry 1, so
    // it alone is reset.
    desc.setTitleText(BtnText(2));
  } else {
    award.setTitleText(BtnText(3));
  }
  ShowPage(next);
  // The page is refilled each time it is shown; the description page needs no such step, as its
  // texts are set at the first load.
  if (next == SHOW_PAGE) OnFlushShowView();
  if (next == AWARD_PAGE) OnFlushAwardView();
}

void GongChengWarView::OnClickAwardBox(int post) {
  const std::vector<Json>* lists = AllAwards();
  // The range check protects the index below, since this method is public and can be given other
  // posts than the three boxes pass.
  if (lists == nullptr || !tips_list_ || post < 1 || post > GONGCHENG_AWARD::COUNT) return;
  tips_list_->SetDataList(FittingCells((*lists)[post - 1]));
  // The title image follows the post: post 2 loads 002.
  ui.Image("img_award_tips_title").loadTexture(ResPath::GetGongChengWar2Path("00" + std::to_string(post)));
  ui.Layout("layout_award_tips").setVisible(true);
}

void GongChengWarView::ItemDataChangeCallback(const std::vector<ItemConfigRecord>& arrived) {
  // With the window closed nothing is refilled; switching to the award page later fills its lists
  // anyway.
  if (!IsOpen() || arrived.empty()) return;
  const std::vector<Json>* lists = WangChengZhengBaData::GetGongChengWarAwardList();
  if (lists == nullptr) return;
  for (const Json& list : *lists) {
    for (const Json& row : list.Items()) {
      for (const ItemConfigRecord& config : arrived) {
        // One arrived item found in any award list is enough: OnFlushAwardView refills both lists
        // of the award page, so the search ends there. Items that are no award cause no refill.
        if (row["id"].AsInt() == config.item_id) {
          OnFlushAwardView();
          return;
        }
      }
    }
  }
}

}  // namespace ostrel
