#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "client/ports/Port.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// A change of the main role: of an OBJ_ATTR slot, or of "name", "name_color", "guild_name", "partner_name",
// "avatar_key_big" or "avatar_key_small".
struct RoleAttrChange {
  static constexpr int NO_SLOT = -1;

  int slot = NO_SLOT;
  double value = 0;
  double old_value = 0;
  std::string_view name = {};  // When it is no slot.
  std::string_view text = {};  // The new value, when that is a text.
  std::string_view old_text = {};
};

// What shared code needs of the main role.
class RolePort : public Port<RolePort> {
 public:
  // The value of an OBJ_ATTR slot of the main role's record.
  virtual double GetAttr(int /*slot*/) const { return 0; }
  virtual Subscription NotifyAttrChange(std::function<void(const RoleAttrChange&)> /*observer*/) {
    return {};
  }

  // Whether the record has arrived.
  virtual bool RoleInfoIsOk() const { return false; }
  virtual std::string GetRoleName() const { return {}; }

  // Empty for a title that the tables do not know.
  virtual std::string GetTitleName(int /*title_id*/) const { return {}; }
  // The interface effect that draws a title; 0 when it has none.
  virtual int GetTitleEffId(int /*title_id*/) const { return 0; }
  // Whether a title is one a companion sprite wears.
  virtual bool IsJingLingTitle(int /*title_id*/) const { return false; }

  // The name of a wing level in the wing table; empty for a level without one.
  virtual std::string GetWingName(int /*wing_level*/) const { return {}; }
};

}  // namespace ostrel
