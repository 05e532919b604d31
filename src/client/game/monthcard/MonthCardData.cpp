/*
 * Works out what the month card window shows: states, prices, gifts and time lines. States come
 * from the last server message, expiries are read from the role's attributes on request, and
 * prices and gifts come from the configuration table. Whether a card is held steers the rest,
 * choosing renewal or purchase values. PricesOf and TimeLineOf take their inputs as arguments and
 * use no member state.
 */
#include "client/game/monthcard/MonthCardData.h"

#include <cmath>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "client/utils/TimeUtil.h"

namespace ostrel {
namespace {

constexpr std::string_view VIP_CONC_CONFIG = "vip/VipConcCfg";
constexpr Color3B PAST_COLOR{0xFF, 0x39, 0x34};
constexpr Color3B LEFT_COLOR{0x1C, 0xF2, 0x1C};

bool IsCard(int type) {
  return type >= 1 && type <= MonthCardData::CARD_COUNT;
}

}  // namespace

MonthCardData::MonthCardData() : Singleton(this, "MonthCardData") {}

void MonthCardData::SetMonthCardState(const SCMonthCardState& message) {
  std::array<int, CARD_COUNT> states{};
  for (int i = 0; i < CARD_COUNT; ++i)
    states[static_cast<size_t>(i)] = message.cardState[static_cast<size_t>(i)];
  card_state_ = states;
}

int MonthCardData::GetMonthCardStateByType(int type) const {
  // Before the first message, and for a type outside 1 to 3, the state is 0, which counts as not
  // held.
  if (!card_state_ || !IsCard(type)) return 0;
  return (*card_state_)[static_cast<size_t>(type - 1)];
}

Json MonthCardData::GetMonthCardConfigByType(int type) const {
  if (!IsCard(type) || ConfigManager::Instance == nullptr) return {};
  // Cards count from 1 and table rows from 0, so card 2 reads row 1.
  return ConfigManager::Instance->GetServerConfig(VIP_CONC_CONFIG)["Vips"].At(static_cast<size_t>(type - 1));
}

std::optional<int> MonthCardData::ExpirySlot(int type) {
  switch (type) {
    case 1:
      return OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME;
    case 2:
      return OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE;
    case 3:
      return OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE;
    default:
      // An empty result never equals a real slot number, so callers can compare the two directly.
      return std::nullopt;
  }
}

double MonthCardData::GetMonthCardTimeByType(int type) const {
  const std::optional<int> slot = ExpirySlot(type);
  return slot ? RolePort::Get().GetAttr(*slot) : 0;
}

MonthCardData::Prices MonthCardData::PricesOf(const Json& cards, const std::array<int, CARD_COUNT>& states) {
  Prices prices;
  for (size_t i = 0; i < CARD_COUNT; ++i) {
    const Json row = cards.At(i);
    // With states {1, 0, 0} the first card takes renewalNeedYB and s_renewalYB, the other two
    // buyNeedYB and s_BuyYB. The fields are chosen per card, so both sums can mix renewals and
    // purchases.
    const bool held = states[i] == HELD;
    prices.card[i] = row[held ? "renewalNeedYB" : "buyNeedYB"].AsInt64();
    prices.total += prices.card[i];
    prices.buy_all += row[held ? "s_renewalYB" : "s_BuyYB"].AsInt64();
  }
  return prices;
}

MonthCardData::Prices MonthCardData::GetPrices() const {
  std::array<int, CARD_COUNT> states{};
  for (int i = 1; i <= CARD_COUNT; ++i) states[static_cast<size_t>(i - 1)] = GetMonthCardStateByType(i);
  if (ConfigManager::Instance == nullptr) return PricesOf(Json{}, states);
  return PricesOf(ConfigManager::Instance->GetServerConfig(VIP_CONC_CONFIG)["Vips"], states);
}

Json MonthCardData::GetGiftByType(int type) const {
  const Json row = GetMonthCardConfigByType(type);
  // A held card whose renewal gift list is empty falls through to the purchase gift.
  if (GetMonthCardStateByType(type) == HELD && row["renewalGift"].Size() > 0) return row["renewalGift"].At(0);
  return row["BuyGift"].At(0);
}

MonthCardData::TimeLine MonthCardData::TimeLineOf(int state, double expiry, double now) {
  if (state != HELD) return {};
  // The expiry is converted to Unix time before `now` is subtracted. Rounding down means that 0.4
  // seconds left becomes 0 and no longer counts as time remaining.
  const double left = std::floor(TimeCtrl::GetTimeStampByMiniTime(expiry) - now);
  if (left > 0) {
    // Seconds are dropped from the text: 90061 seconds left reads as 1 day, 1 hour and 1 minute.
    const TimeUtil::Duration d = TimeUtil::Format2TableDHMS(left);
    return {.shown = true,
            .text = "剩余：" + std::to_string(d.day) + "天" + std::to_string(d.hour) + "时" +
                    std::to_string(d.min) + "分",
            .color = LEFT_COLOR};
  }
  // Tested before the expired text, so a held card with no expiry set is not shown as past.
  if (expiry == 0) return {.shown = true, .keep = true};
  return {.shown = true, .text = Language::Text("MonthCard", "Past"), .color = PAST_COLOR};
}

}  // namespace ostrel
