// Looking at another player, served in the process: an online bot's record carries its worn pieces and their
// strengthen levels, an offline or unknown player gets no answer, and an offline record keeps its show type.

#include <gmock/gmock.h>

#include "protocolcommon/protocol/RoleViewMessages.h"
#include "testserver/game/handlers/BrowseHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// The two bots differ in their online flag, which decides who can be looked at live. No ids are
// given here, so a test that needs one asks the bot list.
constexpr std::string_view WORLD = R"({"items": [],
  "bots": [{"name": "bot", "prof": 1, "sex": 0, "level": 32, "online": true, "scene_id": 1, "x": 1, "y": 1},
           {"name": "away", "prof": 2, "sex": 1, "level": 20, "online": false, "scene_id": 1, "x": 2, "y": 2}]})";
constexpr int SWORD = 1001;

class BrowseHandlersTest : public SocialFixture {
 protected:
  // The base loads WORLD first, because AddPlayer needs a built fixture; ann is then bound to the
  // player it returns.
  BrowseHandlersTest() : SocialFixture(WORLD), ann(AddPlayer("ann")) {
    AddBrowseHandlers(game, control, bots);
    Enter(ann);
  }

  // Hands the POST straight to the control registry and returns the bare status, so a test can
  // assert a failure.
  int Refused(const Json& args) {
    HttpRequest request;
    request.method = "POST";
    request.path = std::string(ControlRegistry::PATH_PREFIX) + "game/browse/wear";
    request.body = args.Dump();
    return control.Handle(request).status;
  }
  static Json Wear(const std::string& name, int item_id, int slot, int level = 0) {
    return Json::Object({{"name", name}, {"item_id", item_id}, {"slot", slot}, {"strengthen_level", level}});
  }

  Player& ann;
};

TEST_F(BrowseHandlersTest, AnOnlineBotsRecordCarriesItsWornPiecesAndLevels) {
  Control("game/browse/wear", Wear("bot", SWORD, 0, 4));
  Request(ann, CSGetOtherOneEquipInfo{.role_name = "bot"});
  const auto answers = ann.Received<SCOtherRoleEquipList>();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].name, "bot");
  EXPECT_EQ(answers[0].attr.Get(OBJ_ATTR::CREATURE_LEVEL), 32);
  ASSERT_EQ(answers[0].equip_list.size(), 1u);
  EXPECT_EQ(answers[0].equip_list[0].item_id, SWORD);
  // Each pair is slot and strengthen level: the piece put in slot 0 at level 4 reads back as (0,
  // 4).
  EXPECT_THAT(answers[0].equip_slots, ElementsAre(Pair(0, 4)));
}

TEST_F(BrowseHandlersTest, AnOfflineOrUnknownPlayerGetsNoOnlineAnswer) {
  for (const std::string name : {"away", "nobody", ""}) {
    Request(ann, CSGetOtherOneEquipInfo{.role_name = name});
    EXPECT_THAT(ann.Received<SCOtherRoleEquipList>(), IsEmpty()) << name;
  }
}

TEST_F(BrowseHandlersTest, AnOfflineRecordIsFoundByIdOrNameAndKeepsItsShowType) {
  // With only the id in the request, the record cannot be found by name.
  const uint32_t away_id = bots->Find("away")->id;
  Request(ann, CSGetOutLinePlayerInfo{.role_id = away_id, .show_type = 1});
  // An online bot is answered here too. No show type is set, and 0 comes back.
  Request(ann, CSGetOutLinePlayerInfo{.role_name = "bot"});
  Request(ann, CSGetOutLinePlayerInfo{.role_name = "nobody"});
  const auto answers = ann.Received<SCOutlineRoleEquipList>();
  // Three requests but two answers: the unknown name adds none. The assert also guards the
  // indexing below.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].name, "away");
  EXPECT_EQ(answers[0].show_type, 1);
  EXPECT_EQ(answers[1].name, "bot");
  EXPECT_EQ(answers[1].show_type, 0);
}

TEST_F(BrowseHandlersTest, TheWearControlRefusesWhatItCannotPut) {
  Control("game/browse/wear", Wear("bot", SWORD, 0));
  EXPECT_NE(Refused(Wear("bot", SWORD, 0)), 200);  // The slot is taken.
  EXPECT_NE(Refused(Wear("bot", SWORD, 31)), 200);
  EXPECT_NE(Refused(Wear("bot", SWORD, -1)), 200);
  // The remaining refusals use slot 1, which is still free, so the item id or the name must be the
  // cause and not an occupied slot.
  EXPECT_NE(Refused(Wear("bot", 0, 1)), 200);
  EXPECT_NE(Refused(Wear("bot", 70000, 1)), 200);
  EXPECT_NE(Refused(Wear("nobody", SWORD, 1)), 200);
  Request(ann, CSGetOtherOneEquipInfo{.role_name = "bot"});
  const auto answers = ann.Received<SCOtherRoleEquipList>();
  ASSERT_EQ(answers.size(), 1u);
  // Six refused calls leave just the first piece, so a refusal changes nothing the bot wears.
  EXPECT_EQ(answers[0].equip_list.size(), 1u);
}

}  // namespace
}  // namespace ostrel::testserver
