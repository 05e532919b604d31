/*
 * Exercises the role's attribute store: reading and writing by slot or by name, and telling
 * observers about changes. Values live in the main role's record inside GameVoManager, so the
 * tests can write on one side and read on the other. Recorder turns each change an observer hears
 * into one line of text in heard, which lets a test compare who was told, in which order and with
 * which old value in a single check.
 */
#include "client/game/role/RoleData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/game/vo/GameVoManager.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

using namespace OBJ_ATTR;

// What an observer heard, as one text: "who:slot=value<-old" or "who:name=text<-old_text".
std::string Heard(std::string_view who, const RoleAttrChange& change) {
  // The slot decides first: a change by slot is identified by its number, and only a change by
  // name carries NO_SLOT.
  if (change.slot != RoleAttrChange::NO_SLOT) {
    return fmt::format("{}:{}={}<-{}", who, change.slot, change.value, change.old_value);
  }
  // One non-empty side is enough to treat the change as text, so a name cleared to "" still prints
  // its old text. A numeric change leaves both texts empty and falls through to the numbers.
  if (!change.text.empty() || !change.old_text.empty()) {
    return fmt::format("{}:{}={}<-{}", who, change.name, change.text, change.old_text);
  }
  return fmt::format("{}:{}={}<-{}", who, change.name, change.value, change.old_value);
}

class RoleDataTest : public test::DataFixture {
 protected:
  RoleData::Observer Recorder(std::string who) {
    // The label is captured by value because the parameter is gone once Recorder returns. The
    // fixture is captured by pointer, so every line lands in the one shared list.
    return [this, who](const RoleAttrChange& change) { heard.push_back(Heard(who, change)); };
  }

  GameVoManager records;
  RoleData role{records};
  std::vector<std::string> heard;
};

TEST_F(RoleDataTest, WrapsTheMainRolesRecordWithoutACopy) {
  // Compares addresses, not contents: an equal copy would pass a comparison of values and then
  // drift apart at the first write.
  EXPECT_EQ(&role.role_vo, &records.GetMainRoleVo());
  records.GetMainRoleVo().attr.Set(CREATURE_LEVEL, 40);
  EXPECT_EQ(role.GetAttr(CREATURE_LEVEL), 40);
  role.SetAttr(ACTOR_GOLD, 7);
  EXPECT_EQ(records.GetMainRoleVo().attr.Get(ACTOR_GOLD), 7);
  // Reading by name tells a zero from an absent value: pet_obj_id holds 0, while role_id yields
  // nullopt.
  EXPECT_EQ(role.GetAttr("pet_obj_id"), VoValue{int64_t{0}});
  EXPECT_EQ(role.GetAttr("role_id"), std::nullopt);
  EXPECT_EQ(RoleData::Instance, &role);
}

TEST_F(RoleDataTest, ObserversHearKeyValueAndOldValueInTheOrderTheyRegistered) {
  const Subscription first = role.NotifyAttrChange(Recorder("a"));
  const Subscription second = role.NotifyAttrChange(Recorder("b"));
  role.SetAttr(CREATURE_LEVEL, 5);
  role.SetAttr(CREATURE_LEVEL, 6);
  role.SetAttr("guild_name", std::string("铁血"));
  // The colour needs 64 bits, as 0xFFFF0000 is 4294901760 and would not fit a signed 32-bit
  // number. The old value heard below, 4294967295, is 0xFFFFFFFF, the colour a fresh record starts
  // with.
  role.SetAttr("name_color", int64_t{0xFFFF0000});
  EXPECT_EQ(heard, (std::vector<std::string>{
                       fmt::format("a:{}=5<-0", +CREATURE_LEVEL), fmt::format("b:{}=5<-0", +CREATURE_LEVEL),
                       fmt::format("a:{}=6<-5", +CREATURE_LEVEL), fmt::format("b:{}=6<-5", +CREATURE_LEVEL),
                       "a:guild_name=铁血<-", "b:guild_name=铁血<-", "a:name_color=4294901760<-4294967295",
                       "b:name_color=4294901760<-4294967295"}));
}

TEST_F(RoleDataTest, AnUnchangedValueTellsNobody) {
  const Subscription observer = role.NotifyAttrChange(Recorder("a"));
  role.SetAttr(ACTOR_GOLD, 0);                   // Every slot starts at 0.
  role.SetAttr("name", std::string());           // As does every name.
  role.SetAttr("never_set", std::string());      // A key never set counts as "".
  role.SetAttr("never_set_number", int64_t{0});  // Or as 0.
  // Equal new and old values are silent here too, even though the slot really holds 0: the two
  // arguments are compared, not the record.
  role.OnChangeAttr(ACTOR_GOLD, 3, 3);
  EXPECT_TRUE(heard.empty());
  role.SetAttr("never_set_number", int64_t{2});
  role.OnChangeAttr(ACTOR_GOLD, 4, 3);  // Tells without writing.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"a:never_set_number=2<-0", fmt::format("a:{}=4<-3", +ACTOR_GOLD)}));
  EXPECT_EQ(role.GetAttr(ACTOR_GOLD), 0);
}

