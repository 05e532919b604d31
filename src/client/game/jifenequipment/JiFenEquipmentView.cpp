/*
 * Shows the exchange rows the role may use, page by page, beside the world announcements. The
 * first opening filters the table into one list per group, and each flush joins the current page's
 * entries with the points held and hands them to the row renders. Item configurations and bag
 * changes trigger further flushes while the window is open, which is how rows waiting for a name,
 * and buttons waiting for an item, catch up. A row's button sends its group and id through the
 * controller.
 */
#include "client/game/jifenequipment/JiFenEquipmentView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/jifenequipment/JiFenEquipmentCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ExplorePort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double LIST_INTERVAL = 5;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Adds up all the stacks of the item, since one item can fill several bag slots: stacks of 2 and 3
// give 5.
int64_t BagCount(int item_id) {
  int64_t count = 0;
  for (const auto& [index, record] : EquipmentBag::Get().GetBagItemDataList()) {
    if (record.item_id == item_id) count += record.num;
  }
  return count;
}

}  // namespace

// The exchange row.

bool ExchangeItemRender::CanExchange(const ExchangeRow& row, int64_t held) {
  // Having exactly the price is enough: a score of 300 passes with 300 points and fails with 299.
  // Outside the materials group, one piece of the item given up must be held as well.
  if (row.entry.score > row.points) return false;
  return row.entry.index == TreasureIntegral::MATERIALS || held >= 1;
}

void ExchangeItemRender::CreateChild() {
  BaseRender::CreateChild();
  const UiConfig place = ui.Ph("ph_exchange_cell");
  cell_.emplace();
  cell_->SetPosition(place->x, place->y);
  GetView()->addChild(cell_->GetView());
  ui.OnClick("btn_item_duihuan", [this] {
    // The row is read at the click, not when the button is built, so the request follows the data
    // the render holds at that moment.
    const ExchangeRow* row = Data();
    if (row != nullptr && JiFenEquipmentCtrl::Instance != nullptr)
      JiFenEquipmentCtrl::Instance->SendIntegralExchangeBagReq(row->entry.index, row->entry.id);
  });
}

void ExchangeItemRender::OnFlush() {
  const ExchangeRow* row = Data();
  if (row == nullptr) return;
  const ItemConfigRecord* award = ItemPort::Get().GetItemConfig(row->entry.item_id);
  // Nothing is drawn without the award's configuration; the window's configuration listener
  // flushes again later.
  if (award == nullptr) return;
  ui.Text("txt_name").setString(award->name);
  cell_->SetData(CellItem{.item_id = row->entry.item_id, .num = 1, .is_bind = row->entry.is_bind});
  const std::string price = std::to_string(row->entry.score) + Language::Text("JiFenEquipment", "Lang");
  XButton& button = ui.Button("btn_item_duihuan");
  if (row->entry.index == TreasureIntegral::MATERIALS) {
    ui.Text("txt_desc").setString(price);
    // The held count is 0 because CanExchange ignores it for materials.
    button.setEnabled(CanExchange(*row, 0));
    return;
  }
  const ItemConfigRecord* given = ItemPort::Get().GetItemConfig(row->entry.consume_id);
  // The name and cell are already set here, but the price text and the button keep their former
  // state until the configuration of the item given up is known.
  if (given == nullptr) return;
  ui.Text("txt_desc").setString(given->name + " + " + price);
  button.setEnabled(CanExchange(*row, BagCount(row->entry.consume_id)));
}

void WorldRender::OnFlush() {
  if (const std::string* text = Data()) RichTextUtil::ParseRichText(ui.Rich("rich_world"), *text);
}

// The window.

JiFenEquipmentView::JiFenEquipmentView(TreasureIntegral table)
    : XuiBaseView(ViewName::JiFenEquipment), table_(std::move(table)) {
  texture_path_list = {"res/xui/jifenequipment.png"};
  titlePath = ResPath::GetJiFenEquipment("jifen_title");
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"jifen_equipment_ui_cfg", "layout_jifen_equipment", {0}}};
  def_index = 1;
  is_any_click_close = true;
  // Gives every page an empty list from the start, so that Entries and OnFlush can index pages 1
  // to 5 before BuildLists has run.
  jifen_data_.resize(TreasureIntegral::GROUPS);
}

JiFenEquipmentView::~JiFenEquipmentView() = default;

