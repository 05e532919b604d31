// The medal's attributes as the role window draws them: a warrior of level 60 activates the medal from the
// achievement window's medal page, and the role window's rows and power then show the first medal row (515
// hit points, 52 magic points, 7-18 physical attack) and the power that scores them.

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/achieve/AchieveView.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/IntroPage.h"
#include "client/game/role/view/RoleAttrItem.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Hero";

// What the role window shows: the two numbers of each of its first eight rows (hit points now/most, magic
// points, inner power, the three attacks and the two defences) and the power's digits.
struct Drawn {
  std::vector<std::pair<int64_t, int64_t>> rows;
  int64_t power = -1;

  // The power a warrior's valuation gives these rows: 0.1 a hit point, 0.05 a magic point, 2 and 3 the
  // physical attack's bounds, 1 and 1.5 each defence's.
  int64_t Scored() const {
    return static_cast<int64_t>(std::floor(rows[0].second * 0.1 + rows[1].second * 0.05 + rows[3].first * 2 +
                                           rows[3].second * 3 + rows[6].first + rows[6].second * 1.5 +
                                           rows[7].first + rows[7].second * 1.5));
  }
};

class MedalAttributesRoadTest : public test::WorldRoadFixture {
 protected:
  static RoleNewView& View() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  static IntroPage& Intro() { return static_cast<IntroPage&>(*View().GetPage(TabIndex::role_intro)); }

  // The two numbers of a row's value ("100/100", "7-18", or one number twice).
  static std::optional<std::pair<int64_t, int64_t>> Numbers(const std::string& text) {
    const size_t cut = text.find_first_of("/-", 1);
    try {
      if (cut == std::string::npos) return std::pair{std::stoll(text), std::stoll(text)};
      return std::pair{std::stoll(text.substr(0, cut)), std::stoll(text.substr(cut + 1))};
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  // Opens the role window by the role's head and reads it once it shows the attributes `ready` waits for.
  Drawn ReadRoleWindow(const std::function<bool(const Drawn&)>& ready) {
    test::OpenBy(*client, *MainuiCtrl::Instance->GetView()->GetHeadbarBtn(), ViewName::Role,
                 "the role's head");
    Drawn drawn;
    Await(
        [&] {
          if (!View().IsPageBuilt(TabIndex::role_intro) || Intro().GetMainList() == nullptr ||
              Intro().GetPower() == nullptr)
            return false;
          drawn = {};
          const auto items = Intro().GetMainList()->GetAllItems();
          for (size_t row = 0; row < 8 && row < items.size(); ++row) {
            auto* value = items[row]->ui.template Find<XRichText>("lbl_attr_value");
            const auto numbers = value != nullptr ? Numbers(test::TextOf(*value)) : std::nullopt;
            if (!numbers) return false;
            drawn.rows.push_back(*numbers);
          }
          std::string digits;
          const NumberBar& bar = *Intro().GetPower();
          for (const auto& digit : test::FindAll<XImage>(bar.GetView().get())) {
            if (!test::PictureShowsOnTop(*digit, *bar.GetView())) return false;
            const std::string path = digit->getTexturePath();
            digits += path.substr(path.rfind('_') + 1, 1);
          }
          if (drawn.rows.size() < 8 || digits.empty()) return false;
          drawn.power = std::stoll(digits);
          return ready(drawn);
        },
        "the role window's rows and power");
    View().Close();
    Await([] { return !View().IsOpen(); }, "the role window to close");
    return drawn;
  }
};

TEST_F(MedalAttributesRoadTest, TheMedalsRowRaisesTheRoleWindowsRowsAndPower) {
  EnterWithNewRole(ROLE);
  Await([] { return MainuiCtrl::Instance->IsViewLoaded(); }, "the main screen");
  test::SetAttrs(server, ROLE, {{OBJ_ATTR::CREATURE_LEVEL, 60}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 60; }, "level 60");
  const Drawn before = ReadRoleWindow([](const Drawn& drawn) { return drawn.rows[3].second > 0; });
  EXPECT_EQ(before.power, before.Scored());

  test::OpenByMainScreenIcon(*client, "09", ViewName::Achieve);
  AchieveView& achieve = AchieveCtrl::Instance->View();
  Await([&] { return achieve.IsLoaded(); }, "the achievement window");
  test::OpenTab(*client, achieve, *achieve.PageTabs(), TabIndex::achieve_medal);
  Await(
      [&] { return achieve.ui.Has("btn_activate") && test::IsReachable(achieve.ui.Button("btn_activate")); },
      "the medal's activate button");
  client->RunFor(0.1);  // The page's redraw after the tab settles.
  test::Tap(achieve.ui.Button("btn_activate"));
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_MEDAL_LEVEL) == (1 << 16 | 1); },
        "the medal");
  achieve.Close();
  Await([&] { return !achieve.IsOpen(); }, "the achievement window to close");

  const Drawn after = ReadRoleWindow(
      [&before](const Drawn& drawn) { return drawn.rows[0].second == before.rows[0].second + 515; });
  EXPECT_EQ(after.rows[1].second, before.rows[1].second + 52);
  EXPECT_EQ(after.rows[3].first, before.rows[3].first + 7);
  EXPECT_EQ(after.rows[3].second, before.rows[3].second + 18);
  EXPECT_EQ(after.power, after.Scored());
  EXPECT_GT(after.power, before.power + 120);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
