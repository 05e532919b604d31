// The main screen as a player past level 55 sees it on each screen of the window sweep and on the desktop's
// 1280 x 800 (drawn 1024 x 640): its controls (the icons, the buttons, the notices posted above the chat
// strip, the next-function preview) do not lie over each other, nor over the middle of the screen where the
// role plays, and the boss's head at the top is not covered by the month card.

#include "client/windows/WindowSweep.h"

#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiTipRow.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/widgets/XLayout.h"

namespace ostrel::window_sweep {
namespace {

// The middle of the screen that the main screen keeps free for the world: right of the task tracker, left of
// the column of the skill dial, the right-hand row and the next function's preview, above the joystick's top
// and the notices over the chat strip, and below the top-right block.
constexpr double TRACKER_RIGHT = 240;
constexpr double RIGHT_COLUMN_WIDTH = 370;
constexpr double JOYSTICK_TOP = 240;
constexpr double TOP_BLOCK_HEIGHT = 150;

Rect PlayArea(Size screen) {
  return {
      {TRACKER_RIGHT, JOYSTICK_TOP},
      {screen.width - RIGHT_COLUMN_WIDTH - TRACKER_RIGHT, screen.height - TOP_BLOCK_HEIGHT - JOYSTICK_TOP}};
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr double SLACK = 1;  // Rounding.
  return a.x + SLACK < b.maxX() && b.x + SLACK < a.maxX() && a.y + SLACK < b.maxY() && b.y + SLACK < a.maxY();
}

Rect Union(const Rect& a, const Rect& b) {
  const double x = std::min(a.x, b.x);
  const double y = std::min(a.y, b.y);
  return {{x, y}, {std::max(a.maxX(), b.maxX()) - x, std::max(a.maxY(), b.maxY()) - y}};
}

bool IsShown(const Node& node) {
  for (const Node* at = &node; at != nullptr; at = at->getParent()) {
    if (!at->isVisible()) return false;
  }
  return true;
}

// A control of the main screen: what a tap on it reaches, where a player sees it (the pictures it draws, or
// its own box when it draws none) and what it is called in a fault.
struct Control {
  const Widget* widget;
  Rect seen;
  std::string name;
};

// The pictures a control draws, and the first one's name.
void AddPictures(const Node& node, std::optional<Rect>& seen, std::string& name) {
  if (!node.isVisible()) return;
  if (const auto* image = dynamic_cast<const XImage*>(&node);
      image != nullptr && !image->getTexturePath().empty()) {
    const Rect box = test::ScreenBox(*image);
    if (box.width > 0 && box.height > 0) {
      seen = seen ? Union(*seen, box) : box;
      if (name.empty()) name = image->getTexturePath();
    }
  }
  for (const NodePtr& child : node.getChildren()) AddPictures(*child, seen, name);
}

void FindControls(const Node& node, std::vector<Control>& found) {
  if (!node.isVisible()) return;
  if (const auto* widget = dynamic_cast<const Widget*>(&node);
      widget != nullptr && widget->isTouchEnabled()) {
    const Rect box = test::ScreenBox(*widget);
    if (box.width > 0 && box.height > 0) {
      std::optional<Rect> seen;
      std::string name;
      AddPictures(node, seen, name);
      found.push_back({widget, seen.value_or(box), name.empty() ? "'" + node.getName() + "'" : name});
    }
  }
  for (const NodePtr& child : node.getChildren()) FindControls(*child, found);
}

bool IsAncestor(const Node& older, const Node& node) {
  for (const Node* at = node.getParent(); at != nullptr; at = at->getParent()) {
    if (at == &older) return true;
  }
  return false;
}

std::string Where(const Rect& box) {
  return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", box.x, box.y, box.width, box.height);
}

class MainScreenPlacementTest : public WindowSweepTest {
 protected:
  // What the main screen of a player past level 55 carries besides its fixed controls: the gift pack's, the experience
  // jade's and the mail's notices above the chat strip, the next function's preview, and a boss's head.
  void ShowWhatAPlayerPastLevel55Sees() {
    MainuiCtrl& ctrl = *MainuiCtrl::Instance;
    ctrl.InvateTip(MAINUI_TIP_TYPE::GODPACKET, 1, {}, {}, 23);
    ctrl.InvateTip(MAINUI_TIP_TYPE::EXPBALL, 1, {});
    ctrl.InvateTip(MAINUI_TIP_TYPE::MAIL, 2, {});
    FuncOpenPreviewCtrl::Instance->OnSetCurrId(1);
    static_cast<MainuiHeadbar*>(ctrl.GetView()->GetHeadbar())
        ->GetTargetHead()
        .Select(HeadTarget{.obj_id = 77,
                           .kind = HeadTarget::Kind::Boss,
                           .name = "沃玛教主",
                           .level = 60,
                           .hp = 500,
                           .max_hp = 1000,
                           .monster_id = 1});
    client_.RunFor(1);
    // The bag-full bubble over the strip comes and goes with the bag, and this bag is full.
    static_cast<MainuiChatStrip*>(ctrl.GetView()->GetChat())->CloseTipsView();
  }

