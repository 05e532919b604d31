/*
 * Builds a strip of toggle buttons and lays them out by hand. The create calls first attach the
 * strip to its parent and set the callback, then fill in the tabs, select the first silently and
 * call UpdatePosition. The radio button holds the tabs and the selection, while the strip's view
 * holds their nodes. Any change of gap or visibility lays the strip out again, which may also
 * shrink the window. The scrolling variant reuses all this and then fits the scroll view's inner
 * container to the result.
 */
#include "client/gameui/widgets/Tabbar.h"

#include <algorithm>
#include <limits>

#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

constexpr int STRIP_ZORDER = 999;
constexpr Vec2 NAME_STRIP_POSITION{-28, 586};
constexpr Vec2 PATH_STRIP_POSITION{982, 500};
constexpr double SCROLL_COLUMN_GAP = 10;
// Without this slack, a strip just scaled to the edge could count as outside by a tiny fraction
// and shrink the window again at the next layout.
constexpr double ROUNDING = 0.5;  // Of a strip that was brought onto the screen.

}  // namespace

void Tabbar::CreateWithNameList(Node& parent, std::optional<double> x, std::optional<double> y,
                                SelectCallback callback, const Texts& name_list, bool is_vertical,
                                const std::string& def_path, std::optional<double> title_size) {
  // A given size replaces the strip's own setting, so tabs that SetNameList adds later use it too.
  font_size = title_size.value_or(font_size);
  Attach(parent, x.value_or(NAME_STRIP_POSITION.x), y.value_or(NAME_STRIP_POSITION.y), std::move(callback));
  SetNameList(name_list, is_vertical, def_path.empty() ? TabbarDef::def_path : def_path);
}

void Tabbar::CreateWithPathList(Node& parent, std::optional<double> x, std::optional<double> y,
                                SelectCallback callback, const Texts& path_list, bool is_vertical) {
  Attach(parent, x.value_or(PATH_STRIP_POSITION.x), y.value_or(PATH_STRIP_POSITION.y), std::move(callback));
  SetPathList(path_list, is_vertical);
}

void Tabbar::SetNameList(const Texts& name_list, bool is_vertical, const std::string& def_path) {
  is_vertical_ = is_vertical;
  // This drops a gap set earlier through SetSpaceInterval, so callers set theirs after the names.
  space_interval_ = is_vertical ? space_interval_V : space_interval_H;

  // Removing the selected tab is reported, and the callback may destroy the strip.
  const auto alive = radio_button_.GetLifetime().Watch();
  while (radio_button_.GetCount() > std::ssize(name_list)) {
    radio_button_.DelLastToggle();
    if (alive.expired()) return;
  }
  // Only tabs added here take the picture and font; those already there keep theirs and just get a
  // new title below.
  while (radio_button_.GetCount() < std::ssize(name_list)) {
    XText& title = AddTab(def_path).GetText();
    title.setFontSize(font_size);
    title.setFontName(COMMON_CONSTS::FONT);
    XUI::EnableOutline(title, COLOR4B::BLACK);
  }
  for (int index = 1; const std::string& name : name_list) SetNameByIndex(index++, name);
  // The selection returns to the first tab whatever it was before, without a report to the
  // callback.
  ChangeToIndex(1);
  UpdatePosition();
}

// Unlike SetNameList, this leaves the gap alone: on a fresh strip it is 0 and the pictures stand
// edge to edge.
void Tabbar::SetPathList(const Texts& path_list, bool is_vertical) {
  is_vertical_ = is_vertical;
  // The nodes must leave the view while the list still names them, before it is cleared.
  for (const auto& tab : radio_button_.GetToggleList()) tab->removeFromParent();
  radio_button_.Clear();
  for (const std::string& path : path_list) AddTab(path);
  ChangeToIndex(1);
  UpdatePosition();
}

