#pragma once

// The guild roads' shared steps: a guild founded for the road's role, by the guild's creation request or by
// the creation window, and the guild window opened by its main-screen icon.

#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildCreateView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/ports/RolePort.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"

namespace ostrel::test {

// What founding asks of a role, VIP 2 and 500 ingots, which the road's founder holds with 1000 more.
constexpr int FOUNDING_VIP = 2;
constexpr double FOUNDER_INGOTS = 1'500;
constexpr double FOUNDER_INGOTS_LEFT = 1'000;

// Founds `guild` with the client's role `role` as its leader by the guild's creation request, once the server
// has given the role what founding asks and `attrs` (other slots: the level, bound coins, a higher VIP
// grade); waits until the role is the guild's and has paid for it.
inline void FoundGuild(const ServerProcess& server, TestClient& client, std::string_view role,
                       std::string_view guild, const std::vector<std::pair<int, double>>& attrs = {},
                       std::source_location where = std::source_location::current()) {
  std::vector<std::pair<int, double>> given{{OBJ_ATTR::ACTOR_GOLD, FOUNDER_INGOTS},
                                            {OBJ_ATTR::ACTOR_VIP_GRADE, FOUNDING_VIP}};
  given.insert(given.end(), attrs.begin(), attrs.end());
  SetAttrs(server, role, given);
  AwaitControl(
      client, [] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) == FOUNDER_INGOTS; },
      "the founder's ingots", where);
  GuildCtrl::CreateGuild(1, std::string(guild));
  AwaitControl(
      client,
      [] {
        return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID) > 0 &&
               RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) == FOUNDER_INGOTS_LEFT;
      },
      "the guild " + std::string(guild) + " founded", where);
}

// The guild window from its main-screen icon, which stands in the icon bar's second row: the bar's switch
// button raises that row first when a tap does not reach the icon.
inline void OpenGuildByItsIcon(TestClient& client,
                               std::source_location where = std::source_location::current()) {
  AwaitControl(
      client,
      [] {
        const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon("07");
        return icon != nullptr && icon->IsVisible();
      },
      "the guild icon", where);
  const Node& icon = MainuiCtrl::Instance->GetUiIcon("07")->GetView()->TextureLayout();
  if (!IsReachable(icon)) {
    const auto& icons = static_cast<const MainuiIconbar&>(*MainuiCtrl::Instance->GetView()->GetIconbar());
    const Node& switch_button = *icons.GetSwitchButton();
    AwaitControl(client, [&switch_button] { return IsReachable(switch_button); }, "the switch button", where);
    Tap(switch_button);
  }
  OpenBy(client, icon, ViewName::Guild, "the guild icon", where);
}

// The creation window from the join list's create button, in the guild window that shows the join list, once
// its name field is there.
inline GuildCreateView& OpenGuildCreation(TestClient& client,
                                          std::source_location where = std::source_location::current()) {
  const Node& open = GuildCtrl::Instance->GetView()->ui.Button("btn_create_guild_open");
  AwaitControl(client, [&open] { return IsReachable(open); }, "the join list's create button", where);
  Tap(open);
  auto* create = static_cast<GuildCreateView*>(GuildCtrl::Instance->GetCreateView());
  AwaitControl(
      client, [create] { return create->IsOpen() && create->GetNameEdit() != nullptr; },
      "the creation window", where);
  return *create;
}

// Founds `guild` in the creation window: its name typed into the name field and the window's button tapped;
// waits until the window has closed on the guild's info page.
inline void FoundGuildInItsWindow(TestClient& client, GuildCreateView& create, std::string_view guild,
                                  std::source_location where = std::source_location::current()) {
  TypeInto(*create.GetNameEdit(), guild);
  const Node& button = create.ui.Button("btn_create_guild");
  AwaitControl(client, [&button] { return IsReachable(button); }, "the creation window's button", where);
  Tap(button);
  AwaitControl(
      client,
      [&create] {
        return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID) > 0 && !create.IsOpen() &&
               GuildCtrl::Instance->GetView()->GetShowIndex() == TabIndex::guild_info;
      },
      "the guild " + std::string(guild) + " founded in its window", where);
}

}  // namespace ostrel::test