  MainuiView& View() { return *MainuiCtrl::Instance->GetView(); }

  // Each control that lies over the middle of the screen or over a control of another part.
  Faults PlacementFaults() {
    const Size screen = Director::Instance->getWinSize();
    std::vector<Control> controls;
    FindControls(*View().GetRootNode(), controls);
    EXPECT_GT(controls.size(), 20u);
    Faults faults;
    for (size_t i = 0; i < controls.size(); ++i) {
      const Control& one = controls[i];
      if (Overlap(one.seen, PlayArea(screen))) {
        faults.push_back(one.name + " at " + Where(one.seen) + " lies over the middle of the screen");
      }
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const Control& other = controls[j];
        // A part's own row or dial of like controls is laid out by its own rule; a button drawn on a panel
        // lies within the panel.
        if (one.widget->getParent() == other.widget->getParent()) continue;
        if (IsAncestor(*one.widget, *other.widget) || IsAncestor(*other.widget, *one.widget)) continue;
        if (Overlap(one.seen, other.seen)) {
          faults.push_back(one.name + " at " + Where(one.seen) + " lies over " + other.name + " at " +
                           Where(other.seen));
        }
      }
    }
    if (std::getenv("OSTREL_MAINUI_SHOT") != nullptr)
      EXPECT_TRUE(test::SaveScreenshot(std::getenv("OSTREL_MAINUI_SHOT")));
    return faults;
  }
};

// What a player sees of the top-right grid on a new server: the grid's icons that every role past level 55 has,
// and beside them the first recharge's, the open-server activities', the experience refining's and the
// events' that a new server runs, thirteen icons in all.
class OpenIcons final : public FeatureIconPort {
 public:
  bool IsIconOpen(std::string_view view_name) const override {
    return view_name == ViewName::ChargeFirst || view_name == ViewName::OpenServiceAcitivity ||
           view_name == ViewName::RefiningExp || view_name == ViewName::OperateTwo ||
           view_name == ViewName::ServerRevelryAct || view_name == ViewName::HappyGroupBuyView;
  }

 private:
  Binding binding_{*this};
};

TEST_P(MainScreenPlacementTest, NoControlLiesOverAnotherOrOverTheMiddleOfTheScreen) {
  ShowWhatAPlayerPastLevel55Sees();
  EXPECT_THAT(PlacementFaults(), IsEmpty());
}

// A full grid of a new server's thirteen icons with no target head to fold it away: its rows fill the room
// along the top of the screen and stay out of the middle.
TEST_P(MainScreenPlacementTest, TheIconGridOfANewServerKeepsToTheTopOfTheScreen) {
  const OpenIcons open_icons;
  ShowWhatAPlayerPastLevel55Sees();
  static_cast<MainuiHeadbar*>(View().GetHeadbar())->GetTargetHead().Select(std::nullopt);
  auto& bar = *static_cast<MainuiIconbar*>(View().GetIconbar());
  bar.UpdateIconPos();
  client_.RunFor(1);
  int shown = 0;
  for (const auto& icon : bar.GetIcons("top2")) shown += icon->IsVisible() ? 1 : 0;
  ASSERT_EQ(shown, 13);
  ASSERT_TRUE(bar.GetBossIcon()->IsVisible());
  EXPECT_THAT(PlacementFaults(), IsEmpty());
}

// The boss's head stands at the top, right of the own head: the month card, which is always shown, stands
// clear of it.
TEST_P(MainScreenPlacementTest, TheMonthCardLeavesTheBossHeadFree) {
  ShowWhatAPlayerPastLevel55Sees();
  const MainuiTargetHead& head = static_cast<MainuiHeadbar*>(View().GetHeadbar())->GetTargetHead();
  ASSERT_TRUE(head.GetBossHpBar() != nullptr && IsShown(*head.GetBossHpBar()));
  const auto& months = static_cast<MainuiIconbar*>(View().GetIconbar())->GetIcons("top4");
  ASSERT_EQ(months.size(), 1u);
  ASSERT_TRUE(months[0]->IsVisible());
  const Rect card = test::ScreenBox(months[0]->GetView()->TextureLayout());
  for (const Node* part : std::initializer_list<const Node*>{head.GetBossHpBar(), head.GetBossName(),
                                                             head.GetBossFace(), head.GetBossLevel()}) {
    if (part == nullptr || !IsShown(*part)) continue;
    EXPECT_FALSE(Overlap(test::ScreenBox(*part), card))
        << "the month card at " << Where(card) << " covers the boss head's " << part->getName() << " at "
        << Where(test::ScreenBox(*part));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainScreenPlacementTest,
                         testing::Values(Screen{NARROWEST_WIDE_SCREEN}, Screen{WIDEST_SCREEN},
                                         Screen{NARROWEST_WIDE_SCREEN, true}, Screen{WIDEST_SCREEN, true},
                                         Screen{{1024, 640}}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return fmt::format("{}x{}{}", info.param.size.width, info.param.size.height,
                                              info.param.desktop_font ? "_DesktopFont" : "");
                         });

}  // namespace
}  // namespace ostrel::window_sweep
