#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/SysMsgMessages.h"
#include "testserver/game/Outbox.h"
#include "testserver/game/Session.h"

namespace ostrel::testserver {

// The money types of bound coins, coins, bound ingots and ingots, as SCSendNotEnough names them.
inline constexpr uint8_t BOUND_COIN_MONEY = 0;
inline constexpr uint8_t COIN_MONEY = 1;
inline constexpr uint8_t BOUND_INGOT_MONEY = 2;
inline constexpr uint8_t INGOT_MONEY = 3;

// Tips that many refusals share (beside the store's TIP_TRY_AGAIN): a request no rule serves, an item named
// that is not in the bag.
inline constexpr const char* TIP_NOT_POSSIBLE = "无法进行该操作";
inline constexpr const char* TIP_NOT_IN_BAG = "该物品不在背包中";
// A result code that the client's result-code table words: a bag with no free cell.
inline constexpr int32_t RESULT_BAG_FULL = 110;
// The tip of the use of an item that does nothing when used, in the words of the client's result code.
inline constexpr const char* TIP_NO_USE_OF_ITS_OWN = "该物品不能直接使用";
// The tip of a recovery item used by a dead role.
inline constexpr const char* TIP_DEAD_CANNOT_USE = "死亡状态下无法使用该物品";
// The tip of a purchase whose count no price or bag stack can hold.
inline constexpr const char* TIP_TOO_MANY_AT_ONCE = "一次购买的数量过多";

// Tells the player why a request was refused, as the floating tip of the server's tips, where the request's
// own messages carry no reason.
inline void TellRefusal(Session& session, std::string why) {
  session.Send(SCSystemTipsMsg{.tips_type = tagTipmsgType::ttTipmsgWindow, .content = std::move(why)});
}

// Logs a refusal of `what` for `why` and tells the player `tip`.
inline void RefuseWithTip(Session& session, std::string_view what, std::string_view why, std::string tip) {
  Log(what, "of role", session.role_id, "refused:", why);
  TellRefusal(session, std::move(tip));
}

// Logs a refusal of `what` for `why` and tells the player a result code, which the client words.
inline void RefuseWithCode(Session& session, std::string_view what, std::string_view why, int32_t code) {
  Log(what, "of role", session.role_id, "refused:", why);
  session.Send(SCNoticeNumAck{.result = code});
}

// The same for a role that may not be in the world (a bot, a player gone): `session` is its line, or none.
inline void RefuseWithTip(Session* session, uint32_t role_id, std::string_view what, std::string_view why,
                          std::string tip) {
  if (session != nullptr) return RefuseWithTip(*session, what, why, std::move(tip));
  Log(what, "of role", role_id, "refused:", why);
}

// Tells the player that the leave of activity `act_id` finds it not in that one. The activities share the
// leave request; the one that no other is left to hand it on to tells it.
inline void RefuseActivityLeave(Session& session, uint32_t act_id) {
  Log("the leave of activity", act_id, "of role", session.role_id, "refused: the role is not in it");
  TellRefusal(session, "你未参加该活动");
}

// Tells the player that `short_by` more of the money `kind` is needed, which the client names (and for ingots
// offers a recharge); logged with `what`.
inline void TellTooLittleMoney(Session& session, std::string_view what, uint8_t kind, double short_by) {
  Log(what, "of role", session.role_id,
      "refused:", kind == INGOT_MONEY ? "too few ingots" : "too little money", "of kind", int{kind});
  session.Send(
      SCSendNotEnough{.currencyType = kind,
                      .currencyCount = static_cast<int32_t>(std::clamp<double>(short_by, 0, INT32_MAX))});
}

// The same for ingots.
inline void TellTooFewIngots(Session& session, std::string_view what, double short_by) {
  TellTooLittleMoney(session, what, INGOT_MONEY, short_by);
}

// The same for a price the balance does not reach, by how many ingots it falls short.
inline void TellTooFewIngots(Session& session, double balance, int64_t price) {
  TellTooFewIngots(session, "a purchase", static_cast<double>(price) - balance);
}

}  // namespace ostrel::testserver
