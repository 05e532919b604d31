/*
 * Checks the account's role list and the packing of the server id into a role id.
 */
#include "client/game/login/UserVo.h"

#include <gtest/gtest.h>

#include "native/HostAdapter.h"

namespace ostrel {
namespace {

// The server id is what remains above the low 20 bits.
static_assert(UserVo::GetServerId(0xFFFFF) == 0 && UserVo::GetServerId(0xFFFFFFFF) == 0xFFF);

TEST(UserVoTest, ListsEachRoleOnceAndRemembersTheCurrentOne) {
  HostAdapter host;
  UserVo user;
  user.AddRole({.role_id = 1, .role_name = "first"});
  user.AddRole({.role_id = 1, .role_name = "again"});
  user.AddRole({.role_id = 2});
  user.RemoveRole(3);
  EXPECT_EQ(user.GetRoleList().size(), 2);

  user.SetNowRole(0xFFFFFFFF);
  // A role that is not listed can be current: it has no info, but its id is still cached, as an
  // unsigned number.
  EXPECT_EQ(user.GetNowRoleInfo(), nullptr);
  EXPECT_EQ(host.getDataCache("SET_NOW_ROLE"), "4294967295");
  user.SetNowRole(1);
  EXPECT_EQ(user.GetNowRoleInfo()->role_name, "first");

  user.ClearRoleList();
  EXPECT_EQ(user.GetNowRole(), 0);
  EXPECT_TRUE(user.GetRoleList().empty());
}

}  // namespace
}  // namespace ostrel
