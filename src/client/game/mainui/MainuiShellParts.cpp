/*
 * Computes where the layout table's shells go on the real screen, adds the tip row to the chat
 * shell and lists the makers of the main screen's parts.
 */
#include "client/game/mainui/MainuiShellParts.h"

#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiSmallParts.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/skill/dial/MainuiSkillDial.h"

namespace ostrel {
namespace {

constexpr Size DESIGN{960, 640};

// Keeps a coordinate's distance to the nearer edge, or its place in the middle. On a screen 1200
// wide, 100 stays 100, 480 becomes 600, and 900 becomes 1200 - (960 - 900) = 1140.
double Keep(double value, double design, double actual) {
  if (value * 2 == design) return actual / 2;
  return value * 2 < design ? value : actual - (design - value);
}

}  // namespace

Vec2 ShellPosition(const MainuiLayoutTable::Shell& shell, Size screen) {
  return {Keep(shell.position.x, DESIGN.width, screen.width), Keep(shell.position.y, DESIGN.height, screen.height)};
}

void MainuiChatShell::Init(MainuiMultiLayout& root) {
  // The base must build the group first: the group's height places the row 30 above it.
  MainuiShellPart::Init(root);
  const Size size = GetGroup()->GetContentSize();
  tip_row_ = std::make_unique<MainuiTipRow>(*GetGroup(), Vec2{MainuiTipRow::ICON_SIZE / 2, size.height + 30});
}

MainuiPartMakers MainuiPartMakers::Default() {
  return {
      .iconbar = [](MainuiView& view) { return std::make_unique<MainuiIconbar>(&view); },
      .headbar = [](MainuiView&) { return std::make_unique<MainuiHeadbar>(); },
      .skillbar = [](MainuiView&) { return std::make_unique<MainuiSkillDial>(); },
      .smallparts = [](MainuiView& view) { return std::make_unique<MainuiSmallParts>(&view); },
      .chat = [](MainuiView& view) { return std::make_unique<MainuiChatStrip>(&view); },
      .task = [](MainuiView&) { return std::make_unique<MainuiTask>(); },
  };
}

}  // namespace ostrel
