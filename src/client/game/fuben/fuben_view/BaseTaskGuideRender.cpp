/*
 * Draws a guide row as rich-text lines, item cells and buttons, keeping these nodes in maps so
 * that later flushes reuse them. OnFlush runs three passes, each of which hides its old nodes and
 * then shows those the row names. Two things arrive later by callback: countdown ticks, which
 * rewrite one line, and item configurations, which redraw the items while ids are awaited.
 * Subclasses change the item descriptions or add a second set of lines through virtual methods.
 * SetName has to come before the first flush, because the name is part of the countdown keys.
 */
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"

#include <cmath>
#include <cstdio>

#include "client/config/TextFormat.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/manager/CountDownManager.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

// A timer of 300 ends 300 seconds from now, while one of 1700000000 is itself the end; exactly
// 1000000 still counts as a span.
constexpr double ABSOLUTE_TIMER = 1000000;  // Timers above this are server times, below it seconds from now.
constexpr int BUTTON_ZORDER = 99;
constexpr int DIVIDER_ZORDER = -1;
// FUBEN_BASE_H is int(120 / 7) + 1 = 18, so a cell is 2 * 18 - 12 = 24 wide, a little less than
// two lines.
constexpr double CELL_SIDE = 2 * FUBEN_BASE_H - 12;
constexpr double DESC_W = 200;
constexpr double DESC_H = 24;

double ServerNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

std::string TimeLeftText(double left) {
  return TimeUtil::FormatSecond(std::floor(left), TimeUtil::MODEL_HMS);
}

}  // namespace

std::string ItemColorHex(const ItemConfigRecord& config) {
  const Color3B color = ItemQualityColor(config.show_quality);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02x%02x%02x", color.r, color.g, color.b);
  return hex;
}

BaseTaskGuideRender::BaseTaskGuideRender(double width, double height) : width_(width), height_(height) {
  SetContentSize(width, height);
}

// The stored keys are removed, not rebuilt ones, so a countdown still goes if the name has changed
// since its start.
BaseTaskGuideRender::~BaseTaskGuideRender() {
  if (CountDownManager::Instance != nullptr) {
    for (const auto& [line, key] : countdown_keys_) CountDownManager::Instance->RemoveCountDown(key);
  }
  config_listener_.Reset();
}

std::string BaseTaskGuideRender::CountDownKey(int line) const {
  return "other_task_countdown_" + std::to_string(line) + GetName();
}

// This and the lookups below use find, because operator[] would leave a null node in the map,
// which the hiding loops dereference.
XRichText* BaseTaskGuideRender::GetLine(int line) const {
  const auto found = lines_.find(line);
  return found != lines_.end() ? found->second.get() : nullptr;
}

BaseCell* BaseTaskGuideRender::GetItemCell(int position) const {
  const auto found = cells_.find(position);
  return found != cells_.end() ? found->second.cell.get() : nullptr;
}

XRichText* BaseTaskGuideRender::GetItemDesc(int position) const {
  const auto found = cells_.find(position);
  return found != cells_.end() ? found->second.desc.get() : nullptr;
}

XButton* BaseTaskGuideRender::GetButton(const std::string& name) const {
  const auto found = buttons_.find(name);
  return found != buttons_.end() ? found->second.get() : nullptr;
}

void BaseTaskGuideRender::CreateChild() {
  BaseRender::CreateChild();
  if (std::exchange(children_made_, true) || !HasDividers()) return;
  for (const double y : {FUBEN_BASE_H, 5 * FUBEN_BASE_H}) {
    std::shared_ptr<XImage> line = XUI::CreateImageView(width_ / 2, y, ResPath::GetMainui("task_line"));
    if (!line) continue;
    line->setLocalZOrder(DIVIDER_ZORDER);
    GetView()->addChild(line);
    dividers_.push_back(std::move(line));
  }
}

void BaseTaskGuideRender::OnFlush() {
  const TaskGuideRow* row = Data();
  if (row == nullptr || row->Empty()) return;
  ParseItemData();
  ParseText();
  ParseBtns();
}

XRichText& BaseTaskGuideRender::MakeLine(std::map<int, std::shared_ptr<XRichText>>& nodes, int line,
                                         std::optional<double> x, std::optional<double> y,
                                         std::optional<double> w, std::optional<double> h) {
  std::shared_ptr<XRichText>& node = nodes[line];
  if (!node) {
    node = XUI::CreateRichText(x.value_or(10), y.value_or(FUBEN_BASE_H * 0.5 + (line - 1) * FUBEN_BASE_H),
                               w.value_or(width_), h.value_or(FUBEN_BASE_H));
    node->setAnchorPoint(0, 0.5);
    node->setHorizontalAlignment(RichHAlignment::HA_LEFT);
    node->setVerticalAlignment(RichVAlignment::VA_CENTER);
    GetView()->addChild(node);
  }
  node->setVisible(true);
  return *node;
}

// Texts.

