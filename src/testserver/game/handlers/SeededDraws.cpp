/*
 * Gives a role weighted draws that can be repeated, by building a new generator for a draw from
 * the role's id and its count of earlier draws, so that the count is all a caller has to keep.
 */
#include "testserver/game/handlers/SeededDraws.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

constexpr uint64_t SEED_STRIDE = 1'000'003;

}  // namespace

size_t PickByWeight(std::mt19937_64& random, const std::vector<int64_t>& weights) {
  int64_t total = 0;
  for (const int64_t weight : weights) total += std::max<int64_t>(weight, 0);
  if (total <= 0) return 0;
  int64_t roll = std::uniform_int_distribution<int64_t>(0, total - 1)(random);
  // With weights 2, 0 and 3 the roll is 0 to 4: 0 and 1 pick index 0, 2 to 4 pick index 2, and the
  // weight of 0 is never picked.
  for (size_t i = 0; i < weights.size(); ++i) {
    roll -= std::max<int64_t>(weights[i], 0);
    if (roll < 0) return i;
  }
  return weights.size() - 1;
}

std::mt19937_64 DrawGenerator(uint32_t role_id, int64_t draws) {
  // The stride keeps the seeds of neighbouring roles apart: role 1 would need 1000003 draws to
  // arrive at the first seed of role 2.
  return std::mt19937_64(role_id * SEED_STRIDE + static_cast<uint64_t>(draws));
}

int64_t NextDraw(uint32_t role_id, int64_t& draws, std::vector<int64_t>& scripted,
                 const std::vector<int64_t>& weights, std::string_view what) {
  int64_t position = 0;
  if (!scripted.empty()) {
    position = scripted.front();
    // The entry is used up even when it turns out to lie outside the list.
    scripted.erase(scripted.begin());
    if (position < 1 || position > std::ssize(weights)) {
      Log("a scripted " + std::string(what) + " outside the list is drawn instead:", position);
      position = 0;
    }
  }
  if (position == 0) {
    std::mt19937_64 random = DrawGenerator(role_id, draws);
    position = static_cast<int64_t>(PickByWeight(random, weights)) + 1;
  }
  // Scripted draws count too, so the next seeded draw has moved on past them.
  ++draws;
  return position;
}

}  // namespace ostrel::testserver
