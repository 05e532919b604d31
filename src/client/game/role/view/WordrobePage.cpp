/*
 * Shows the fashions of one group in a grid, with the details of the chosen one, and sends the
 * requests to wear, take off or upgrade it. A tab or a Flush leads to ShowWordrobeByType, which
 * fills the grid and selects a cell; the grid's callback then copies the entry into selection_,
 * and ShowSelection draws it. The wear and upgrade buttons act on selection_. For a timed fashion
 * StartTimeLeft works out the seconds once and TickTimeLeft counts them down locally. Release
 * drops both subscriptions and the widgets, and Build starts again from group 1.
 */
#include "client/game/role/view/WordrobePage.h"

#include <cmath>

#include "client/config/Language.h"
#include "client/events/ObjectEventType.h"
#include "client/game/common/ResPath.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/displays/RoleDisplay.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RoleFigurePort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;
constexpr double TICK = 1;
constexpr double ATTR_FONT_SIZE = 16;
// The Flush key that redraws the chosen fashion's details without refilling the grid.
constexpr std::string_view FLUSH_SINGLE = "single";

WordrobeCtrl* Ctrl() {
  return WordrobeCtrl::Instance;
}

std::optional<int> Prof() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF));
}

// The server's present time: the heartbeat's clock, so that a device clock that is set wrong does not
// change what is left.
double ServerNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

}  // namespace

// Whole days drop the remainder, so 90061 seconds read "1天". Below a day, 3661 seconds read
// "1:1:1".
std::string WordrobeTimeText(int64_t seconds) {
  if (seconds <= 0) return "0:0:0";
  if (seconds >= DAY) return std::to_string(seconds / DAY) + "天";
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds % 3600 / 60) + ":" +
         std::to_string(seconds % 60);
}

void WordrobeBagCell::OnFlush() {
  XImage& icon = ui.Image("img_icon");
  const WordrobeEntry* entry = Data();
  const WordrobeItemCfg* cfg =
      entry != nullptr && Ctrl() != nullptr ? Ctrl()->GetConfigByItemId(entry->itemId) : nullptr;
  icon.setVisible(entry != nullptr);
  // Without a config, or with a config that has no icon id, the item id itself picks the picture.
  if (entry != nullptr)
    icon.loadTexture(ResPath::GetItem(cfg != nullptr && cfg->iconId ? *cfg->iconId : entry->itemId));
  // A cell that has become empty must lose its frame here, since its selection need not change
  // when its data does. A filled cell keeps the frame as OnSelectChange left it.
  if (auto* frame = ui.Find<XImage>("img_select"); frame != nullptr && entry == nullptr)
    frame->setVisible(false);
}

// Deliberately empty: OnSelectChange marks the choice with the layout's own img_select.
void WordrobeBagCell::CreateSelectEffect() {}

void WordrobeBagCell::OnSelectChange(bool is_select) {
  if (auto* frame = ui.Find<XImage>("img_select")) frame->setVisible(is_select && Data() != nullptr);
}

WordrobePage::WordrobePage(XuiBaseView& view) : view_(view) {}

WordrobePage::~WordrobePage() = default;

