/*
 * Lists shortcut rows from a configuration table and runs one of them, by tap or by itself after a
 * delay. The data type picks the set of rows; BuildRows turns it into buttons and sizes the window
 * around them. A tap on a row, a tap on the gift button and closing all cancel the pending
 * automatic click, so it can't follow the player's own choice. RunRow maps a row's click type to a
 * window or a teleport and then closes this window.
 */
#include "client/game/task/view/TakeonEquipsTaskView.h"

#include <charconv>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/map/MapCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

constexpr double ANCHOR_X = 250;
constexpr double ANCHOR_TOP = 211;  // Points below the top of the screen.
constexpr double ROW_W = 220;
constexpr double ROW_H = 44;
constexpr double PAD_W = 30;
constexpr double PAD_H = 40;
constexpr double GIFT_SPACE = 50;  // The strip below the rows that holds the gift button.
constexpr int EQUIPMENT_PAGE = 20;
// The teleport of "NewHouse": kind and its two parameters.
constexpr uint32_t NEW_HOUSE_KIND = 7;
constexpr uint32_t NEW_HOUSE_VALUE = 89;
constexpr uint8_t NEW_HOUSE_VALUE2 = 2;

void PlaySound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Accepts the text only when all of it is an integer: "12" gives 12, while "12a" and an empty
// string give null, which opens the window without a page index.
std::optional<int> Page(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void OpenView(std::string_view view_name, std::optional<int> index = {}) {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(view_name, index);
}

}  // namespace

TakeonEquipsTaskView::TakeonEquipsTaskView(Json quick_open)
    : XuiBaseView(ViewName::TakeonEquipsTask), quick_open_(std::move(quick_open)) {
  config_tab = {{"takeon_equips_task_ui_cfg", "layout_takeon_equips_task"}};
  is_modal = true;
  is_any_click_close = true;
}

TakeonEquipsTaskView::~TakeonEquipsTaskView() = default;

void TakeonEquipsTaskView::SetDataType(int data_type) {
  data_type_ = data_type;
  // Before the layout exists the type is only stored, and LoadCallBack builds the rows from it.
  if (IsLoaded()) BuildRows();
}

void TakeonEquipsTaskView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  BuildRows();
  // The gift button leads to the gift packs of the open-server activities.
  if (ui.Has("btn_gift")) XUI::AddClickEventListener(ui.Button("btn_gift"), [this] { OpenGift(); });
}

// Anchored by its top-left corner, whatever height its rows give it.
void TakeonEquipsTaskView::PlaceByTopLeft() {
  XLayout* root = GetRootNode();
  if (root == nullptr || HandleRenderUnit == nullptr) return;
  const Size screen = HandleRenderUnit->GetSize();
  const Size size = root->getContentSize();
  // The offset runs from the screen's centre to the window's middle. On a 1280 by 720 screen, a
  // window of 250 by 300 gets x = 250 + 125 - 640 = -265 and y = 360 - 211 - 150 = -1; its left
  // edge is then at 250 and its top at 509, which is 211 below the screen's top.
  const Vec2 offset{ANCHOR_X + size.width / 2 - screen.width / 2,
                    screen.height / 2 - ANCHOR_TOP - size.height / 2};
  SetRootNodeOffPos(offset);
  root->setPosition(screen.center() + offset);
}

