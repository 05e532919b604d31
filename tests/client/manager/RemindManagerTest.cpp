/*
 * Exercises reminder counts, the groups that add them up and the events that announce both.
 * Register installs a counting function that returns count_ and notes each call in evaluations_,
 * while two subscriptions write announcements to events_. Evaluate ties these together: it sets
 * the count, runs DoRemind and hands back what was announced. Most tests use the small tables
 * built here; the last one reads the packaged ones.
 */
#include "client/manager/RemindManager.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/RemindGroupName.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/manager/ViewManager.h"
#include "native/FileUtils.h"
#include "support/Kernel.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// LingYu sits in two groups, and LingFu alone is tied to a tab, which lets the tests tell shared
// counting and locking apart.
RemindTables SmallTables() {
  return ParseRemindTables(*Json::Parse(R"({"Compose": ["LingYu", "LingFu"], "WingView": ["LingYu"]})"),
                           *Json::Parse(R"({"LingFu": {"view": "Compose", "index": "compose_lingfu"}})"));
}

class RemindManagerTest : public testing::Test {
 protected:
  Subscription Register(std::string_view name, bool auto_do = false, double time = 5) {
    const auto count = [this](std::string_view) {
      ++evaluations_;
      return count_;
    };
    return manager_.RegisterCheckRemind(count, name, auto_do, time);
  }
  // Empties events_ as it returns them, so each result holds the announcements of one evaluation
  // and a call with an ignored result still clears the record.
  std::vector<std::string> Evaluate(std::string_view name, int count) {
    count_ = count;
    manager_.DoRemind(name);
    return std::exchange(events_, {});
  }
  Subscription Record(const EventId<std::string_view, int>& event) {
    return GlobalEventSystem->Bind(event, [this](std::string_view name, int count) {
      events_.push_back(fmt::format("{}={}", name, count));
    });
  }

  test::Kernel kernel_;
  RemindManager manager_{SmallTables()};
  int count_ = 0;
  int evaluations_ = 0;
  std::vector<std::string> events_;
  // The handlers write to events_, so the subscriptions are declared after it and end before it
  // does.
  Subscription remind_events_ = Record(OtherEventType::REMIND_CAHANGE);
  Subscription group_events_ = Record(OtherEventType::REMINDGROUP_CAHANGE);
};

TEST_F(RemindManagerTest, AnnouncesChangesAndSumsGroupsAndTheirUnions) {
  const Subscription yu = Register(RemindName::LingYu);
  const Subscription fu = Register(RemindName::LingFu);
  // A first count is announced even when it is 0; the same count again is silent.
  EXPECT_THAT(Evaluate("LingFu", 0), ElementsAre("LingFu=0", "Compose=0", "FuncControl=0"));
  EXPECT_THAT(Evaluate("LingFu", 0), IsEmpty());
  Evaluate("LingFu", 1);
  // LingYu reaches FuncControl through two groups and counts once.
  EXPECT_THAT(Evaluate("LingYu", 5), ElementsAre("LingYu=5", "Compose=6", "FuncControl=6", "WingView=5"));
  Evaluate("LingYu", 2);
  EXPECT_EQ(manager_.GetRemind(RemindName::LingYu), 2);
  // LingYu 2 + LingFu 1; a second helping of LingYu through WingView would give 5.
  EXPECT_EQ(manager_.GetRemindGroup(RemindGroupName::FuncControl), 3);
}

TEST_F(RemindManagerTest, ARegistrationEndsWithItsOwnerAndTheCountStays) {
  Subscription registration = Register("Mail");
  Evaluate("Mail", 2);
  // The new registration is made before the assignment lets the old one go, so the end of the old
  // one must not take the new one with it. The second evaluation below proves that it survives.
  registration = Register("Mail");
  EXPECT_THAT(Evaluate("Mail", 2), IsEmpty());
  EXPECT_EQ(evaluations_, 2);

  registration.Reset();
  EXPECT_THAT(Evaluate("Mail", 3), IsEmpty());
  EXPECT_THAT(Evaluate("NeverRegistered", 3), IsEmpty());
  EXPECT_EQ(manager_.GetRemind("Mail"), 2);
  EXPECT_EQ(manager_.GetRemind("NeverRegistered"), 0);
}

TEST_F(RemindManagerTest, ALockedTabDarkensItsReminderWithoutCounting) {
  ViewManager views;
  const Subscription registration = Register(RemindName::LingFu);
  Evaluate("LingFu", 4);
  const Subscription check =
      views.RegisterCheckFunOpen([](std::string_view view, std::optional<int> index, bool) {
        return FunOpenAnswer{view != ViewName::Compose || index != TabIndex::compose_lingfu};
      });
  // The count function would still answer 4, but a locked tab gives 0 without asking it, hence the
  // single evaluation.
  EXPECT_THAT(Evaluate("LingFu", 4), ElementsAre("LingFu=0", "Compose=0", "FuncControl=0"));
  EXPECT_EQ(evaluations_, 1);
}

TEST_F(RemindManagerTest, SumsStayRightWhenAHandlerEvaluatesTheSameReminder) {
  const Subscription registration = Register(RemindName::LingYu);
  const Subscription handler =
      GlobalEventSystem->Bind(OtherEventType::REMIND_CAHANGE, [&](auto name, int count) {
        // The nested evaluation sets 0 while the announcement of 3 is still under way. The outer
        // one must not add its stale 3 to the groups afterwards. Reacting to 3 alone keeps this
        // from recursing further.
        if (count == 3) Evaluate(name, 0);
      });
  Evaluate("LingYu", 3);
  EXPECT_EQ(manager_.GetRemindGroup(RemindGroupName::Compose), 0);
}

TEST_F(RemindManagerTest, AutomaticEvaluationStartsASecondAfterTheRoleAndKeepsItsPeriod) {
  const Subscription automatic = Register("Mail", true);
  const Subscription manual = Register("Wing");
  // evaluations_ is not reset after these ten seconds, so an evaluation before the role arrives
  // would show up as second 1.
  kernel_.RunFor(10, 1);
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  std::vector<int> seconds;
  for (int second = 1; second <= 15; ++second) {
    kernel_.Step(1);
    if (std::exchange(evaluations_, 0) > 0) seconds.push_back(second);
  }
  // With frames of one second, a period of 5 puts the evaluations six frames apart.
  EXPECT_THAT(seconds, ElementsAre(2, 8, 14));
}

TEST(RemindTablesTest, ThePackagedLimitsNameWindowsAndTheUnionsAreFilled) {
  FileUtils files;
  const RemindTables tables = LoadRemindTables();
  for (const auto& [name, limit] : tables.limits) EXPECT_TRUE(ViewName::Contains(limit.view)) << name;
  EXPECT_TRUE(tables.groups.at("AllEquipment").contains("BambooHat"));
  EXPECT_TRUE(tables.groups.at("AllWelfare").contains("SignInReward"));
}

}  // namespace
}  // namespace ostrel