// Runs once per view object, as sign_num_ guards it, so the lists keep the profession and sex read
// at the first opening. The records looked up here are not used; the row renders ask for them
// again when they flush.
void JiFenEquipmentView::BuildLists() {
  const int prof = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF));
  const int sex = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SEX));
  for (int group = 1; group <= TreasureIntegral::GROUPS; ++group) {
    jifen_data_[group - 1] = table_.EntriesFor(group, prof, sex);
    for (const ExchangeEntry& entry : jifen_data_[group - 1]) ItemPort::Get().GetItemConfig(entry.item_id);
  }
  sign_num_ = 1;
}

void JiFenEquipmentView::LoadCallBack(int index, int loaded_times) {
  // The widgets are built on the first load only; a repeat would emplace new ones over those
  // already in the panel.
  if (loaded_times != 1) return;
  ExplorePort::Get().SendFirstPageDataReq();
  JiFenEquipmentCtrl::SendGetFullScaleAnnouncementInfReq();
  XLayout& panel = ui.Layout("layout_jifen_equipment");
  tabs_.emplace();
  // The base class's pointer refers to the object inside tabs_, so it must be cleared before tabs_
  // is reset.
  tabbar = &*tabs_;
  tabs_->CreateWithNameList(panel, 40, 490, [this](int page) { ChangeToIndex(page); },
                            Language::List("JiFenEquipment", "TabGroup"), false,
                            ResPath::GetJiFenEquipment("btn_1"));
  tabs_->SetSpaceInterval(LIST_INTERVAL);
  tabs_->ChangeToIndex(index);
  ui.OnClick("btn_back_tans", [this] { OnClickTransmitHandler(); });
  world_list_.emplace();
  panel.addChild(world_list_->CreateView(ui.Ph("ph_world_list"), {.ui_config = ui.Ph("ph_world_item")}));
  exchange_list_.emplace();
  panel.addChild(
      exchange_list_->CreateView(ui.Ph("ph_exchange_list"), {.ui_config = ui.Ph("ph_exchange_item")}));
  exchange_list_->SetItemsInterval(LIST_INTERVAL);
  exchange_list_->SetJumpDirection(ListView::Top);
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->RegsiterTabFunUi(ViewName::JiFenEquipment, &*tabs_);
}

void JiFenEquipmentView::OpenCallBack() {
  // Both listeners are in place before BuildLists looks up the item configurations, so a
  // notification that follows from those lookups is not missed.
  config_listener_ = ItemPort::Get().NotifyItemConfigCallBack([this](const auto&) { Flush(); });
  bag_listener_ = EquipmentBag::Get().NotifyDataChangeCallBack([this](const BagChange&) { Flush(); });
  PlayOpenCloseSound();
  if (sign_num_ == 0) BuildLists();
}

void JiFenEquipmentView::ShowIndexCallBack(int index) {
  if (tabs_) tabs_->ChangeToIndex(index);
  Flush(index);
}

void JiFenEquipmentView::OnFlush(const FlushParams&, int) {
  // A flush may come before loading or after release. The world list is created before this one,
  // so this single check covers both.
  if (!exchange_list_) return;
  const int points = ExplorePort::Get().GetTreasureJifen();
  ui.Text("txt_count").setString(std::to_string(points));
  const int page = GetShowIndex();
  std::vector<ExchangeRow> rows;
  // Pages count from 1, so page 2 reads jifen_data_[1]; a page outside the groups shows an empty
  // list.
  if (page >= 1 && page <= TreasureIntegral::GROUPS) {
    for (const ExchangeEntry& entry : jifen_data_[page - 1])
      rows.push_back({.entry = entry, .points = points});
  }
  exchange_list_->SetDataList(rows);
  const JiFenEquipmentData* data = JiFenEquipmentData::Instance;
  world_list_->SetDataList(data != nullptr
                               ? std::vector<std::string>(data->GetInfo().begin(), data->GetInfo().end())
                               : std::vector<std::string>{});
}

void JiFenEquipmentView::CloseCallBack() {
  // Dropping the subscriptions stops bag and configuration changes from flushing a closed window;
  // OpenCallBack subscribes anew.
  config_listener_.Reset();
  bag_listener_.Reset();
  PlayOpenCloseSound();
  if (tabs_) tabs_->ChangeToIndex(1);
}

// Frees the widgets but keeps the entry lists and sign_num_, so a later opening reuses the
// filtered rows.
void JiFenEquipmentView::ReleaseCallBack() {
  tabbar = nullptr;
  if (tabs_ && tabs_->GetView()) tabs_->GetView()->removeFromParent();
  tabs_.reset();
  exchange_list_.reset();
  world_list_.reset();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::JiFenEquipment);
}

void JiFenEquipmentView::OnClickTransmitHandler() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Explore);
}

}  // namespace ostrel
