/*
 * Runs the memory comparison, counts the runs and remembers what they found, so that a lasting
 * difference is logged once and ToJson can report the distinct ones.
 */
#include "testserver/game/MemoryWatch.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "testserver/game/MemoryCheck.h"

namespace ostrel::testserver {

std::optional<std::string> MemoryWatch::Check(World& world) {
  ++checks_;
  std::optional<std::string> difference = FirstMemoryDifference(world);
  const std::string now = difference.value_or("");
  // Compared with the last check only: a difference that goes away and returns is logged again,
  // but stored once.
  if (now != last_ && difference) {
    ErrorLog("memory check: what the game holds is not what its store keeps:", *difference);
    if (differences_.size() < KEPT_DIFFERENCES && std::ranges::find(differences_, now) == differences_.end())
      differences_.push_back(now);
  }
  last_ = now;
  return difference;
}

Json MemoryWatch::ToJson() const {
  Json differences = Json::Array();
  for (const std::string& difference : differences_) differences.Push(difference);
  return Json::Object({{"checks", static_cast<double>(checks_)}, {"differences", differences}});
}

}  // namespace ostrel::testserver