void Tabbar::SetNameByIndex(int index, std::string name, std::optional<Color3B> color) {
  XButton* tab = radio_button_.GetToggle(index);
  if (tab == nullptr) return;
  tab->setTitleText(std::move(name));
  if (color) tab->setTitleColor(*color);
}

void Tabbar::SetSpaceInterval(double space_interval) {
  space_interval_ = space_interval;
  UpdatePosition();
}

void Tabbar::SetToggleVisible(int index, bool is_visible) {
  if (radio_button_.GetToggle(index) == nullptr) return;
  radio_button_.SetToggleVisible(index, is_visible);
  UpdatePosition();
}

bool Tabbar::IsAllInvisible() const {
  return std::ranges::none_of(radio_button_.GetToggleList(), &Node::isVisible);
}

void Tabbar::SetBtnModalEnabled(int index, bool value, std::function<void()> callback) {
  TabbarBtn* tab = GetToggle(index);
  if (tab == nullptr) return;
  // An empty callback is passed on unwrapped, because the tab takes an empty one to mean that it
  // should keep the callback it has.
  if (callback) callback = radio_button_.GetLifetime().Guard(std::move(callback));
  tab->SetModalEnabled(value, std::move(callback));
}

void Tabbar::SetRemindNumByIndex(int index, int num) {
  if (TabbarBtn* tab = GetToggle(index)) tab->SetRemindNum(num);
}

void Tabbar::SetRemindByIndex(int index, bool vis, const RemindLook& look) {
  if (TabbarBtn* tab = GetToggle(index)) tab->SetRemind(vis, look);
}

Tabbar::TabImages Tabbar::GetPath(const std::string& path) {
  std::string normal = path.empty() ? ResPath::GetCommon("btn_103_normal") : path;
  // "toggle_100.png" becomes "toggle_100_normal.png", and from that the selected picture
  // "toggle_100_select.png"; a path that already has "_normal" is used as it is.
  if (normal.find("_normal") == std::string::npos) normal = ReplaceAll(normal, ".png", "_normal.png");
  return {normal, ReplaceAll(normal, "_normal", "_select")};
}

void Tabbar::UpdatePosition() {
  double offset = 0;
  for (const auto& tab : radio_button_.GetToggleList()) {
    if (!tab->isVisible()) continue;
    const Size size = tab->getContentSize();
    if (is_vertical_) {
      // Tabs are anchored at the bottom left, so a column subtracts the tab's own height to put
      // its top at the offset. Two tabs 50 high with a gap of 30 land at -50 and -130.
      tab->setPositionY(-offset - size.height);
    } else {
      tab->setPositionX(offset);
    }
    offset += (is_vertical_ ? size.height : size.width) + space_interval_;
  }
  if (keep_on_screen) KeepOnScreen();
}

// Measures the visible tabs in world coordinates and scales the strip's parent, not the strip
// itself. It only ever shrinks the parent; nothing here restores a larger scale.
void Tabbar::KeepOnScreen() {
  Node* window = GetView() ? GetView()->getParent() : nullptr;
  if (window == nullptr || HandleRenderUnit == nullptr) return;
  double left = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  for (const auto& tab : radio_button_.GetToggleList()) {
    if (!tab->isVisible()) continue;
    const Rect box = tab->getNodeToWorldTransform().apply(Rect{{}, tab->getContentSize()});
    left = std::min(left, box.x);
    right = std::max(right, box.maxX());
  }
  // With no visible tab the limits still hold their starting values and there is nothing to fit.
  if (left > right) return;
  // Distances from the window's anchor shrink with its scale.
  const Size size = window->getContentSize();
  const Vec2 anchor = window->convertToWorldSpace(
      {window->getAnchorPoint().x * size.width, window->getAnchorPoint().y * size.height});
  const double screen_width = HandleRenderUnit->GetWidth();
  double share = 1;
  // Shrinking pulls the edge towards the anchor, which helps only if the anchor itself lies on the
  // inner side of the screen's edge.
  if (left < -ROUNDING && anchor.x > 0) share = std::min(share, anchor.x / (anchor.x - left));
  if (right > screen_width + ROUNDING && anchor.x < screen_width) {
    // On a screen 1000 wide with the anchor at 500, a right edge at 1125 gives 500 / 625 = 0.8,
    // which brings the edge to exactly 1000. The smaller share wins if both sides stand out.
    share = std::min(share, (screen_width - anchor.x) / (right - anchor.x));
  }
  // The measured distances already include the present scale, so the share multiplies it.
  if (share < 1) window->setScale(window->getScale() * share);
}

