#pragma once

#include <map>
#include <string>
#include <utility>

#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Signal.h"

namespace ostrel::test {

// Serves as the main role for as long as it lives.
class FakeRole : public RolePort {
 public:
  double GetAttr(int slot) const override { return attrs.contains(slot) ? attrs.at(slot) : 0; }
  std::string GetRoleName() const override { return name; }
  Subscription NotifyAttrChange(std::function<void(const RoleAttrChange&)> observer) override {
    return changes.Connect(std::move(observer));
  }

  // Changes an attribute and tells the observers.
  void SetAttr(int slot, double value) { changes.Emit({slot, value, std::exchange(attrs[slot], value)}); }

  std::map<int, double> attrs;  // By OBJ_ATTR slot.
  std::string name;
  Signal<RoleAttrChange> changes;

 private:
  Binding binding_{*this};
};

}  // namespace ostrel::test
