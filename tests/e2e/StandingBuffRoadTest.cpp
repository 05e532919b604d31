// The buffs that stand for a standing state of the role, against the real server: a new role's newbie
// protection shows in the head bar's buff panel and asks before the attack mode leaves peace; a VIP grade
// adds its own buff icon, which goes again with the grade.

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/gameui/Alert.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr std::string_view NEWBIE_ICON = "buff/17.png";
constexpr std::string_view VIP_ICON = "buff/13.png";

class StandingBuffRoadTest : public WorldRoadFixture {
 protected:
  static MainuiHeadbar& Headbar() {
    auto* headbar = dynamic_cast<MainuiHeadbar*>(MainuiCtrl::Instance->GetView()->GetHeadbar());
    if (headbar == nullptr) throw std::runtime_error("no head bar");
    return *headbar;
  }
  // The texture paths of the buff icons drawn in the open buff panel.
  static std::vector<std::string> DrawnIcons() {
    std::vector<std::string> icons;
    if (!Headbar().IsBuffPanelShown()) return icons;
    for (const auto& image : FindAll<XImage>())
      if (image->isVisible() && image->getTexturePath().find("buff/") != std::string::npos)
        icons.push_back(image->getTexturePath());
    return icons;
  }
  static bool Drawn(std::string_view icon) {
    for (const std::string& path : DrawnIcons())
      if (path.ends_with(icon)) return true;
    return false;
  }
  static std::shared_ptr<XImage> ModeRow(int mode) {
    for (const auto& image : FindAll<XImage>())
      if (image->isVisible() &&
          image->getTexturePath().ends_with("atk_mode_" + std::to_string(mode) + ".png") &&
          image.get() != nullptr && image->getParent() != Headbar().GetAttackModeButton())
        return image;
    return nullptr;
  }
};

TEST_F(StandingBuffRoadTest, ANewcomersProtectionAsksBeforeLeavingPeaceAndAVipGradeShowsItsBuff) {
  EnterWithNewRole();
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); },
        "the main screen");
  TapWhenReachable(*Headbar().GetBuffButton(), "the buff button");
  Await([] { return Drawn(NEWBIE_ICON); }, "the newbie protection's icon");
  EXPECT_FALSE(Drawn(VIP_ICON));

  SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_VIP_GRADE, 2}});
  Await([] { return Drawn(VIP_ICON); }, "the VIP buff's icon");
  SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_VIP_GRADE, 0}});
  Await([] { return !Drawn(VIP_ICON); }, "the VIP buff gone");
  EXPECT_TRUE(Drawn(NEWBIE_ICON));

  // Choosing the team mode asks first: the protection would end.
  Tap(Vec2{1, 1});  // Outside the panel: it closes.
  Await([] { return !Headbar().IsBuffPanelShown(); }, "the buff panel to close");
  TapWhenReachable(*Headbar().GetAttackModeButton(), "the attack-mode button");
  Await([] { return Headbar().IsAttackPanelShown() && ModeRow(1) != nullptr; }, "the attack-mode rows");
  Tap(*ModeRow(1));
  Await([] { return Headbar().GetModeAlert() != nullptr && Headbar().GetModeAlert()->IsOpen(); },
        "the newbie protection's confirm");
  client->RunFor(0.2);
  bool asked = false;
  for (const std::string& text : VisibleTexts())
    if (text.find("新手保护状态") != std::string::npos) asked = true;
  EXPECT_TRUE(asked);
  EXPECT_TRUE(RequestsSeen<CSSetPKMode>(server).empty());
}

}  // namespace
}  // namespace ostrel::test