void TakeonEquipsTaskView::BuildRows() {
  // The old buttons are taken off the layout before the list is cleared, since dropping these
  // pointers alone would leave them on screen.
  for (const std::shared_ptr<XButton>& node : row_nodes_) node->removeFromParent();
  row_nodes_.clear();
  rows_.clear();
  // The table is keyed by the type written as a string, so type 3 reads the entry "3".
  for (const Json& row : quick_open_[std::to_string(data_type_)].Items()) {
    rows_.push_back({row["name"].AsString(), row["clickType"].AsString(), row["clickParam"].AsString()});
  }
  // Each row brings its own gap, and PAD_H is shared between top and bottom. The width is fixed at
  // 220 + 30 = 250.
  const double height = static_cast<double>(rows_.size()) * (ROW_H + ROW_GAP) + PAD_H;
  const double width = ROW_W + PAD_W;
  // The rows on their background, and the gift button in the strip below them.
  XImage& background = ui.Image("img_bg");
  background.setContentSize({width, height});
  background.setPosition(width / 2, GIFT_SPACE + height / 2);
  // The rows' layout is placed by its anchor, as the background is: its box covers the background's.
  XLayout& rows = ui.Layout("layout_rows");
  rows.setContentSize({width, height});
  rows.setPosition(width * rows.getAnchorPoint().x, GIFT_SPACE + height * rows.getAnchorPoint().y);
  if (ui.Has("btn_gift")) ui.Button("btn_gift").setPosition(width / 2, GIFT_SPACE / 2);
  if (XLayout* root = GetRootNode()) root->setContentSize({width, GIFT_SPACE + height});
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Rows run downwards from the top: the first is centred 20 + 22 = 42 below the upper edge, and
    // each next one lies a row and a gap lower.
    auto button =
        XUI::CreateButton((ROW_W + PAD_W) / 2, height - PAD_H / 2 - ROW_H / 2 - i * (ROW_H + ROW_GAP), 0, 0,
                          false, ResPath::GetNpcDialog("btn_option"));
    button->setTitleText(rows_[i].name);
    XUI::AddClickEventListener(*button, [this, i] { TouchRow(i); });
    ui.Layout("layout_rows").addChild(button);
    row_nodes_.push_back(std::move(button));
  }
  // Comes last because it reads the root's size, which changes with the number of rows.
  PlaceByTopLeft();
}

void TakeonEquipsTaskView::OpenCallBack() {
  PlaySound();
  // A countdown already under way is left to run, not started again.
  if (auto_click_.IsActive() || GlobalTimerQuest == nullptr) return;
  auto_click_ = GlobalTimerQuest->AddDelayTimer(
      [this] {
        auto_click_.Reset();
        // The rows are read when the timer fires, so a data type set in the meantime decides which
        // shortcut runs.
        if (rows_.empty()) return;
        // The shortcut runs without the player's tap: the tip says why its window opens.
        SysMsgCtrl::ErrorRemind(Language::Format("Task", "QuickPanelAutoTip", rows_[0].name));
        RunRow(0);
      },
      AUTO_CLICK_TIME);
}

void TakeonEquipsTaskView::CloseCallBack() {
  PlaySound();
  auto_click_.Reset();
}

void TakeonEquipsTaskView::ReleaseCallBack() {
  auto_click_.Reset();
  row_nodes_.clear();
}

void TakeonEquipsTaskView::OpenGift() {
  auto_click_.Reset();
  Close();
  OpenView(ViewName::OpenServiceAcitivity, TabIndex::openserviceacitivity_gift);
}

void TakeonEquipsTaskView::TouchRow(size_t index) {
  // Without this the timer could still run the first row after the player has picked one.
  auto_click_.Reset();
  RunRow(index);
}

void TakeonEquipsTaskView::RunRow(size_t index) {
  if (index >= rows_.size()) return;
  // Taken as a copy, so the values stay valid even if rows_ is rebuilt while the shortcut runs.
  const QuickOpenRow row = rows_[index];
  const std::optional<int> page = Page(row.click_param);
  if (row.click_type == "person") {
    OpenView(ViewName::Boss, page);
  } else if (row.click_type == "Equipment") {
    // Uses a fixed page and ignores the row's parameter, unlike the types that pass the parsed
    // page on.
    OpenView(ViewName::Equipment, EQUIPMENT_PAGE);
  } else if (row.click_type == "NewHouse") {
    MapCtrl::FlyTo(NEW_HOUSE_KIND, NEW_HOUSE_VALUE, NEW_HOUSE_VALUE2);
  } else if (row.click_type == "Explore") {
    OpenView(ViewName::Explore, page);
  } else if (row.click_type == "OpenServiceAcitivity") {
    OpenView(ViewName::OpenServiceAcitivity, page);
  } else if (row.click_type == "Activity") {
    OpenView(ViewName::Activity, page);
  } else if (row.click_type == "Shop") {
    OpenView(ViewName::Shop, page);
  } else if (row.click_type == "RefiningExp") {
    OpenView(ViewName::RefiningExp);
  } else if (row.click_type == "CompPack") {
    OpenView(ViewName::CompPack);
  } else if (row.click_type == "ActiveDegree") {
    OpenView(ViewName::ActiveDegree);  // The daily vitality, apart from the liveness window.
  }
  // Reached for every valid row, so a click type that matches none of the above just closes the
  // window.
  Close();
}

}  // namespace ostrel
