/*
 * Tests the rules behind the rename and seek dialogs without opening either. Refusal gives the
 * group and key of the message to show, or nothing for an acceptable name, and reports the first
 * check that fails. The confirmation texts insert the name as it is, and the two send functions do
 * their own check for an empty name, so a caller need not.
 */
#include "client/game/role/rename/RoleRenameRules.h"

#include <gmock/gmock.h>

#include "client/config/ChatFilter.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "support/FakeGameServer.h"
#include "support/LogCapture.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

TEST(RoleRenameRulesTest, TheFirstFailingCheckNamesTheRefusal) {
  TestUi ui;
  // The first list holds words banned in chat, the second those banned in role names; a hit in
  // either refuses the name.
  const ChatFilter filter({"坏蛋"}, {"管理员"});
  struct Case {
    std::string name;
    std::optional<std::pair<std::string_view, std::string_view>> refusal;
  };
  const std::pair<std::string_view, std::string_view> empty{"Login", "EditName"};
  const std::pair<std::string_view, std::string_view> too_long{"Login", "NameToLong"};
  const std::pair<std::string_view, std::string_view> illegal{"Common", "IllegalContent"};
  // Width and number of characters are both limited. Six wide characters have width 12 and pass,
  // while "abcdefg" is only 7 wide but is refused for its seventh character. In the ideographic
  // space the literal is split because the "b" after it would otherwise be read as a hex digit.
  const Case cases[] = {
      {"", empty},
      {"一二三四五六", std::nullopt},  // Six wide characters: width 12.
      {"一二三四五六七", too_long},
      {"abcdefg", too_long},  // Seven characters.
      {"一二三四五a", std::nullopt},
      {"我是坏蛋", illegal},
      {"管理员", illegal},  // A word of the role-name list.
      {"a*b", illegal},
      {"a b", illegal},
      {"a\tb", illegal},
      {"a\xE3\x80\x80"
       "b",
       illegal},  // The ideographic space.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoleRenameRules::Refusal(c.name, &filter), c.refusal);
  }
}

TEST(RoleRenameRulesTest, TheConfirmationsKeepANameThatLooksLikeAPattern) {
  TestUi ui;
  // The name is not read as a format itself, so its percent signs come out unchanged.
  EXPECT_EQ(RoleRenameRules::RenameConfirmText("%s%d"), "确定将角色名改为%s%d吗？");
  EXPECT_EQ(RoleRenameRules::TraceConfirmText("风清扬"), "确定查找玩家风清扬的位置吗？");
}

TEST(RoleRenameRulesTest, TheRenameOfTheRoleAndTheSeekGoOutAndAnEmptyNameOrAnotherKindDoesNot) {
  TestUi ui;
  // Connected from the start, so that nothing being sent below is due to the rules and not to a
  // missing connection.
  ConnectedGameServer server;
  RoleRenameRules::SendRoleResetName("", RoleRenameRules::ROLE_RENAME);
  RoleRenameRules::SendSeekRoleWhere("");
  // Only the role's own kind of rename is sent; kind 2 is dropped, and the log line names both the
  // kind and the name.
  RoleRenameRules::SendRoleResetName("新名", 2);
  EXPECT_TRUE(server.Sent().empty());
  EXPECT_TRUE(ui.log.Contains("a rename of kind\t2\tis not the role's; not sent:\t新名"));
  RoleRenameRules::SendRoleResetName("新名", RoleRenameRules::ROLE_RENAME);
  RoleRenameRules::SendSeekRoleWhere("风清扬");
  const std::vector<CSForceRenameReq> renames = server.Take<CSForceRenameReq>();
  // Exactly one frame of each kind, which also shows that the calls above left nothing behind.
  ASSERT_EQ(renames.size(), 1u);
  EXPECT_EQ(renames[0].rename_name, "新名");
  const std::vector<CSTracePlayer> seeks = server.Take<CSTracePlayer>();
  ASSERT_EQ(seeks.size(), 1u);
  EXPECT_EQ(seeks[0].beTraced_name, "风清扬");
}

}  // namespace
}  // namespace ostrel::test