void BaseTaskGuideRender::ParseText() {
  for (auto& [line, node] : lines_) node->setVisible(false);
  for (const auto& [key, text] : Data()->texts) {
    XRichText& node = MakeLine(lines_, text.line, text.x, text.y, text.w, text.h);
    // The line's old countdown goes before either branch, or its next tick would write over the
    // new text.
    if (const auto running = countdown_keys_.find(text.line); running != countdown_keys_.end()) {
      if (CountDownManager::Instance != nullptr) CountDownManager::Instance->RemoveCountDown(running->second);
      countdown_keys_.erase(running);
    }
    if (text.timer) {
      StartCountDown(text);
    } else {
      RichTextUtil::ParseRichText(node, text.content, text.font_size, text.color);
    }
  }
}

void BaseTaskGuideRender::ShowCountDown(int line, const std::string& content, double left) {
  if (XRichText* node = GetLine(line))
    RichTextUtil::ParseRichText(*node, FormatText(content, TimeLeftText(left)));
}

void BaseTaskGuideRender::StartCountDown(const GuideRowText& text) {
  const double now = ServerNow();
  const double end = *text.timer > ABSOLUTE_TIMER ? *text.timer : now + *text.timer;
  const int line = text.line;
  ShowCountDown(line, text.content, end - now);
  // A time already past, or no manager to count it, ends the countdown at once: the line shows 0
  // and complete_func runs inside the flush.
  if (now >= end || CountDownManager::Instance == nullptr) {
    ShowCountDown(line, text.content, 0);
    if (text.complete_func) text.complete_func();
    return;
  }
  const std::string key = CountDownKey(line);
  countdown_keys_[line] = key;
  const Lifetime& life = ui.GetLifetime();
  CountDownManager::Instance->AddCountDown(
      key, life.Guard([this, line, content = text.content](double elapse, double total) {
        if (GetLine(line) == nullptr) {
          CountDownManager::Instance->RemoveCountDown(CountDownKey(line));
          return;
        }
        // Flooring both sides makes the display drop by exactly one as each full second passes:
        // 90.4 in total and 30.9 elapsed show 60.
        ShowCountDown(line, content, std::floor(total) - std::floor(elapse));
      }),
      life.Guard([this, line, content = text.content, done = text.complete_func] {
        // The key is forgotten before `done` runs, so a new countdown that `done` starts on this
        // line keeps its entry.
        countdown_keys_.erase(line);
        ShowCountDown(line, content, 0);
        if (done) done();
      }),
      end);
}

// Items.

const ItemConfigRecord* BaseTaskGuideRender::AwaitConfig(int item_id) {
  if (item_id <= 0) return nullptr;  // No item: nothing to wait for.
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id);
  if (config != nullptr) {
    awaited_ids_.erase(item_id);
    return config;
  }
  // The id stays in the set until a later call finds its configuration. One listener serves all
  // awaited ids, hence the check before subscribing.
  awaited_ids_.insert(item_id);
  if (!config_listener_.IsActive()) {
    config_listener_ = ItemPort::Get().NotifyItemConfigCallBack(
        ui.GetLifetime().Guard([this](const std::vector<ItemConfigRecord>&) { ItemConfigCallBack(); }));
  }
  return nullptr;
}

void BaseTaskGuideRender::ParseItemData() {
  for (auto& [position, cell] : cells_) {
    cell.cell->SetVisible(false);
    cell.desc->setVisible(false);
  }
  for (const auto& [position, item] : Data()->items) {
    const int item_id = ItemPort::Get().GetVirtualItemId(item.type).value_or(item.id);
    Cell& cell = cells_[position];
    // Positions 1, 2 and 3 give y 72, 36 and 0, so the first item is on top and each takes two
    // lines.
    const double y = FUBEN_BASE_H * (6 - 2 * position);
    if (!cell.cell) {
      const double x = FUBEN_BASE_H + 5 + item.offset_x;
      cell.cell = std::make_unique<BaseCell>();
      cell.cell->SetCellBg(ResPath::GetCommon("cell_100"));
      cell.cell->GetView()->setScale(CELL_SIDE / BaseCell::SIZE);
      cell.cell->SetAnchorPoint(0.5, 0.5);
      cell.cell->SetPosition(x, y);
      GetView()->addChild(cell.cell->GetView());
      cell.desc = XUI::CreateRichText(x + CELL_SIDE / 2 + 5, y, DESC_W, DESC_H);
      cell.desc->setAnchorPoint(0, 0.5);
      cell.desc->setHorizontalAlignment(RichHAlignment::HA_LEFT);
      cell.desc->setVerticalAlignment(RichVAlignment::VA_CENTER);
      GetView()->addChild(cell.desc);
    }
    cell.cell->SetVisible(true);
    // The cell is shown without waiting; only the description needs the configuration and stays
    // hidden until it arrives.
    cell.cell->SetData(CellItem{.item_id = item_id, .num = 0, .is_bind = item.bind != 0});
    const ItemConfigRecord* config = AwaitConfig(item_id);
    cell.desc->setVisible(config != nullptr);
    if (config != nullptr) {
      RichTextUtil::ParseRichText(*cell.desc, ItemDescText(item, *config), item.front_size);
    }
  }
}

