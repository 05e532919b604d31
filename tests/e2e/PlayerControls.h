#pragma once

// The roads' way into a window: the control a player taps, then a wait for the window it opens.

#include <algorithm>
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/core/RenderUnit.h"
#include "client/game/bag/ItemData.h"
#include "client/game/bag/views/BagView.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/GuideView.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/skill/dial/MainuiSkillBar.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipHandle.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/TabControl.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/manager/ViewManager.h"
#include "engine/AnimateSprite.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "support/Drawn.h"
#include "support/TestClient.h"
#include "support/Touches.h"

namespace ostrel::test {

// Steps the client until `done`; ends the test, naming the road's line and what it waited for, if it never
// is.
inline void AwaitControl(TestClient& client, const std::function<bool()>& done, std::string_view what,
                         std::source_location where) {
  if (!client.RunUntil(done)) {
    throw std::runtime_error(std::string("the road got stuck at ") + where.file_name() + ":" +
                             std::to_string(where.line()) + " waiting for " + std::string(what));
  }
}

// Whether the main-screen icon named by its picture shows and a tap reaches it.
inline bool MainScreenIconTakesTaps(std::string_view res) {
  const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(res);
  return icon != nullptr && icon->IsVisible() && IsReachable(icon->GetView()->TextureLayout());
}

// The main screen's auto-fight button.
inline Node& AutoFightButton() {
  Node* button = MainuiCtrl::Instance->GetView()->OnGetUiNode("AutoFightBtn").node;
  if (button == nullptr) throw std::runtime_error("the main screen has no auto-fight button");
  return *button;
}

// Whether the auto-fight button draws its running effect: how a player sees that auto-battle is on.
inline bool AutoFightShowsOn() {
  const std::string effect = ResPath::GetEffectUiAnimPath(MainuiSkillBar::AUTO_FIGHT_EFFECT).path;
  return std::ranges::any_of(CaptureOf(AutoFightButton()), [&effect](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::IMAGE && record.content == effect;
  });
}

// The player switches auto-battle on or off by the main screen's button: tapped once it takes taps and only
// while it shows the other state (a tap while it shows the wanted one would switch it back), then the wait
// until it shows the new one.
inline void SwitchAutoFight(TestClient& client, bool on,
                            std::source_location where = std::source_location::current()) {
  AwaitControl(client, [] { return IsReachable(AutoFightButton()); }, "the auto-fight button", where);
  if (AutoFightShowsOn() == on) return;
  Tap(AutoFightButton());
  AwaitControl(
      client, [on] { return AutoFightShowsOn() == on; },
      on ? "auto-battle shown on" : "auto-battle shown off", where);
}

// Whether the tutorial's highlight is drawn and takes a tap.
inline bool TutorialHighlightShows() {
  if (GuideCtrl::Instance == nullptr || !GuideCtrl::Instance->IsInGuideView()) return false;
  const Widget* highlight = GuideCtrl::Instance->View().GetCenterLayer();
  return highlight != nullptr && IsReachable(*highlight);
}

// Plays the tutorial as a returning player meets it, until `free` holds with no guide running: taps the
// guide's highlight while it shows, and leaves by the back key what the guide, or the quest it pointed at,
// opened. A guide whose step never shows is given up by the tutorial itself.
inline void FollowTutorialUntil(TestClient& client, const std::function<bool()>& free, std::string_view what,
                                std::source_location where = std::source_location::current()) {
  constexpr int MOST_STEPS = 20;
  const auto done = [&free] { return !GuideCtrl::Instance->IsGuideing() && free(); };
  for (int step = 0; step < MOST_STEPS; ++step) {
    AwaitControl(
        client,
        [&] {
          return done() || TutorialHighlightShows() || ViewManager::Instance->GetTopClosableView() != nullptr;
        },
        "the tutorial to point at something, or " + std::string(what), where);
    if (done()) return;
    if (TutorialHighlightShows()) {
      const int guide = GuideCtrl::Instance->GetGuideId();
      const int index = GuideCtrl::Instance->GetGuideIndex();
      Tap(*GuideCtrl::Instance->View().GetCenterLayer());
      AwaitControl(
          client,
          [&] {
            return !GuideCtrl::Instance->IsGuideing() || GuideCtrl::Instance->GetGuideId() != guide ||
                   GuideCtrl::Instance->GetGuideIndex() != index;
          },
          "the tutorial to take the tap", where);
    } else {
      const XuiBaseView* top = ViewManager::Instance->GetTopClosableView();
      Director::Instance->getInput().KeyReleased(KeyCode::BACK);
      AwaitControl(
          client, [top] { return ViewManager::Instance->GetTopClosableView() != top; },
          "the back key to close the window in front", where);
    }
  }
  throw std::runtime_error(std::string("the road got stuck at ") + where.file_name() + ":" +
                           std::to_string(where.line()) + " following the tutorial to " + std::string(what));
}

// Taps the control once a tap reaches it and waits for the window it opens.
inline void OpenBy(TestClient& client, const Node& control, std::string_view view_name, std::string_view what,
                   std::source_location where = std::source_location::current()) {
  AwaitControl(
      client, [&control] { return IsReachable(control); }, what, where);
  Tap(control);
  AwaitControl(
      client, [view_name] { return ViewManager::Instance->IsOpen(view_name); },
      std::string(view_name) + " to open from " + std::string(what), where);
}

// Opens a window from its main-screen icon, named by its picture as in the main screen's icon table, once
// the icon shows.
inline void OpenByMainScreenIcon(TestClient& client, std::string_view res, std::string_view view_name,
                                 std::source_location where = std::source_location::current()) {
  const std::string what = "the main screen's icon " + std::string(res);
  AwaitControl(
      client,
      [res] {
        const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(res);
        return icon != nullptr && icon->IsVisible();
      },
      what, where);
  OpenBy(client, MainuiCtrl::Instance->GetUiIcon(res)->GetView()->TextureLayout(), view_name, what, where);
}

// Drags a list as a player's finger does, a row's height at a time, until `item` stands wholly in the list's
// box; `item` may be found anew after each drag (a list may rebuild its rows).
inline void ScrollIntoView(TestClient& client, const Node& list, const std::function<const Node*()>& item,
                           std::source_location where = std::source_location::current()) {
  constexpr int MOST_DRAGS = 40;
  const auto whole = [&] {
    const Node* shown = item();
    return shown != nullptr && BoxLiesWithin(ScreenBox(*shown), ScreenBox(list));
  };
  for (int drag = 0; drag < MOST_DRAGS && !whole(); ++drag) {
    const Node* shown = item();
    const Rect box = ScreenBox(list);
    const bool below = shown == nullptr || ScreenBox(*shown).y < box.y;
    const double step = std::min(box.height / 3, shown != nullptr ? ScreenBox(*shown).height : 40.0);
    const Vec2 from = box.center();
    Drag(from, from + Vec2{0, below ? step : -step});
    client.RunFor(0.3);
  }
  AwaitControl(client, whole, "the row to scroll into the list's box", where);
}

// Waits until a reward cell shows the item of that name, its icon drawn on top, and its count drawn on top
// (a count of 1 or less shows none), as a player reads the cell.
inline void AwaitCellShows(TestClient& client, const std::function<const BaseCell*()>& cell,
                           std::string_view name, int64_t count,
                           std::source_location where = std::source_location::current()) {
  AwaitControl(
      client,
      [&] {
        const BaseCell* shown = cell();
        if (shown == nullptr || !shown->GetItem()) return false;
        const ItemConfig* config = ItemData::Instance->GetItemConfig(shown->GetItem()->item_id);
        if (config == nullptr || config->name != name || !CellShowsOnTop(*shown->GetView())) return false;
        if (count <= 1) return true;
        const std::string text = std::to_string(count);
        const NodePtr number = FindByText(text, shown->GetView().get());
        return number != nullptr && LabelShowsOnTop(*number, text);
      },
      "a cell showing " + std::string(name) + " x" + std::to_string(count), where);
}

// Shows a page of an open window by tapping its tab; a tab inside a group is reached by tapping the group
// first, as a player does.
inline void OpenTab(TestClient& client, const XuiBaseView& window, TabControl& tabs, int index,
                    std::source_location where = std::source_location::current()) {
  const std::string what = "the tab of page " + std::to_string(index);
  for (int step = 0; step < 2 && window.GetShowIndex() != index; ++step) {
    AwaitControl(
        client,
        [&tabs, index] {
          const Node* toggle = tabs.GetToggleTarget(index).node;
          return toggle != nullptr && IsReachable(*toggle);
        },
        what, where);
    const Node* tapped = tabs.GetToggleTarget(index).node;
    Tap(*tapped);
    AwaitControl(
        client, [&] { return window.GetShowIndex() == index || tabs.GetToggleTarget(index).node != tapped; },
        "the page a tap on " + what + " shows", where);
  }
  AwaitControl(
      client, [&window, index] { return window.GetShowIndex() == index; },
      "page " + std::to_string(index) + " to show", where);
}

// The same through the tab strip the window registered, once it has one.
inline void OpenTab(TestClient& client, XuiBaseView& window, int index,
                    std::source_location where = std::source_location::current()) {
  AwaitControl(
      client, [&window] { return window.tabbar.Get() != nullptr; }, "the window's tabs", where);
  OpenTab(client, window, *window.tabbar.Get(), index, where);
}

// Opens the bag window by the main screen's bag icon.
inline void OpenBagByItsIcon(TestClient& client,
                             std::source_location where = std::source_location::current()) {
  AwaitControl(
      client, [] { return MainuiCtrl::Instance->IsViewLoaded(); }, "the main screen", where);
  const auto& strip = static_cast<const MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  OpenBy(client, *strip.GetBagIcon()->GetIconImage(), ViewName::Bag, "the main screen's bag icon", where);
}

// Opens the chat window by a tap on the main screen's chat strip, once the scene's loading screen has gone
// and the strip takes taps (near its corner, clear of the lines and the icons along it).
inline ChatView& OpenChatByItsStrip(TestClient& client,
                                    std::source_location where = std::source_location::current()) {
  AwaitControl(
      client, [] { return MainuiCtrl::Instance->IsViewLoaded(); }, "the main screen", where);
  auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  const NodePtr background = strip.GetNeedAnimUiLayout()->TextureLayout().getChildren().front();
  const Vec2 corner = ScreenCenterOf(*background) + Vec2{background->getContentSize().width / 2 - 15,
                                                         background->getContentSize().height / 2 - 10};
  AwaitControl(
      client, [&] { return Director::Instance->getInput().WidgetAt(corner) == background; },
      "the chat strip to take taps", where);
  Tap(corner);
  ChatView& window = ChatCtrl::Instance->GetView();
  AwaitControl(
      client, [&] { return window.IsOpen() && window.GetInputEdit() != nullptr; }, "the chat window", where);
  return window;
}

// Taps a link of a chat line, named by its text, once the chat window shows it.
inline void TapChatLink(TestClient& client, ChatView& window, std::string_view text,
                        std::string_view view_name,
                        std::source_location where = std::source_location::current()) {
  const std::string what = "the chat link " + std::string(text);
  AwaitControl(
      client,
      [&] {
        const NodePtr link = FindByText(text, window.GetRootNode());
        return link != nullptr && IsReachable(*link);
      },
      what, where);
  Tap(FindByText(text, window.GetRootNode()));
  AwaitControl(
      client, [view_name] { return ViewManager::Instance->IsOpen(view_name); },
      std::string(view_name) + " to open from " + what, where);
}

// Talks to an NPC of the scene as a player does: a tap on its figure walks the role there, and the NPC's
// dialog opens with a button to press.
inline NpcDialogView& TalkToNpc(TestClient& client, int npc_id,
                                std::source_location where = std::source_location::current()) {
  const std::string what = "NPC " + std::to_string(npc_id);
  const auto figure = [npc_id]() -> const Node* {
    const Npc* npc = Scene::Instance->GetNpcByNpcId(npc_id);
    return npc != nullptr ? npc->GetModel().GetMainAnimate().get() : nullptr;
  };
  // Drawn, and nothing of the interface in front of it: a tap there reaches the world.
  const auto reachable = [&figure] {
    const Node* body = figure();
    if (body == nullptr || !body->isVisible() || body->getContentSize().height <= 0) return false;
    const WidgetPtr target = Director::Instance->getInput().WidgetAt(ScreenCenterOf(*body));
    if (!target) return false;
    for (const Node* at = target.get(); at != nullptr; at = at->getParent()) {
      if (at == HandleRenderUnit->GetUiRoot().get()) return false;
    }
    return true;
  };
  AwaitControl(client, reachable, what + " to stand on the screen", where);
  Tap(*figure());
  NpcDialogView& dialog = *TaskCtrl::Instance->GetNpcDialogView();
  AwaitControl(
      client, [&dialog] { return dialog.IsOpen() && dialog.IsLoaded() && !dialog.GetButtons().empty(); },
      "the dialog of " + what, where);
  return dialog;
}

// Opens a window by a service of an NPC: talks to it and presses the button that reads `label`.
inline void OpenByNpcService(TestClient& client, int npc_id, std::string_view label,
                             std::string_view view_name,
                             std::source_location where = std::source_location::current()) {
  NpcDialogView& dialog = TalkToNpc(client, npc_id, where);
  const auto button = [&dialog, label]() -> const Node* {
    for (const NpcDialogView::Button& shown : dialog.GetButtons()) {
      if (shown.label == label) return shown.node.get();
    }
    return nullptr;
  };
  const std::string what = "the button " + std::string(label) + " of NPC " + std::to_string(npc_id);
  AwaitControl(
      client, [&button] { return button() != nullptr; }, what, where);
  OpenBy(client, *button(), view_name, what, where);
}

// Opens a window by a link in an NPC's page: talks to it, taps the link that reads `label` in the page's
// text, then says farewell if the dialog still stands in front of the window. A dialog the window covers
// stays behind it, as the player sees nothing of it to tap (the quest loop's press waits while the window
// is open).
inline void OpenByNpcLink(TestClient& client, int npc_id, std::string_view label, std::string_view view_name,
                          std::source_location where = std::source_location::current()) {
  NpcDialogView& dialog = TalkToNpc(client, npc_id, where);
  const auto link = [&dialog, label] { return FindByText(label, &dialog.ui.Rich("rich_desc")); };
  const std::string what = "the link " + std::string(label) + " of NPC " + std::to_string(npc_id);
  AwaitControl(
      client, [&link] { return link() != nullptr; }, what, where);
  OpenBy(client, *link(), view_name, what, where);
  if (!dialog.IsOpen()) return;
  bool farewell = false;
  for (const NpcDialogView::Button& shown : dialog.GetButtons()) {
    if (shown.func_name != "CloseNpcDialog") continue;
    farewell = IsReachable(*shown.node);
    if (farewell) Tap(*shown.node);
    break;
  }
  if (!farewell) return;
  AwaitControl(
      client, [&dialog] { return !dialog.IsOpen(); },
      "the dialog of NPC " + std::to_string(npc_id) + " to close", where);
}

// Uses an item as a player does: the bag by its icon, the item's cell, and the use button of its detail
// window, which opens `view_name`.
inline void OpenByUsingItem(TestClient& client, int item_id, std::string_view view_name,
                            std::source_location where = std::source_location::current()) {
  OpenBagByItsIcon(client, where);
  auto& bag = dynamic_cast<BagView&>(*ViewManager::Instance->GetView(ViewName::Bag));
  const auto cell = [&bag, item_id]() -> const Node* {
    if (!bag.IsLoaded() || bag.GetGrid() == nullptr || ItemData::Instance->GetItem(item_id) == nullptr)
      return nullptr;
    const auto* shown = bag.GetGrid()->GetCell(ItemData::Instance->GetItemIndex(item_id));
    return shown != nullptr ? shown->GetView().get() : nullptr;
  };
  const std::string what = "the bag's cell of item " + std::to_string(item_id);
  AwaitControl(
      client, [&cell] { return cell() != nullptr && IsReachable(*cell()); }, what, where);
  Tap(*cell());
  ItemTipsView& tip = TipsCtrl::Instance->GetItemTip();
  const auto use = [&tip]() -> const Node* {
    if (!tip.IsOpen() || !tip.IsLoaded()) return nullptr;
    for (const char* name : {"btn_operate_1", "btn_operate_2"}) {
      const XButton& button = tip.ui.Button(name);
      if (button.isVisible() && button.getTag() == static_cast<int>(TipHandle::HANDLE_USE) &&
          IsReachable(button))
        return &button;
    }
    return nullptr;
  };
  AwaitControl(
      client, [&use] { return use() != nullptr; }, "the use button of item " + std::to_string(item_id),
      where);
  OpenBy(client, *use(), view_name, "the use button of item " + std::to_string(item_id), where);
}

}  // namespace ostrel::test
