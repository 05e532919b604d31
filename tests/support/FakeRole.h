#pragma once

#include <map>
#include <string>

#include "client/ports/RolePort.h"
#include "client/protocolcommon/ObjAttr.h"

namespace ostrel::test {

// Serves as the main role for as long as it lives.
class FakeRole : public RolePort {
 public:
  double GetAttr(int slot) const override { return attrs.contains(slot) ? attrs.at(slot) : 0; }
  std::string GetRoleName() const override { return name; }

  std::map<int, double> attrs;  // By OBJ_ATTR slot.
  std::string name;

 private:
  Binding binding_{*this};
};

}  // namespace ostrel::test
