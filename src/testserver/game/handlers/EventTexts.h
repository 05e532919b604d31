#pragma once

// The tips with which the timed events answer a request they refuse, where their own messages carry no
// reason.
namespace ostrel::testserver::event_texts {

constexpr const char* NOT_OPEN = "该活动未开启";
constexpr const char* NOT_REACHED = "未达到领取条件";
constexpr const char* CLAIMED = "奖励已领取";
constexpr const char* NO_GOODS = "没有该商品";
constexpr const char* SOLD_OUT = "该商品已售罄";
constexpr const char* NO_EXCHANGE = "兑换所需物品不足";
constexpr const char* BAG_FULL = "背包空间不足";
// Said with BAG_FULL of an award that waits in the store for room.
constexpr const char* TIP_OWED_NEXT_ENTRY = "奖励将在下次进入游戏时发放";
constexpr const char* TOO_FEW_SPINS = "抽奖次数不足";

}  // namespace ostrel::testserver::event_texts
