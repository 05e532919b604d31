/*
 * Checks role creation at two levels: drawing random names on its own, and the whole window driven
 * by a simulated player's taps and typing. The fixture logs a player in and enters a server, so
 * its tests begin with the window in view. Choices travel through the window to the fake server,
 * where a test takes out the requests, and an answer pushed by the server travels back.
 */
#include <set>

#include "client/config/Exports.h"
#include "client/game/login/views/RoleNames.h"
#include "client/gameui/XUI.h"
#include "support/LoginWindowsTest.h"

namespace ostrel::test {
namespace {

using testing::EndsWith;

TEST(RoleNamesTest, DrawsFromTheListsOfTheSexAndOnlyShortNames) {
  struct Case {
    RandomNameParts parts;
    bool is_man;
    std::set<std::string> names;
  };
  // One distinct letter per list makes a name show its sources: a man draws first from C or M and
  // last from c or m, around "-", which gives four names.
  const RandomNameParts full{{"C"}, {"M"}, {"F"}, {"-"}, {"c"}, {"m"}, {"f"}};
  const Case cases[] = {
      {full, true, {"C-c", "C-m", "M-c", "M-m"}},
      {full, false, {"C-c", "C-f", "F-c", "F-f"}},
      {{.male_first = {"M"}, .female_last = {"f"}}, true, {"Mf"}},
      {{.male_first = {"M"}, .female_last = {"f"}}, false, {"f"}},
      {{.common_first = {"C"}, .common_middle = {"-"}}, true, {"C-"}},
      {{.male_first = {"fifteen-letters", "sixteen--letters"}}, true, {"fifteen-letters"}},
      {{.male_first = {"M"}, .common_middle = {"-"}}, false, {""}},  // No name can be made, and it gives up.
  };
  const LogCapture log;
  for (const auto& [parts, is_man, names] : cases) {
    std::set<std::string> drawn;
    // Comparing the whole set catches a missing name as well as a wrong one. It needs enough draws
    // for four possible names to turn up.
    for (int draw = 0; draw < 100; ++draw) drawn.insert(RoleNames::Draw(parts, is_man));
    EXPECT_EQ(drawn, names);
  }
}

class RoleCreateViewTest : public LoginWindowsTest {
 protected:
  void SetUp() override {
    LoginWindowsTest::SetUp();
    player.LogsIn("ann");
    EnterServerWith({});
  }

  // Compares the nodes' own positions, so it suits a marker and a button placed in the same
  // parent. Both must exist, as the results are dereferenced unchecked.
  static bool LiesOn(std::string_view marker, std::string_view button) {
    return FindByName(marker)->getPosition() == FindByName(button)->getPosition();
  }
};

TEST_F(RoleCreateViewTest, SendsWhatThePlayerChoseOnceASecond) {
  EXPECT_FALSE(player.Sees("layout_total_server"));
  player.Taps("btn_prof3");
  player.Taps("btn_woman");
  // The picture is named by profession, then sex: btn_prof3 and btn_woman give 3 and 1, the same
  // numbers the request carries below.
  EXPECT_THAT(player.PictureOf("img_role_bg"), EndsWith("role_3_1.png"));
  EXPECT_THAT(player.PictureOf("img_role_shadow"), EndsWith("role_3_1_shadow.png"));
  EXPECT_THAT(player.PictureOf("img_des"), EndsWith("prof3_des.png"));
  EXPECT_TRUE(LiesOn("img_select_prof_eff", "btn_prof3"));
  EXPECT_TRUE(LiesOn("img_select_six_eff", "btn_woman"));

  player.Types("edit_name_1", "一二三四五六");
  player.Taps("btn_enter");
  player.Taps("btn_enter");
  // Taking empties the queue, so the count after the refusal covers the later tap alone.
  const auto sent = game.Take<CSCreateRoleReq>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::tuple(sent[0].name, sent[0].prof, sent[0].sex), std::tuple("一二三四五六", 3, 1));

  game.Push(SCCreateRoleAck{.result = TAG_NAME_SERVER_OP_ERROR::NAMEINUSE});
  client.RunFor(0.6);
  player.Taps("btn_enter");
  EXPECT_EQ(game.Take<CSCreateRoleReq>().size(), 1u);
}

TEST_F(RoleCreateViewTest, OnlyTheRandomButtonReplacesATypedName) {
  for (const auto& [button, replaces] : {std::pair{"btn_prof1", false},
                                         {"btn_man", false},
                                         {"btn_prof2", false},
                                         {"btn_woman", false},
                                         {"btn_random", true}}) {
    // Typed anew for each button, so a name replaced in one round can't affect the next.
    player.Types("edit_name_1", "typed");
    player.Taps(button);
    EXPECT_EQ(player.Reads("edit_name_1") != "typed", replaces) << button;
    EXPECT_EQ(RoleNames::FindFault(player.Reads("edit_name_1")), std::nullopt);
  }
}

TEST_F(RoleCreateViewTest, RefusesBadNamesWithANotice) {
  auto& box = dynamic_cast<EditBox&>(*player.WaitFor("edit_name_1"));
  for (const auto& [name, notice] : {std::pair{"", "请输入名字"},
                                     {"a*b", "内容含有非法字符"},
                                     {"abc efg", "名字过长"},
                                     {"a b", "内容含有非法字符"}}) {
    // Set directly, because typing would strip the spaces and cut the length. "abc efg" has both
    // faults, seven characters and a space, and the length is reported; "a b" is short enough for
    // the space to be.
    box.setText(name);
    EXPECT_EQ(RoleNames::FindFault(name), notice);
    player.Taps("btn_enter");
    EXPECT_TRUE(ShowsText(notice)) << name;
    EXPECT_EQ(box.getText(), name);
  }
  EXPECT_TRUE(game.Take<CSCreateRoleReq>().empty());
}

TEST_F(RoleCreateViewTest, TheBoxDropsSpacesAndCutsWhenEditingEnds) {
  // Without its three spaces, one of them the wide U+3000, the text has seven characters, and the
  // cut leaves six.
  player.Types("edit_name_1", " 一\u3000二 三四五六七");
  EXPECT_EQ(player.Reads("edit_name_1"), "一二三四五六");
}

TEST_F(RoleCreateViewTest, ReturningKeepsTheSexButNotTheProfession) {
  player.Taps("btn_prof2");
  player.Taps("btn_woman");
  player.Taps("btn_return");
  EXPECT_FALSE(game.IsOpen());
  game.Drop();
  EXPECT_FALSE(player.Sees("layout_role_create"));

  // On the second entry the picture is back to profession 1 with sex 1 kept, and the name box is
  // already filled.
  EnterServerWith({});
  EXPECT_THAT(player.PictureOf("img_role_bg"), EndsWith("role_1_1.png"));
  EXPECT_NE(player.Reads("edit_name_1"), "");
}

}  // namespace
}  // namespace ostrel::test
