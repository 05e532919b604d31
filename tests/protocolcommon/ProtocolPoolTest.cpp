#include "protocolcommon/ProtocolPool.h"

#include <gmock/gmock.h>

#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MessageBoxMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/TeamMessages.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

// A pool whose sends are written down as "type:bytes".
class ProtocolPoolTest : public testing::Test {
 protected:
  LogCapture log;
  std::vector<std::string> sent;
  ProtocolPool pool{[this](uint16_t msg_type, std::string_view body, std::optional<uint32_t>) {
    sent.push_back(fmt::format("{}:{}", msg_type, ToHex(body)));
  }};
};

TEST_F(ProtocolPoolTest, ATypeIsTheSystemPlus256TimesTheCommand) {
  static_assert(MakeMsgType(255, 1) == 511 && MakeMsgType(0, 1) == 256);
  EXPECT_EQ(SysIdOf(2560), 0);
  EXPECT_EQ(CmdIdOf(2560), 10);
  // The message box's entry has a field named msg_type that has nothing to do with its type.
  EXPECT_EQ(pool.Register<SCAddOneMsg>(), 278);
}

TEST_F(ProtocolPoolTest, RefusesASecondServerClassOfOneType) {
  EXPECT_EQ(pool.Register<SCPetChangeAtkType>(), 12032);
  EXPECT_EQ(pool.Register<SCVipRemind>(), ProtocolPool::REFUSED);
  EXPECT_EQ(pool.Register<SCPetChangeAtkType>(), ProtocolPool::REFUSED);
  EXPECT_EQ(log.Count("协议重复注册 msg_type:12032"), 2);
  EXPECT_EQ(pool.GetProtocolByType(12032)->info, &MESSAGE_INFO<SCPetChangeAtkType>);
}

TEST_F(ProtocolPoolTest, RequestsAreFoundByClassThoughTheyShareTypes) {
  CSLoginReq& login = pool.GetProtocol<CSLoginReq>();
  EXPECT_EQ(pool.GetProtocolByType(CSLoginReq::MSG_TYPE), nullptr);
  EXPECT_EQ(pool.Register<SCLoginFailAck>(), CSLoginReq::MSG_TYPE);
  EXPECT_EQ(&pool.GetProtocol<CSLoginReq>(), &login);

  static_assert(CSDismissTeam::MSG_TYPE == CSSetTeamPickupMode::MSG_TYPE);
  pool.GetProtocol<CSSetTeamPickupMode>().mode = 3;
  pool.GetProtocol<CSDismissTeam>().EncodeAndSend();
  pool.GetProtocol<CSSetTeamPickupMode>().EncodeAndSend();
  EXPECT_THAT(sent, ElementsAre("1552:", "1552:03"));
}

// A controller that dies in its handler frees the type; one made in its place registers again while the
// handler still reads the message.
TEST_F(ProtocolPoolTest, AReplacedObjectLivesOnForWhoeverStillReadsIt) {
  pool.Register<SCDelRoleAck>();
  auto& first = *static_cast<SCDelRoleAck*>(pool.GetProtocolByType(SCDelRoleAck::MSG_TYPE)->message.get());
  first.role_id = 7;
  pool.Unregister(SCDelRoleAck::MSG_TYPE);
  EXPECT_EQ(pool.Register<SCDelRoleAck>(), SCDelRoleAck::MSG_TYPE);
  EXPECT_NE(pool.GetProtocolByType(SCDelRoleAck::MSG_TYPE)->message.get(), &first);
  EXPECT_EQ(first.role_id, 7u);
}

}  // namespace
}  // namespace ostrel::test