std::string BaseTaskGuideRender::ItemDescText(const GuideRowItem& item,
                                              const ItemConfigRecord& config) const {
  // Escape keeps characters of the name from being read as markup. A white item Ore with count 3
  // gives {wordcolor;ffffff;Orex3}, which a format, if present, receives as its argument.
  const std::string text = "{wordcolor;" + ItemColorHex(config) + ";" + RichTextUtil::Escape(config.name) +
                           "x" + std::to_string(item.count) + "}";
  return item.item_desc_format ? FormatText(*item.item_desc_format, text) : text;
}

void BaseTaskGuideRender::ItemConfigCallBack() {
  if (Data() != nullptr) ParseItemData();
  FlushListener();
}

// Runs after the items are parsed again, since that pass takes the found ids off the set: with 5
// and 7 awaited and 5 found, 7 keeps the listener.
void BaseTaskGuideRender::FlushListener() {
  if (awaited_ids_.empty()) config_listener_.Reset();
}

// Buttons.

void BaseTaskGuideRender::ParseBtns() {
  for (auto& [name, button] : buttons_) button->setVisible(false);
  for (const auto& [name, entry] : Data()->btns) {
    std::shared_ptr<XButton>& button = buttons_[name];
    // The first row that names a button sets its place, title and handler; later rows with that
    // name only show it again.
    if (!button) {
      const std::string path = ResPath::GetCommon(entry.path.empty() ? "btn_123" : entry.path);
      button = XUI::CreateButton(entry.x.value_or(width_ / 2), entry.y, 0, 0, false, path, path);
      if (!button) {
        // Taking the empty entry out lets the next flush try again and keeps the hiding loop from
        // meeting a null button.
        buttons_.erase(name);
        continue;
      }
      button->setTitleText(entry.title);
      button->setTitleFontSize(entry.font_size);
      button->setTitleFontName(COMMON_CONSTS::FONT);
      button->setTitleColor(COLOR3B::WHITE);
      button->setScale(entry.scale);
      button->setLocalZOrder(BUTTON_ZORDER);
      // The handler holds the button by raw pointer, as a shared one would make the button own
      // itself.
      XUI::AddClickEventListener(*button, ui.GetLifetime().Guard([node = button.get(), event = entry.event] {
        if (event) event(*node);
      }),
                                 true);
      GetView()->addChild(button);
      if (entry.effect) UiInstanceMgr::AddRectEffect(button.get(), *entry.effect);
    }
    button->setVisible(true);
  }
}

// Subclasses.

std::string ActJuMoRender::ItemDescText(const GuideRowItem& /*item*/, const ItemConfigRecord& config) const {
  return "{wordcolor;" + ItemColorHex(config) + ";" + RichTextUtil::Escape(config.name) + "}";
}

XRichText* ActWLZBRender::GetItemLine(int line) const {
  const auto found = item_lines_.find(line);
  return found != item_lines_.end() ? found->second.get() : nullptr;
}

void ActWLZBRender::OnFlush() {
  BaseTaskGuideRender::OnFlush();
  if (Data() != nullptr) ParseItemTexts();
}

void ActWLZBRender::ItemConfigCallBack() {
  if (Data() != nullptr) {
    ParseItemData();
    ParseItemTexts();
  }
  // Comes last because both passes can take ids off the set; called between them, it could leave
  // the listener on with nothing awaited.
  FlushListener();
}

void ActWLZBRender::ParseItemTexts() {
  for (auto& [line, node] : item_lines_) node->setVisible(false);
  for (const auto& [key, entry] : Data()->item_texts) {
    XRichText& node = MakeLine(item_lines_, entry.line, entry.x, entry.y, entry.w, entry.h);
    const ItemConfigRecord* config = AwaitConfig(entry.id);
    // An unknown item writes an empty text, so a reused line does not keep the previous item's
    // name.
    RichTextUtil::ParseRichText(node, config != nullptr ? CreateContent(entry, *config) : "", entry.font_size,
                                entry.color);
  }
}

// Unlike the item cells, this puts spaces around the x: {wordcolor;ffffff;Ore x 3}.
std::string ActWLZBRender::CreateContent(const GuideRowItemText& entry,
                                         const ItemConfigRecord& config) const {
  return "{wordcolor;" + ItemColorHex(config) + ";" + RichTextUtil::Escape(config.name) + " x " +
         std::to_string(entry.count) + "}";
}

std::string ActWCWJRender::CreateContent(const GuideRowItemText& /*entry*/,
                                         const ItemConfigRecord& config) const {
  return "{wordcolor;" + ItemColorHex(config) + ";" + RichTextUtil::Escape(config.name) + "}";
}

}  // namespace ostrel
