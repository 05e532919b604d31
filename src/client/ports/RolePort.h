#pragma once

#include <string>

#include "client/ports/Port.h"

namespace ostrel {

// What shared code needs of the main role.
class RolePort : public Port<RolePort> {
 public:
  // The value of an OBJ_ATTR slot of the main role's record.
  virtual double GetAttr(int /*slot*/) const { return 0; }

  virtual std::string GetRoleName() const { return {}; }

  // Empty for a title that the tables do not know.
  virtual std::string GetTitleName(int /*title_id*/) const { return {}; }
};

}  // namespace ostrel