TEST_F(RoleDataTest, AnObserverRegisteredTwiceUnderOneKeyIsOneObserver) {
  // Only the address serves as the key; the value is never looked at.
  const int owner = 0;
  Subscription first = role.NotifyAttrChange(Recorder("a"), &owner);
  const Subscription second = role.NotifyAttrChange(Recorder("a"), &owner);
  role.SetAttr(ACTOR_COIN, 1);
  EXPECT_EQ(heard.size(), 1U);
  first.Reset();  // Removing it once leaves no observer.
  role.SetAttr(ACTOR_COIN, 2);
  EXPECT_EQ(heard.size(), 1U);
  // Both subscriptions stand for the same single registration, so resetting the first has ended
  // the second as well.
  EXPECT_FALSE(second.IsActive());
}

TEST_F(RoleDataTest, AnObserverEndsWithItsSubscriptionOrItsKey) {
  const int owner = 0;
  const Subscription keyed = role.NotifyAttrChange(Recorder("keyed"), &owner);
  { const Subscription scoped = role.NotifyAttrChange(Recorder("scoped")); }
  // The scoped observer has already ended with its block. The keyed one is still held by its
  // subscription, so this shows that the key alone is enough to end it.
  role.UnNotifyAttrChange(&owner);
  role.UnNotifyAttrChange(nullptr);  // Ignored, as is a key that has no observer.
  role.SetAttr(ACTOR_COIN, 1);
  EXPECT_TRUE(heard.empty());
  // Registering no callback is allowed and gives a subscription that is inactive from the start.
  EXPECT_EQ(role.NotifyAttrChange(nullptr).IsActive(), false);
}

TEST_F(RoleDataTest, ObserversMayEndAndRegisterObserversWhileTheyAreTold) {
  // The handles are declared ahead of the callback because it captures them by reference and
  // resets or assigns them while it runs.
  Subscription later;
  Subscription added;
  Subscription self;
  self = role.NotifyAttrChange([&](const RoleAttrChange& change) {
    heard.push_back(Heard("self", change));
    // The first change is still being delivered here. Ending "later" before its turn keeps it from
    // hearing that change, and "added", registered in the middle of the round, hears only the next
    // one. So the first write gives one line from "self" and the second one line from "added".
    later.Reset();
    self.Reset();
    added = role.NotifyAttrChange(Recorder("added"));
  });
  later = role.NotifyAttrChange(Recorder("later"));
  role.SetAttr(ACTOR_COIN, 1);
  role.SetAttr(ACTOR_COIN, 2);
  EXPECT_EQ(heard, (std::vector<std::string>{fmt::format("self:{}=1<-0", +ACTOR_COIN),
                                             fmt::format("added:{}=2<-1", +ACTOR_COIN)}));
}

TEST_F(RoleDataTest, ASlotOutsideTheRecordIsLoggedAndDropped) {
  const Subscription observer = role.NotifyAttrChange(Recorder("a"));
  // The slot just below the range, the first one past it, and two further out; valid slots run
  // from 0 to MAX - 1.
  for (const int slot : {-1, static_cast<int>(MAX), 200, 255}) {
    SCOPED_TRACE(slot);
    // Cleared for each slot so that the count of 3 below belongs to this slot alone: one line each
    // from SetAttr, OnChangeAttr and CheckSlot.
    log_.Clear();
    role.SetAttr(slot, 9);
    role.OnChangeAttr(slot, 9, 0);
    EXPECT_FALSE(RoleData::CheckSlot(slot, "SCMainRoleAttrChange"));
    EXPECT_EQ(log_.Count("[RoleData] no attribute slot, dropped:"), 3);
    EXPECT_EQ(role.GetAttr(slot), 0);
  }
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(records.GetMainRoleVo().attr.Get(MAX), 0);
  log_.Clear();
  EXPECT_TRUE(RoleData::CheckSlot(0, "SCMainRoleAttrChange"));
  EXPECT_TRUE(RoleData::CheckSlot(MAX - 1, "SCMainRoleAttrChange"));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(RoleDataTest, DuringAVipTrialTheGradeReadsAsTwoUnlessTheBoughtOneIsHigher) {
  struct Case {
    double trial;
    double bought;
    double seen;
  };
  // With any trial time left the grade reads as the larger of 2 and the bought one: 3600 with 1
  // gives 2, 3600 with 5 stays 5. With no time left the bought grade is seen as it is.
  for (const Case& c : {Case{0, 0, 0}, Case{0, 5, 5}, Case{1, 0, 2}, Case{3600, 1, 2}, Case{3600, 5, 5}}) {
    SCOPED_TRACE(fmt::format("trial {} bought {}", c.trial, c.bought));
    role.role_vo.attr.Set(ACTOR_VIP_EXPERIENCE_TIME, c.trial);
    role.role_vo.attr.Set(ACTOR_VIP_GRADE, c.bought);
    EXPECT_EQ(role.GetAttr(ACTOR_VIP_GRADE), c.seen);
    // Passing true skips the trial rule and reads the stored grade.
    EXPECT_EQ(role.GetAttr(ACTOR_VIP_GRADE, true), c.bought);
  }
}

TEST_F(RoleDataTest, ASecondStoreComplainsAndTakesOver) {
  // Built while the fixture's role is still alive, which is what triggers the complaint; Instance
  // then points to the newer store.
  RoleData second(records);
  EXPECT_TRUE(log_.Contains("[RoleData] Attemp to create a singleton twice !"));
  EXPECT_EQ(RoleData::Instance, &second);
}

}  // namespace
}  // namespace ostrel
