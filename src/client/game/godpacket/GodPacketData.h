#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCGodPacketInfo;

// The gift packs: a chain of packs from the table, each claimed once, whose claimed flags the server sends.
// Flag k belongs to the pack of index k.
class GodPacketData : public Singleton<GodPacketData> {
 public:
  // A pack's state.
  static constexpr int CLAIMED = 1;
  static constexpr int OUT_OF_REACH = 2;  // The role's level is below the pack's, or there is no such pack.
  static constexpr int CAN_CLAIM = 3;

  GodPacketData();

  void SetPacketData(const SCGodPacketInfo& message);
  const std::vector<uint8_t>& GetPacketInfo() const { return packet_info_; }
  size_t GetPacketCount() const { return packet_count_; }
  // The rows of the pack table, in the table's order.
  static Json GetPacketConfig();
  // The rows with the unclaimed packs first, then the claimed ones, each group by ascending index.
  std::vector<Json> GetSortPacketConfig() const;
  int GetStateByIndex(int index) const;
  // Every flag is 1, also before the first flags.
  bool GetIsClose() const;
  // Some pack is unclaimed and not above the role's level.
  bool GetIsCanGet() const;

  // The same rules over a given table, flags and level.
  static std::vector<Json> SortRows(const Json& rows, const std::vector<uint8_t>& flags);
  static int StateOf(const Json& rows, const std::vector<uint8_t>& flags, int index, int level);
  static bool CanGetOf(const Json& rows, const std::vector<uint8_t>& flags, int level);

 private:
  std::vector<uint8_t> packet_info_;
  size_t packet_count_ = 0;
};

}  // namespace ostrel