void Tabbar::Attach(Node& parent, double x, double y, SelectCallback callback) {
  parent.addChild(GetView(), STRIP_ZORDER);
  SetPosition(x, y);
  SetClickItemCallBack(std::move(callback));
}

TabbarBtn& Tabbar::AddTab(const std::string& path) {
  const TabImages images = GetPath(path);
  const auto tab = std::make_shared<TabbarBtn>(images.normal, images.select);
  GetView()->addChild(tab);
  radio_button_.AddToggle(tab);
  // The setting is read once, as the tab is made; changing it later does not affect tabs that
  // exist.
  if (!end_select) {
    tab->addTouchEventListener(
        radio_button_.GetLifetime().Guard([this](Widget& sender, XuiTouchEventType type, const Touch&) {
          if (type == XuiTouchEventType::Began) radio_button_.OnClickCallback(&sender);
        }));
  }
  return *tab;
}

ScrollTabbar::ScrollTabbar() {
  end_select = true;  // A finger that comes down may be about to scroll.
  space_interval_V = SCROLL_COLUMN_GAP;
}

void ScrollTabbar::CreateWithNameList(XScrollView& scroll_view, double x, double y, SelectCallback callback,
                                      const Texts& name_list, bool is_vertical, const std::string& def_path) {
  AttachToScrollView(scroll_view, x, y, std::move(callback));
  SetNameList(name_list, is_vertical, def_path);
}

void ScrollTabbar::CreateWithPathList(XScrollView& scroll_view, double x, double y, SelectCallback callback,
                                      const Texts& path_list, bool is_vertical) {
  AttachToScrollView(scroll_view, x, y, std::move(callback));
  SetPathList(path_list, is_vertical);
}

void ScrollTabbar::UpdatePosition() {
  // The base places the tabs within the strip; what follows sizes the scroll area and moves the
  // strip in it.
  Tabbar::UpdatePosition();
  const auto& tabs = radio_button_.GetToggleList();
  if (tabs.empty() || !scroll_view_) return;

  const Size tab = tabs.front()->getContentSize();
  const Size window = scroll_view_->getContentSize();
  const auto shown = static_cast<double>(std::ranges::count_if(tabs, &Node::isVisible));
  // The first tab's size stands for all of them, and the last gap is taken off: four tabs 50 high
  // with a gap of 10 need 4 * 60 - 10 = 230.
  const double length = shown * ((is_vertical_ ? tab.height : tab.width) + space_interval_) - space_interval_;
  if (is_vertical_) {
    scroll_view_->setInnerContainerSize({window.width, length});
    // The column hangs down from its position, so it starts at the top of the content. If the tabs
    // are shorter than the window, the window's height is used and they still start at its top.
    GetView()->setPositionY(std::max(window.height, length) + off_y_);
    scroll_view_->jumpToTop();
  } else {
    scroll_view_->setInnerContainerSize({length, window.height});
    scroll_view_->jumpToLeft();
  }
}

void ScrollTabbar::AttachToScrollView(XScrollView& scroll_view, double x, double y, SelectCallback callback) {
  // The scroll view must already be owned by a shared_ptr. It is stored before any tab is made
  // because the first layout needs it.
  scroll_view_ = std::static_pointer_cast<XScrollView>(scroll_view.shared_from_this());
  off_y_ = y;
  Attach(scroll_view, x, y, std::move(callback));
}

}  // namespace ostrel
