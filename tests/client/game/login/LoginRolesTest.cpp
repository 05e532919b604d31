/*
 * Drives the role stage of login over a connected fake server. Each test pushes role lists or
 * answers, calls the login controller as a window would, and then checks the requests sent, the
 * screen calls and the reported steps. Take and TakeScreenCalls hand over what has gathered and
 * clear it, so a later check sees only what came after the one before. Role ids follow the order
 * of the pushed names, starting at 100.
 */
#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class LoginRolesTest : public test::LoginRig {
 protected:
  LoginRolesTest() { Connect(); }

  std::vector<std::string> FunnelSteps() const {
    std::vector<std::string> steps;
    // The step is the text after the last '=', so a URL ending in "=16" gives "16". Without any
    // '=', rfind gives npos, which wraps to 0 when 1 is added, and the whole URL is returned.
    for (const std::string& url : ui.http->Urls("/loginstatus"))
      steps.push_back(url.substr(url.rfind('=') + 1));
    return steps;
  }

  std::vector<sdkLog> ChannelEvents() const {
    std::vector<sdkLog> events;
    for (const auto& call : ui.binder.calls) {
      events.push_back(static_cast<sdkLog>(Json::Parse(call.first).value()["logId"].AsInt()));
    }
    return events;
  }
};

TEST_F(LoginRolesTest, TheFirstRoleIsEnteredAsSoonAsItIsCreated) {
  // An empty list opens the creation window, the first of the three screen calls checked below.
  PushRoles({});
  login().SendCreateRole("Hero", 2, 1);
  const CSCreateRoleReq request = server.Take<CSCreateRoleReq>().at(0);
  EXPECT_THAT(std::tie(request.name, request.prof, request.sex), FieldsAre("Hero", 2, 1));

  server.Push(SCCreateRoleAck{.role_id = 100});
  // The acknowledgement alone enters nothing: the list is requested again, and the entry goes out
  // once that list has arrived.
  EXPECT_EQ(server.Take<CSRoleListReq>().size(), 1);
  PushRoles({"Hero"});
  const CSLoginRoleReq entry = server.Take<CSLoginRoleReq>().at(0);
  EXPECT_THAT(std::tie(entry.account_id, entry.role_id, entry.sDevice_id),
              FieldsAre(42, 100, ui.platform.GetPhoneDeviceId()));
  EXPECT_EQ(login().GetLoginState(), LOGIN_STATE_LOADING);
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("OpenRoleCreate", "CloseRoleCreate", "OpenLoading"));
  // Two lists have been pushed by now, and both step 16 and ChooseZone occur twice.
  EXPECT_THAT(FunnelSteps(), ElementsAre("16", "19", "16", "21", "5"));
  EXPECT_THAT(ChannelEvents(), ElementsAre(sdkLog::ChooseZone, sdkLog::CreateRole, sdkLog::ChooseZone));

  // A server that answers the entry with the list is not asked again.
  PushRoles({"Hero"});
  EXPECT_THAT(server.Take<CSLoginRoleReq>(), IsEmpty());
}

TEST_F(LoginRolesTest, ARefusedNameIsExplainedAndTheWindowStays) {
  using enum TAG_NAME_SERVER_OP_ERROR;
  for (const auto result : {NAMEINUSE, DATA_BASE_ERROR, INVALID_NAME})
    server.Push(SCCreateRoleAck{.result = result});
  EXPECT_THAT(test::VisibleTexts(), ElementsAre(Language::Text("Common", "RoleNameExist"),
                                                Language::Text("Common", "RoleNameInFilter")));
  // Step 20 is reported once for each refusal, though the three results leave only two texts on
  // the screen.
  EXPECT_THAT(FunnelSteps(), ElementsAre("20", "20", "20"));
  EXPECT_THAT(TakeScreenCalls(), IsEmpty());
  EXPECT_THAT(server.Take<CSRoleListReq>(), IsEmpty());
}

TEST_F(LoginRolesTest, ANameThatWasNotCreatedEntersNoRoleOfThatName) {
  PushRoles({});
  // The first round leaves after a refusal, the second with no answer at all. Both must forget the
  // awaited name, or the later list holding "Hero" would enter that role unasked.
  for (const bool is_refused : {true, false}) {
    login().SendCreateRole("Hero", 1, 1);
    if (is_refused) server.Push(SCCreateRoleAck{.result = TAG_NAME_SERVER_OP_ERROR::NAMEINUSE});
    login().CreateRoleViewReturnLogin();
    server.Drop();
    login().EnterServer(*ServerList::Load().GetServerData(SERVER_ID));
    server.Accept();
    // Throws away the calls made by going back and reconnecting, so that the check below sees only
    // what the list causes.
    TakeScreenCalls();
    PushRoles({"Hero"});
    EXPECT_THAT(server.Take<CSLoginRoleReq>(), IsEmpty()) << is_refused;
    EXPECT_THAT(TakeScreenCalls(), ElementsAre("OpenRoleSelect")) << is_refused;
  }
}

TEST_F(LoginRolesTest, AChosenRoleIsAskedForOnceMoreAfterItsRecordAndNoOftener) {
  PushRoles({"Old", "New"});
  // With no role chosen yet, this sends nothing.
  login().SendLoginRoleReq();
  EXPECT_THAT(server.Take<CSLoginRoleReq>(), IsEmpty());

  login().TryEnterGameServer(user().GetRoleList().at(1));
  EXPECT_EQ(server.Take<CSLoginRoleReq>().at(0).role_id, 101);
  EXPECT_EQ(main_role().name, "New");
  // Choosing sends a request but leaves the state and the window as they are until the role's
  // record arrives.
  EXPECT_EQ(login().GetLoginState(), LOGIN_STATE_SERVER_LIST);
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("OpenRoleSelect"));

  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(login().GetLoginState(), LOGIN_STATE_LOADING);
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("CloseRoleSelect", "OpenLoading"));
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  // The count covers both events: the first sends the second request, the repeated one adds
  // nothing.
  EXPECT_EQ(server.Take<CSLoginRoleReq>().size(), 1);
}

TEST_F(LoginRolesTest, ARoleLeavesTheListOnlyWhenTheServerHasDeletedIt) {
  PushRoles({"Old", "New"});
  login().SendDelRoleReq(100);
  EXPECT_EQ(server.Take<CSDelRoleReq>().at(0).role_id, 100);
  // A result other than the default keeps the role listed and shows the reason.
  server.Push(SCDelRoleAck{.role_id = 100, .result = ERROR_DEFINITION::GUILD});
  EXPECT_EQ(user().GetRoleList().size(), 2);
  EXPECT_THAT(test::VisibleTexts(), Contains(Language::Text("Guild", "DeleteRoleRemind")));

  server.Push(SCDelRoleAck{.role_id = 100});
  EXPECT_THAT(user().GetRoleList(), ElementsAre(testing::Field(&RoleListEntry::role_name, "New")));
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("OpenRoleSelect", "UpdateRoleList"));
}

TEST_F(LoginRolesTest, GoingBackToTheServersClosesTheConnectionWithoutADialog) {
  login().CreateRoleViewReturnLogin();
  EXPECT_FALSE(server.IsOpen());
  // The client has already hung up by itself, so this drop must not be reported as a lost
  // connection.
  server.Drop();
  EXPECT_FALSE(IsDialogOpen());
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("ShowServers", "SelectFirstServerPage"));
}

}  // namespace
}  // namespace ostrel
