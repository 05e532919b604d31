/*
 * Reads a grade's bonuses out of the table's display text, so rewording a line there without
 * changing the words passed here turns that bonus into 0 without an error.
 */
#include "testserver/game/handlers/VipPrivileges.h"

#include <charconv>
#include <string>
#include <string_view>

namespace ostrel::testserver {
namespace {

const std::string VIP_TABLE = "server/config/vip/VipConfig.json";

// The number between `before` and `after` in one of the grade's privilege lines.
int PrivilegeNumber(World& world, int grade, std::string_view before, std::string_view after) {
  // Grades count from 1 and rows from 0, so grade 3 reads row 2; a grade of 0 would wrap to a huge
  // index in the cast.
  if (grade < 1) return 0;
  const Json& lines = world.Table(VIP_TABLE)["VipPrivilegeDetail"].At(static_cast<size_t>(grade - 1));
  for (const Json& line : lines.Items()) {
    const std::string text = line["txt"].AsString();
    const size_t start = text.find(before);
    if (start == std::string::npos) continue;
    const std::string_view rest = std::string_view(text).substr(start + before.size());
    int number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // The parse stops at the first non-digit, so the closing words must follow at once:
    // "背包格子增加15格" gives 15. A line with no number, one too big for int or other closing words is
    // passed over and the search goes on.
    if (error == std::errc() && std::string_view(end, rest.data() + rest.size()).starts_with(after))
      return number;
  }
  return 0;
}

}  // namespace

int VipBagCells(World& world, int grade) {
  return PrivilegeNumber(world, grade, "背包格子增加", "格");
}

int VipHangUpPercent(World& world, int grade) {
  return PrivilegeNumber(world, grade, "挂机经验加成", "%");
}

}  // namespace ostrel::testserver
