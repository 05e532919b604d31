#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/base/Json.h"

namespace ostrel {

class AnimateSprite;
class Node;

struct AwardFilter {
  bool by_job = false;
  bool by_sex = false;
  bool as_money = false;  // Money and experience get, as their `id`, the item that shows them in a cell.
};

}  // namespace ostrel

// Small services that the windows of many features share.
namespace ostrel::CommonFunc {

// The endless glitter on something that waits for the player; by default at the parent's centre.
std::shared_ptr<AnimateSprite> CreateRemindEffect(Node& parent, int zorder,
                                                  std::optional<Vec2> position = {});
bool RemonveRemindEffect(Node* effect);  // False for null.

// The main role's balance in an OBJ_ATTR slot. Coins and bound coins are one balance.
double CheckMoneyCount(int money_slot);

// The rows of a table's reward list that the main role gets, in order. A row is for one profession when it
// has a `job`, and for one sex when it has a `sex` other than -1.
std::vector<Json> ChangeDataListByParam(const Json& list, const AwardFilter& filter);

// Tells the player that the ingots do not suffice.
void ShowNotEnoughTips();
// Offers to open the recharge page.
void OpenChargeView();

// The local midnight that ends the day of a moment; both in Unix time.
int64_t GetNowDayTimeEnd(int64_t time);

}  // namespace ostrel::CommonFunc
