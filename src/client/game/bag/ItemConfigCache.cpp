/*
 * Takes an item id from unknown through queued and requested to known. Get queues the id, the
 * zero-delay timer runs SendQueued, and Add stores the answer, whatever state the id is in. The
 * two id lists let ForgetRequests reset what is outstanding without walking the whole table.
 */
#include "client/game/bag/ItemConfigCache.h"

#include <algorithm>

#include "client/systool/TimerQuest.h"
#include "engine/base/Log.h"

namespace ostrel {

ItemConfigCache::ItemConfigCache(Sender sender)
    : sender_(std::move(sender)), states_(ID_COUNT, State::UNKNOWN), configs_(ID_COUNT) {}

ItemConfigCache::~ItemConfigCache() = default;

const ItemConfig* ItemConfigCache::Get(int item_id) {
  if (!IsValidId(item_id)) return nullptr;
  State& state = states_[item_id];
  if (state == State::KNOWN) return configs_[item_id].get();
  if (state != State::UNKNOWN) return nullptr;
  state = State::QUEUED;
  queued_.push_back(static_cast<uint16_t>(item_id));
  // One timer serves all ids queued before it fires. Without a timer quest they wait for a direct
  // call of SendQueued or a later Get.
  if (!batch_timer_.IsActive() && GlobalTimerQuest != nullptr) {
    batch_timer_ = GlobalTimerQuest->AddDelayTimer([this] { SendQueued(); }, 0);
  }
  return nullptr;
}

const ItemConfig* ItemConfigCache::Find(int item_id) const {
  return IsValidId(item_id) ? configs_[item_id].get() : nullptr;
}

ItemConfigCache::State ItemConfigCache::GetState(int item_id) const {
  return IsValidId(item_id) ? states_[item_id] : State::UNKNOWN;
}

void ItemConfigCache::Add(const ItemConfigRecord& record) {
  if (!IsValidId(record.item_id)) return Log("[ItemData] configuration of item 0 dropped");
  // The earlier object is destroyed here, so a pointer from Get or Find must not be kept across an
  // Add for the same id.
  configs_[record.item_id] = std::make_unique<ItemConfig>(ItemConfig::FromRecord(record));
  states_[record.item_id] = State::KNOWN;
}

void ItemConfigCache::ForgetRequests() {
  for (const std::vector<uint16_t>* marked : {&queued_, &requested_}) {
    for (const uint16_t item_id : *marked) {
      // The lists may still name ids whose configuration has arrived; those stay known.
      if (states_[item_id] != State::KNOWN) states_[item_id] = State::UNKNOWN;
    }
  }
  queued_.clear();
  requested_.clear();
  batch_timer_.Reset();
}

void ItemConfigCache::SendQueued() {
  batch_timer_.Reset();
  // What has arrived since need not be remembered as requested any more.
  std::erase_if(requested_, [this](uint16_t item_id) { return states_[item_id] != State::REQUESTED; });
  std::vector<uint16_t> batch;
  batch.reserve(BATCH_SIZE);
  for (const uint16_t item_id : queued_) {
    if (states_[item_id] != State::QUEUED) continue;  // It arrived unasked in the meantime.
    // A full batch leaves before the next id joins: 60 queued ids go out as 25, 25 and 10.
    if (batch.size() == BATCH_SIZE) {
      if (sender_) sender_(batch);
      batch.clear();
    }
    batch.push_back(item_id);
    states_[item_id] = State::REQUESTED;
    requested_.push_back(item_id);
  }
  queued_.clear();
  if (!batch.empty() && sender_) sender_(batch);
}

}  // namespace ostrel
