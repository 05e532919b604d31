#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "client/game/rune/RuneConfig.h"
#include "client/ports/RunePort.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// A vessel as the server reported it.
struct RuneVesselState {
  std::map<int, int> holeList;  // Hole 0 to 7 to the rune item worn there.
  int vesselLevel = 0;
  int64_t runePithyCount = 0;  // Essence stored towards the next level.
};

// A vessel as the window shows it: holes 1 to 8 at positions 0 to 7, 0 for an empty hole.
struct RuneVesselView {
  std::array<int, RuneConfig::HOLE_COUNT> holeList{};
  int vesselLevel = 0;
  int64_t runePithyCount = 0;
};

// The store of the rune vessels: what the server reports of them, the rune table, the cut page's two lists
// and the red flags of the vessels. It serves the bag's grouping of its runes by vessel.
class RuneData : public Singleton<RuneData>, public RunePort {
 public:
  static constexpr int MAX_CUT_COUNT = 16;

  explicit RuneData(RuneConfig config = RuneConfig::Load());

  const std::map<int, RunePiece>& GetCfgRuneKey() const { return config_.Pieces(); }
  const std::vector<RuneVesselRow>& GetRuneDiscData() const { return config_.Vessels(); }
  const RuneConfig& GetRuneConfig() const { return config_; }
  const std::map<int, RuneVesselState>& GetRuneInfo() const { return rune_info_; }
  std::optional<int> GetRuneVessel(int item_id) const override;

  // Vessel number from 1.
  RuneVesselView GetOneVesselInfo(int vessel_number) const;

  // Replies. A vessel the table does not know and a hole outside 0 to 7 are logged and dropped.
  void SetRuneInfo(const std::map<uint8_t, RuneVessel>& vessels);
  void SetSCWearRune(const SCRuneWear& reply);
  void SetUpgradeRune(const SCUpGradeRuneVessel& reply);

  // The bag's runes of a vessel, in bag order; every vessel's without one.
  std::vector<ItemRecord> BagRunes(std::optional<int> vessel_index = {}) const;

  // The cut page.
  void InitBagAndStorage();
  const std::vector<ItemRecord>& GetRuneBag_CutOut() const { return rune_bag_cut_out_; }
  const std::vector<ItemRecord>& GetRuneStorage() const { return rune_storage_cut_out_; }
  // False, with a hint and nothing changed, when the cutting list is full.
  bool PutIntStorage(const ItemRecord& record);
  void PutOutStorage(const ItemRecord& record);
  // The essence the cutting list yields.
  int64_t GetCutEssence() const;

  // The number of wearable runes, filling the vessels' flags.
  int GetIsCanWear();
  void SetRemindGroup(int vessel_index, int value) { remind_group_[vessel_index] = value; }
  const std::map<int, int>& GetRemindGroup() const { return remind_group_; }

 private:
  bool KnowsVessel(int vessel_index, const char* what) const;
  std::map<int, int> ReadHoles(const std::map<uint8_t, uint16_t>& holes) const;

  RuneConfig config_;
  std::map<int, RuneVesselState> rune_info_;
  std::vector<ItemRecord> rune_bag_cut_out_;
  std::vector<ItemRecord> rune_storage_cut_out_;
  std::map<int, int> remind_group_;
  RunePort::Binding port_binding_{*this};
};

}  // namespace ostrel