void WordrobePage::Build() {
  UiNodes& ui = view_.ui;
  group_ = 1;
  selection_.reset();
  model_ = std::make_unique<RoleDisplay>(&ui.Layout("layout_wordrobe_model"), 0, RoleDisplayParts{});
  ResetModel();
  tabbar_ = std::make_unique<Tabbar>();
  tabbar_->CreateWithNameList(
      ui.Layout("layout_wordrobe_tabs"), 0, 0,
      [this](int index) {
        // ChangeToIndex(1) below comes before the grid is made. As group_ is already 1, this test
        // ignores that change, and later a second click on the open tab.
        if (index != group_) ShowWordrobeByType(index);
      },
      Language::List("wordrobe", "TabGroup"));
  tabbar_->ChangeToIndex(1);
  grid_.emplace();
  auto grid = grid_->CreateCells({.cell_count = CELLS,
                                  .col = COLUMNS,
                                  .row = ROWS,
                                  .w = ui.Layout("layout_wordrobe_grid").getContentSize().width,
                                  .h = ui.Layout("layout_wordrobe_grid").getContentSize().height,
                                  .ui_config = ui.Ph("ph_wordrobe_cell")});
  if (grid) ui.Layout("layout_wordrobe_grid").addChild(grid);
  grid_->SetSelectCallBack([this](WordrobeBagCell& cell) { SelectWordrobeCell(cell); });
  ui.OnClick("btn_wordrobe_help", [] {
    if (DescTip::Instance != nullptr && Ctrl() != nullptr)
      DescTip::Instance->SetContent(Ctrl()->GetDes(), "时装说明");
  });
  ui.OnClick("btn_wordrobe_total", [this] { OnTotal(); });
  ui.Button("btn_wordrobe_total").setTitleText(Language::Text("RoleView", "WordrobeTotalButton"));
  ui.Button("btn_wordrobe_upgrade").setTitleText(Language::Text("RoleView", "WordrobeUpgradeButton"));
  ui.OnClick("btn_wordrobe_upgrade", [this] {
    // The upgrade names the fashion by its item id, whereas OnWear sends the entry's index.
    if (selection_) WordrobeCtrl::Upgrade(selection_->itemId);
  });
  ui.OnClick("btn_wear", [this] { OnWear(); });
  ui.OnClick("btn_wear2", [this] { OnWear(); });
  // Nothing is chosen yet, so no star may show; ShowSelection lights them later.
  for (int i = 1; i <= STARS; ++i) ui.Image("img_wordrobe_star_" + std::to_string(i)).setVisible(false);
  if (GlobalEventSystem != nullptr) {
    // The model also follows changes of the role's looks that come between two flushes.
    appearance_ =
        GlobalEventSystem->Bind(ObjectEventType::MAIN_ROLE_APPERANCE_CHANGE, [this] { ResetModel(); });
  }
  // Called last, when the widgets and their callbacks are in place.
  WordrobeCtrl::GetData();
}

void WordrobePage::ResetModel() {
  if (model_) model_->Reset(RoleFigurePort::Get().GetMainRole());
}

// The "single" key redraws the details, and other keys refill the group. The flag makes several
// such keys refill it once. With no keys, only the model is reset.
void WordrobePage::Flush(const FlushParams& keys) {
  ResetModel();
  bool shows_group = false;
  for (const auto& [key, values] : keys) {
    if (key == FLUSH_SINGLE) {
      ShowSelection();
    } else {
      shows_group = true;
    }
  }
  if (shows_group) ShowWordrobeByType(group_);
}

void WordrobePage::ShowWordrobeByType(int group) {
  if (!grid_ || Ctrl() == nullptr) return;
  group_ = group;
  UiNodes& ui = view_.ui;
  const bool timed = group == TIMED_GROUP;
  // The timed group may turn out empty, and then no selection would replace the old countdown, so
  // it is cleared before the grid is filled.
  if (timed) {
    ticking_.Reset();
    time_left_.reset();
    ui.Text("lbl_wordrobe_time").setString("");
  }
  std::map<int, WordrobeEntry> shown;
  for (const auto& [position, entry] : Ctrl()->GetGroup(group)) {
    // The grid has 20 cells counted from 0, so positions from 20 on are left out.
    if (position < CELLS) shown[position] = entry;
  }
  // The wear button takes the chosen fashion: a group without one has nothing to wear, and no button.
  ui.Layout("layout_timed").setVisible(timed && !shown.empty());
  ui.Layout("layout_forever").setVisible(!timed && !shown.empty());
  grid_->SetDataList(shown);
  // A refill keeps the player's place: the same position is selected again, even if another
  // fashion stands there now.
  if (BaseRender* current = grid_->GetCurCell()) {
    grid_->SelectCellByIndex(current->GetIndex());
    return;
  }
  // With no cell chosen yet, the first worn fashion in order of position is taken, otherwise
  // position 0. With entries at 0, 3 and 5 of which 3 is worn, cell 3 is selected.
  int chosen = 0;
  for (const auto& [position, entry] : shown) {
    if (Ctrl()->IsWorn(entry)) {
      chosen = position;
      break;
    }
  }
  grid_->SelectCellByIndex(chosen);
}

void WordrobePage::SelectWordrobeCell(WordrobeBagCell& cell) {
  if (cell.Data() == nullptr) return;  // The details stay as they were.
  // A copy, so the choice outlives the cell's data when the grid is refilled.
  selection_ = *cell.Data();
  ShowSelection();
}

