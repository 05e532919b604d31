#include "client/gameui/BackKeyPanels.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ostrel {
namespace {

struct Panel {
  std::shared_ptr<Slot> slot;
  BackKeyPanels::Closer closer;
};

// Bounded by the windows alive: a panel goes with its subscription.
std::vector<Panel>& Panels() {
  static std::vector<Panel> panels;
  return panels;
}

void DropGone() {
  std::erase_if(Panels(), [](const Panel& panel) { return !panel.slot->active; });
}

}  // namespace

Subscription BackKeyPanels::Add(Closer closer) {
  DropGone();
  auto slot = std::make_shared<Slot>();
  Panels().push_back({slot, std::move(closer)});
  return Subscription(slot);
}

bool BackKeyPanels::CloseOne() {
  DropGone();
  const std::vector<Panel> panels = Panels();  // A copy: a closer may add or drop panels.
  return std::any_of(panels.rbegin(), panels.rend(),
                     [](const Panel& panel) { return panel.slot->active && panel.closer(); });
}

}  // namespace ostrel
