#include "native/LocalChannelBinder.h"

#include <gmock/gmock.h>

#include "native/Settings.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

const std::string ORDER = R"({"roleid": "42", "amount": 9800, "serverid": 7, "productname": "9800元宝"})";

// The player before the sandbox's payment sheets: each answered with `answer` ("1" pays), each amount kept.
struct SheetAnswers {
  SheetAnswers(test::TestHost& host, std::string answer) {
    host.binder.JsonBind(LocalChannelBinder::PAY_SHEET_EVENT,
                         [this, &host, answer](const std::string& param) {
                           const Json sheet = Json::Parse(param).value_or(Json{});
                           amounts.push_back(sheet["amount"].AsInt64());
                           host.binder.JsonCall(LocalChannelBinder::PAY_SHEET_CALL,
                                                std::to_string(sheet["sheet"].AsInt()), answer);
                           return true;
                         });
  }
  std::vector<int64_t> amounts;
};

class LocalChannelBinderPayTest : public testing::TestWithParam<Platform> {};

// The desktop pays in the local sandbox as the phone's bridge does.
TEST_P(LocalChannelBinderPayTest, APaymentPostsASignedNoticeOfAFreshOrderAndThenTells) {
  test::TestHost host({.platform = GetParam()});
  std::vector<std::string> told;
  host.binder.JsonBind("event_sdk_pay", [&told](const std::string& param) {
    told.push_back(param);
    return true;
  });
  const SheetAnswers player(host, "1");
  for (int paid = 0; paid < 2; ++paid) {
    host.binder.JsonCall("call_sdk_pay", ORDER);
    EXPECT_THAT(host.http->History(), SizeIs(paid));  // Not before the player has seen the sheet.
    host.binder.RaisePostedEvents();
  }
  EXPECT_THAT(player.amounts, testing::ElementsAre(9800, 9800));
  const auto& sent = host.http->History();
  ASSERT_THAT(sent, SizeIs(2));
  EXPECT_EQ(sent[0].url, Settings::OperatorUrl() + LocalChannelBinder::PAY_NOTIFY_PATH);
  const Json notice = *Json::Parse(sent[0].post_body.value_or(""));
  const std::string order_id = notice["orderid"].AsString();
  EXPECT_EQ(notice["amount"].AsInt(), 9800);
  EXPECT_EQ(notice["sign"].AsString(),
            LocalChannelBinder::PaySign(order_id, "42", 9800, 7,
                                        Settings::GetString(LocalChannelBinder::PAY_NOTIFY_KEY)));
  EXPECT_NE(Json::Parse(*sent[1].post_body)->operator[]("orderid").AsString(), order_id);
  host.http->Poll();
  host.binder.RaisePostedEvents();
  EXPECT_THAT(told, IsEmpty());  // Not before the operator has answered.
  host.http->Reply("/qbx/pay.php", "ok", 2);
  host.http->Poll();
  host.binder.RaisePostedEvents();
  ASSERT_THAT(told, SizeIs(2));
  EXPECT_EQ(Json::Parse(told[0])->operator[]("code").AsInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, LocalChannelBinderPayTest,
                         testing::Values(Platform::ANDROID, Platform::WINDOWS));

// What the operator answers other than "ok" (a refused signature, no answer at all) is a payment that failed,
// and the game hears it so.
TEST(LocalChannelBinderTest, AnOrderTheOperatorRefusesIsToldAsFailed) {
  test::TestHost host({.platform = Platform::WINDOWS});
  std::vector<int> codes;
  host.binder.JsonBind("event_sdk_pay", [&codes](const std::string& param) {
    codes.push_back(Json::Parse(param)->operator[]("code").AsInt());
    return true;
  });
  const SheetAnswers player(host, "1");
  host.binder.JsonCall("call_sdk_pay", ORDER);
  host.binder.RaisePostedEvents();
  host.http->Reply("/qbx/pay.php", "bad signature");
  host.http->Poll();
  host.binder.JsonCall("call_sdk_pay", ORDER);
  host.binder.RaisePostedEvents();
  host.http->Fail("/qbx/pay.php");
  host.http->Poll();
  host.binder.JsonCall("call_sdk_pay", ORDER);
  host.binder.RaisePostedEvents();
  host.http->Reply("/qbx/pay.php", "ok");
  host.http->Poll();
  host.binder.RaisePostedEvents();
  EXPECT_THAT(codes, testing::ElementsAre(1, 1, 0));
}

TEST(LocalChannelBinderTest, NoNoticeForABadOrderOrWithoutAKey) {
  {
    test::TestHost host({.platform = Platform::ANDROID});
    std::vector<int> codes;
    host.binder.JsonBind("event_sdk_pay", [&codes](const std::string& param) {
      codes.push_back(Json::Parse(param)->operator[]("code").AsInt());
      return true;
    });
    for (const char* order : {R"({"roleid": "42", "amount": 0})", R"({"amount": 600})", "not json"}) {
      host.binder.JsonCall("call_sdk_pay", order);
    }
    EXPECT_THAT(host.http->History(), IsEmpty());
    host.binder.RaisePostedEvents();
    EXPECT_THAT(codes, testing::ElementsAre(1, 1, 1));  // Each payment is answered, as failed.
  }
  test::TestHost host({.platform = Platform::WINDOWS, .settings = Json::Object({{"pay_notify_key", ""}})});
  const SheetAnswers player(host, "1");
  host.binder.JsonCall("call_sdk_pay", ORDER);
  host.binder.RaisePostedEvents();
  EXPECT_THAT(player.amounts, IsEmpty());  // No sheet for a payment that cannot be made.
  EXPECT_THAT(host.http->History(), IsEmpty());
}

// A sheet the player turns down, or one never answered, takes nothing; the refusal is told as failed.
TEST(LocalChannelBinderTest, ASheetTurnedDownOrUnansweredPostsNothing) {
  for (const char* answer : {"0", ""}) {
    test::TestHost host({.platform = Platform::WINDOWS});
    std::vector<int> codes;
    host.binder.JsonBind("event_sdk_pay", [&codes](const std::string& param) {
      codes.push_back(Json::Parse(param)->operator[]("code").AsInt());
      return true;
    });
    const SheetAnswers player(host, answer);
    host.binder.JsonCall("call_sdk_pay", ORDER);
    host.binder.RaisePostedEvents();
    host.binder.RaisePostedEvents();
    EXPECT_THAT(player.amounts, testing::ElementsAre(9800));
    EXPECT_THAT(host.http->History(), IsEmpty());
    EXPECT_THAT(codes, testing::ElementsAre(1));
    // The sheet is answered once: a second answer to it pays nothing.
    host.binder.JsonCall(LocalChannelBinder::PAY_SHEET_CALL, "1", "1");
    EXPECT_THAT(host.http->History(), IsEmpty());
  }
  // Nobody draws the sheets: they wait, one at a time; a second payment turns the first down.
  test::TestHost host({.platform = Platform::WINDOWS});
  std::vector<int> codes;
  host.binder.JsonBind("event_sdk_pay", [&codes](const std::string& param) {
    codes.push_back(Json::Parse(param)->operator[]("code").AsInt());
    return true;
  });
  host.binder.JsonCall("call_sdk_pay", ORDER);
  host.binder.JsonCall("call_sdk_pay", ORDER);
  host.binder.RaisePostedEvents();
  EXPECT_THAT(host.http->History(), IsEmpty());
  EXPECT_THAT(codes, testing::ElementsAre(1));
  host.binder.JsonCall(LocalChannelBinder::PAY_SHEET_CALL, "1", "1");  // The first: turned down already.
  EXPECT_THAT(host.http->History(), IsEmpty());
  host.binder.JsonCall(LocalChannelBinder::PAY_SHEET_CALL, "2", "1");
  EXPECT_THAT(host.http->History(), SizeIs(1));
}

}  // namespace
}  // namespace ostrel
