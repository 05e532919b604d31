/*
 * Checks how the loosely typed parameters of a refresh turn into typed requests: which keys yield
 * one, what a repeated or mistyped value becomes, and in what order they come out.
 */
#include "client/game/mainui/MainuiFlush.h"

#include <gmock/gmock.h>

namespace ostrel {
namespace {

using MainuiFlush::Request;

TEST(MainuiFlushTest, KeyTextsBecomeTypedRequestsWithTheirValues) {
  FlushParams params;
  params.Add("passive_change_iconbar", {FlushField<bool>{"is_show"}(true)});
  params.Add("nReliveRingCd", {FlushField<int>{"cd_time"}(12)});
  // The same key twice gives one request with the later value, 30.
  params.Add("nReliveRingCd", {FlushField<int>{"cd_time"}(30)});
  params.Add("skillbar_visible", {FlushField<std::string>{"visible"}("yes")});  // The wrong type: none.
  params.Add("other_task_guide_left", {FlushField<AnyValue>{"data"}(AnyValue(7))});
  params.Add("what_is_this", {});
  params.Add(FLUSH_ALL, {});
  // Seven additions leave four requests: the repeated key counts once, and the unknown key and
  // `FLUSH_ALL` give none. The guide comes first though it was added fifth, so the order is not
  // that of adding.
  const std::vector<Request> requests = MainuiFlush::Parse(params);
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(*std::get<MainuiFlush::GuideLeft>(requests[0]).record.As<int>(), 7);
  EXPECT_TRUE(std::get<MainuiFlush::PassiveChangeIconbar>(requests[1]).is_show);
  EXPECT_TRUE(std::get<MainuiFlush::SkillbarVisible>(requests[2]).visible);
  EXPECT_EQ(std::get<MainuiFlush::ReliveRingCd>(requests[3]).cd_time, 30);
  EXPECT_EQ(MainuiFlush::KeyOf(requests[3]), "nReliveRingCd");
}

TEST(MainuiFlushTest, ClearingTheGuideSlotsDropsTheirFillingOfTheSameRefresh) {
  FlushParams params;
  params.Add("task_other_data", {FlushField<AnyValue>{"data"}(AnyValue(1))});
  params.Add("clear_task_other_data", {});
  const std::vector<Request> requests = MainuiFlush::Parse(params);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<MainuiFlush::ClearTaskOtherData>(requests[0]));
}

}  // namespace
}  // namespace ostrel
