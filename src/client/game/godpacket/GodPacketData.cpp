/*
 * Answers from the claimed flags, the pack table and the role's level which packs are claimed,
 * claimable or out of reach. The flags are replaced whole by each message, while the table and the
 * level are read anew when a getter needs them. The static rules take these values as arguments,
 * and the member getters fill in the live ones.
 */
#include "client/game/godpacket/GodPacketData.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"

namespace ostrel {
namespace {

constexpr std::string_view MODULE = "welfare/GodPacketConfig";
constexpr std::string_view GLOBAL = "GodPacketConfig";

// Indexes count from 1 and flags from 0, so pack 3 is flags[2]. An index outside the flags counts
// as unclaimed.
bool IsClaimed(const std::vector<uint8_t>& flags, int index) {
  return index >= 1 && static_cast<size_t>(index) <= flags.size() &&
         flags[static_cast<size_t>(index) - 1] == 1;
}

int RoleLevel() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
}

}  // namespace

GodPacketData::GodPacketData() : Singleton(this, "GodPacketData") {}

void GodPacketData::SetPacketData(const SCGodPacketInfo& message) {
  packet_count_ = message.info.size();
  packet_info_ = message.info;
}

Json GodPacketData::GetPacketConfig() {
  // A missing manager or a table that isn't an array gives an empty array, so callers can loop
  // without checks.
  if (ConfigManager::Instance == nullptr) return Json::Array();
  const Json rows = ConfigManager::Instance->GetServerGlobal(MODULE, GLOBAL);
  return rows.IsArray() ? rows : Json::Array();
}

std::vector<Json> GodPacketData::SortRows(const Json& rows, const std::vector<uint8_t>& flags) {
  std::vector<Json> sorted;
  for (const Json& row : rows.Items()) {
    if (row.IsObject()) sorted.push_back(row);
  }
  std::ranges::sort(sorted, [&flags](const Json& a, const Json& b) {
    const int index_a = a["index"].AsInt();
    const int index_b = b["index"].AsInt();
    const bool claimed_a = IsClaimed(flags, index_a);
    const bool claimed_b = IsClaimed(flags, index_b);
    // With flags {1, 0, 0} the order is 2, 3, 1.
    if (claimed_a != claimed_b) return !claimed_a;
    return index_a < index_b;
  });
  return sorted;
}

int GodPacketData::StateOf(const Json& rows, const std::vector<uint8_t>& flags, int index, int level) {
  // The claimed flag wins over level and table. Otherwise a level 60 pack is out of reach at 59
  // and claimable at 60.
  if (IsClaimed(flags, index)) return CLAIMED;
  for (const Json& row : rows.Items()) {
    if (row["index"].AsInt() == index) return level < row["level"].AsInt() ? OUT_OF_REACH : CAN_CLAIM;
  }
  return OUT_OF_REACH;
}

bool GodPacketData::CanGetOf(const Json& rows, const std::vector<uint8_t>& flags, int level) {
  return std::ranges::any_of(rows.Items(), [&](const Json& row) {
    return !IsClaimed(flags, row["index"].AsInt()) && row["level"].AsInt() <= level;
  });
}

std::vector<Json> GodPacketData::GetSortPacketConfig() const {
  return SortRows(GetPacketConfig(), packet_info_);
}

int GodPacketData::GetStateByIndex(int index) const {
  return StateOf(GetPacketConfig(), packet_info_, index, RoleLevel());
}

bool GodPacketData::GetIsClose() const {
  return std::ranges::all_of(packet_info_, [](uint8_t flag) { return flag == 1; });
}

bool GodPacketData::GetIsCanGet() const {
  return CanGetOf(GetPacketConfig(), packet_info_, RoleLevel());
}

}  // namespace ostrel
