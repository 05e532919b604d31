/*
 * Keeps a shared list of observer entries that are ended by a flag and erased later, so that the
 * list can change while a notification runs through it.
 */
#include "client/game/role/RoleAttrObservers.h"

#include <algorithm>

namespace ostrel {

RoleAttrObservers::~RoleAttrObservers() {
  // Subscriptions share the entries and may outlive this list, so they must find them ended.
  for (const auto& entry : *entries_) entry->active = false;
}

Subscription RoleAttrObservers::Add(Observer observer, const void* key) {
  if (!observer) return {};
  if (key != nullptr) {
    const auto same = std::ranges::find_if(
        *entries_, [key](const auto& entry) { return entry->active && entry->key == key; });
    // The new function is dropped; the caller shares the observer already there.
    if (same != entries_->end()) return Subscription(*same);
  }
  Entries& entries = Writable();
  std::erase_if(entries, [](const auto& entry) { return !entry->active; });
  entries.push_back(std::make_shared<Entry>(std::move(observer), key));
  return Subscription(entries.back());
}

void RoleAttrObservers::Remove(const void* key) {
  if (key == nullptr) return;
  for (const auto& entry : *entries_) {
    if (entry->key == key) entry->active = false;
  }
}

void RoleAttrObservers::Notify(const RoleAttrChange& change) const {
  // Holding a second reference makes Writable copy the list, so an Add made by an observer cannot
  // disturb this loop.
  const std::shared_ptr<const Entries> entries = entries_;
  for (const auto& entry : *entries) {
    if (entry->active) entry->observer(change);
  }
}

int RoleAttrObservers::Count() const {
  return static_cast<int>(std::ranges::count_if(*entries_, [](const auto& entry) { return entry->active; }));
}

RoleAttrObservers::Entries& RoleAttrObservers::Writable() {
  if (entries_.use_count() > 1) entries_ = std::make_shared<Entries>(*entries_);
  return *entries_;
}

}  // namespace ostrel
