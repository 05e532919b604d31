#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/ports/RolePort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The observers of the main role's attributes, called in the order they registered. An observer may be
// given a key, its owner's identity: a second registration under a key that is registered already adds no
// observer, and ending any of the subscriptions of that key ends the observer. An observer may register,
// unregister or end another one while it is called: one ended during a notification is not called by it,
// one registered during it waits for the next change.
class RoleAttrObservers {
 public:
  using Observer = std::function<void(const RoleAttrChange&)>;

  RoleAttrObservers() = default;
  RoleAttrObservers(const RoleAttrObservers&) = delete;
  RoleAttrObservers& operator=(const RoleAttrObservers&) = delete;
  ~RoleAttrObservers();

  // An empty observer registers nothing.
  Subscription Add(Observer observer, const void* key = nullptr);
  // Ends the observer of that key; an unknown key, or none, is ignored.
  void Remove(const void* key);

  void Notify(const RoleAttrChange& change) const;

  // The observers that are still registered.
  int Count() const;

 private:
  struct Entry : Slot {
    Entry(Observer function, const void* owner) : observer(std::move(function)), key(owner) {}
    Observer observer;
    const void* key;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  // A notification under way shares the list, which must then be copied before it changes.
  Entries& Writable();

  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

}  // namespace ostrel
