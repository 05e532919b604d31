// The war pet against the real server: the player activates a pet and sends it to fight from the war-pet
// window, and the pet is drawn in the scene beside the main role, gives it the hit points that the head bar
// shows, stays by it when the role moves on, and is drawn again after the server is killed and started anew
// on its store.

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mars/MarsCtrl.h"
#include "client/game/mars/MarsView.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int WOLF = 9001;  // The first pet of the table; level 50 or more activates it.
constexpr int64_t WOLF_HIT_POINTS = 500;
constexpr int VILLAGE = 1;
constexpr int PET_STANDS = 2;  // A pet this near its role stands still.

class WarPetRoadTest : public test::StoreRoadFixture {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  // The main role's war pet as the scene draws it: a pet of the main role whose body has its sheet.
  static const Monster* DrawnPet() {
    const SceneObj* main_role = scene().GetMainRole();
    if (main_role == nullptr) return nullptr;
    for (const auto& [key, obj] : scene().GetMonsterList()) {
      const auto* monster = static_cast<const Monster*>(obj);
      if (!monster->IsMars() || monster->GetMonsterId() != WOLF ||
          monster->GetOwnerObjId() != main_role->GetVo().obj_id)
        continue;
      const auto& body = monster->GetModel().GetMainAnimate();
      if (monster->GetModel().IsVisible() && body != nullptr && body->getFrameIndex() > -1) return monster;
    }
    return nullptr;
  }
  static std::string HpShown() {
    const auto& headbar = static_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
    return headbar.GetHpText() != nullptr ? headbar.GetHpText()->getString() : "";
  }
  static int StepsFromMainRole(const SceneObj& obj) {
    const TilePoint at = scene().GetMainRole()->GetLogicPos();
    const TilePoint pet = obj.GetLogicPos();
    return std::max(std::abs(at.x - pet.x), std::abs(at.y - pet.y));
  }
};

TEST_F(WarPetRoadTest, APetSentToFightIsDrawnBesideTheMainRoleAndFollowsIt) {
  StartAndEnterWithNewRole("Hero");
  // The war-pet icon takes taps from level 65.
  test::SetAttrs(*server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 65}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 65; });
  MarsView& view = MarsCtrl::Instance->View();
  test::OpenByMainScreenIcon(*client, "06", ViewName::Mars);
  const auto action = [&view] { return &view.ui.Button("btn_action"); };
  Await([&] { return view.IsLoaded() && view.CurrentPosition() == 1 && action()->getTitleText() == "激活"; });
  Await([&] { return action()->isEnabled(); });
  test::Tap(*action());
  Await([&] { return action()->getTitleText() == "出战"; });
  EXPECT_EQ(DrawnPet(), nullptr);
  const double bare_max_hp = RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_MAX_HP);
  test::Tap(*action());
  Await([] { return !ViewManager::Instance->IsOpen(ViewName::Mars); });  // A pet sent to fight closes it.
  Await([] { return DrawnPet() != nullptr; });
  EXPECT_LE(StepsFromMainRole(*DrawnPet()), PET_STANDS);
  // The wolf gives a warrior 500 hit points, which the head bar shows.
  const std::string most_hp = "/" + std::to_string(static_cast<int64_t>(bare_max_hp) + WOLF_HIT_POINTS);
  Await([&most_hp] { return HpShown().ends_with(most_hp); });

  // The role is carried five tiles on; its pet runs after it.
  const TilePoint at = scene().GetMainRole()->GetLogicPos();
  server->Control("game/scene/teleport",
                  Json::Object({{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", at.x + 5}, {"y", at.y}}));
  Await([at] { return scene().GetMainRole()->GetLogicPos().x == at.x + 5; });
  Await([] { return DrawnPet() != nullptr && StepsFromMainRole(*DrawnPet()) <= PET_STANDS; });

  // The pet fights on after a restart of the server and is drawn again.
  RestartServerAndEnterAgain();
  Await([] { return DrawnPet() != nullptr && StepsFromMainRole(*DrawnPet()) <= PET_STANDS; });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