// Also serves Flush's "single" key, where no cell was clicked, and so starts by reading the chosen
// cell again.
void WordrobePage::ShowSelection() {
  if (!selection_ || Ctrl() == nullptr) return;
  // The cell may hold an upgraded fashion by now: the grid position is what was chosen.
  if (grid_ && grid_->GetCurCell() != nullptr) {
    if (const auto* entry = static_cast<WordrobeBagCell*>(grid_->GetCurCell())->Data()) selection_ = *entry;
  }
  UiNodes& ui = view_.ui;
  const WordrobeItemCfg* cfg = Ctrl()->GetConfigByItemId(selection_->itemId);
  RichTextUtil::ParseRichText(ui.Rich("rich_wordrobe_attr"),
                              cfg != nullptr ? RoleData::FormatAttrContent(cfg->props, {}, Prof()) : "",
                              ATTR_FONT_SIZE);
  // All ten stars are set each time: level 3 lights 1 to 3 and puts out the rest, and a missing
  // config puts out all of them.
  for (int i = 1; i <= STARS; ++i) {
    ui.Image("img_wordrobe_star_" + std::to_string(i)).setVisible(cfg != nullptr && i <= cfg->nLevel);
  }
  ui.Text("lbl_wordrobe_name").setString(cfg != nullptr ? cfg->title : "");
  // Text 2 goes with a worn fashion and 1 with one that is not, the same numbers that OnWear
  // sends.
  const std::string label = Language::Text("wordrobe", "WearLabel", Ctrl()->IsWorn(*selection_) ? 2 : 1);
  ui.Button("btn_wear").setTitleText(label);
  ui.Button("btn_wear2").setTitleText(label);
  if (selection_->restTime == WordrobeEntry::FOREVER) {
    ticking_.Reset();
    time_left_.reset();
    return;
  }
  StartTimeLeft(*selection_);
}

// Here restTime is taken as a point in time, not a duration: it is converted to a timestamp and
// the server's present time is subtracted. The floor keeps a started second from being lost: an
// end of 1000 at 940.7 leaves 60 seconds, where a plain cut would leave 59.
void WordrobePage::StartTimeLeft(const WordrobeEntry& entry) {
  // Ends the countdown of the fashion chosen before, so that two never lower the same number.
  ticking_.Reset();
  const double end =
      static_cast<double>(TimeCtrl::GetTimeStampByMiniTime(static_cast<int64_t>(entry.restTime)));
  time_left_ = static_cast<int64_t>(end - std::floor(ServerNow()));
  view_.ui.Text("lbl_wordrobe_time")
      .setString(Language::Format("wordrobe", "TimeLevel", WordrobeTimeText(*time_left_)));
  if (GlobalTimerQuest != nullptr) ticking_ = GlobalTimerQuest->AddRunQuest([this] { TickTimeLeft(); }, TICK);
}

void WordrobePage::TickTimeLeft() {
  if (!time_left_) return;
  *time_left_ -= 1;
  XText& label = view_.ui.Text("lbl_wordrobe_time");
  // The label goes blank at 1, not at 0: from 3 seconds the next tick shows "0:0:2", and the one
  // after clears it.
  if (*time_left_ <= 1) {
    label.setString("");
    return;
  }
  label.setString(Language::Format("wordrobe", "TimeLevel", WordrobeTimeText(*time_left_)));
}

void WordrobePage::OnWear() const {
  if (!selection_ || Ctrl() == nullptr) return;
  // Worn or not is asked at the moment of the click, so one handler serves both buttons and both
  // directions.
  WordrobeCtrl::Operation(Ctrl()->IsWorn(*selection_) ? 2 : 1, selection_->index);
}

void WordrobePage::OnTotal() const {
  if (DescTip::Instance == nullptr || Ctrl() == nullptr) return;
  std::vector<AttrBonus> totals;
  for (const auto& [type, value] : Ctrl()->GetTotalProps()) totals.push_back({.type = type, .value = value});
  const std::string lines = RoleData::FormatAttrContent(totals, {}, Prof());
  // With no attributes to total, the tip says "无" under its heading instead of leaving it bare.
  DescTip::Instance->SetContent("当前加成\n" + (lines.empty() ? std::string("无") : lines), "时装总属性");
}

void WordrobePage::Release() {
  // Both subscriptions call back into this page and go before the widgets that their callbacks
  // touch.
  ticking_.Reset();
  appearance_.Reset();
  time_left_.reset();
  grid_.reset();
  tabbar_.reset();
  model_.reset();
  group_ = 1;
  selection_.reset();
}

}  // namespace ostrel
