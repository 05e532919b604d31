/*
 * Holds the vessels' state as last reported, the two lists of the cut page and the reminder flags.
 * Replies are checked against the rune table before they reach rune_info_, so its keys are known
 * vessels and its holes lie within range, which the readers rely on. The cut page's lists are
 * copies taken from the bag by InitBagAndStorage and then moved between by series, without
 * touching the bag itself. GetIsCanWear compares the bag with rune_info_ and rewrites the flags as
 * it counts.
 */
#include "client/game/rune/RuneData.h"

#include <algorithm>

#include <fmt/format.h>

#include "client/config/Language.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "engine/base/Log.h"

namespace ostrel {

RuneData::RuneData(RuneConfig config) : Singleton(this, "RuneData"), config_(std::move(config)) {}

// An empty result means the item is no rune. Vessel 0 is a real answer, so test for presence and
// not for the value.
std::optional<int> RuneData::GetRuneVessel(int item_id) const {
  const auto found = config_.Pieces().find(item_id);
  return found == config_.Pieces().end() ? std::nullopt : std::optional(found->second.vesselIndex);
}

// Number 1 reads index 0. A vessel not reported yet gives a view with level 0 and eight empty
// holes.
RuneVesselView RuneData::GetOneVesselInfo(int vessel_number) const {
  RuneVesselView view;
  const auto found = rune_info_.find(vessel_number - 1);
  if (found == rune_info_.end()) return view;
  for (const auto& [hole, item_id] : found->second.holeList) view.holeList[hole] = item_id;
  view.vesselLevel = found->second.vesselLevel;
  view.runePithyCount = found->second.runePithyCount;
  return view;
}

bool RuneData::KnowsVessel(int vessel_index, const char* what) const {
  if (config_.Vessel(vessel_index) != nullptr) return true;
  ErrorLog(fmt::format("[RuneData] {} names vessel {}, which the rune table does not have; dropped", what,
                       vessel_index));
  return false;
}

std::map<int, int> RuneData::ReadHoles(const std::map<uint8_t, uint16_t>& holes) const {
  std::map<int, int> list;
  for (const auto& [hole, item_id] : holes) {
    if (hole >= RuneConfig::HOLE_COUNT) {
      ErrorLog(fmt::format("[RuneData] a vessel reply names hole {}; dropped", hole));
      continue;
    }
    // An item id of 0 stands for an empty hole and is left out: holes {0: 501, 1: 0, 9: 502}
    // become {0: 501}, with hole 9 logged.
    if (item_id != 0) list[hole] = item_id;
  }
  return list;
}

void RuneData::SetRuneInfo(const std::map<uint8_t, RuneVessel>& vessels) {
  // The message is taken as the full list, so a vessel it does not name is forgotten.
  rune_info_.clear();
  for (const auto& [index, vessel] : vessels) {
    if (!KnowsVessel(index, "the vessel list")) continue;
    rune_info_[index] = {.holeList = ReadHoles(vessel.holeList),
                         .vesselLevel = vessel.vesselLevel,
                         .runePithyCount = vessel.runePithyCount};
  }
}

void RuneData::SetSCWearRune(const SCRuneWear& reply) {
  if (!KnowsVessel(reply.index, "a wear reply")) return;
  // Creates the entry if the vessel was not reported before, hence the check above. The hole list
  // is replaced as a whole, not merged.
  RuneVesselState& vessel = rune_info_[reply.index];
  vessel.holeList = ReadHoles(reply.runeVessel);
  vessel.vesselLevel = reply.runeVesselLevel;
  vessel.runePithyCount = reply.runePithyCount;
}

// The reply's level and essence are taken over and the holes stay as they were; a vessel first
// heard of here starts with none.
void RuneData::SetUpgradeRune(const SCUpGradeRuneVessel& reply) {
  if (!KnowsVessel(reply.runeVesselIndex, "an upgrade reply")) return;
  RuneVesselState& vessel = rune_info_[reply.runeVesselIndex];
  vessel.vesselLevel = reply.runeVesselLevel;
  vessel.runePithyCount = reply.runePithyCount;
}

std::vector<ItemRecord> RuneData::BagRunes(std::optional<int> vessel_index) const {
  std::vector<ItemRecord> runes;
  for (const auto& [index, record] : EquipmentBag::Get().GetBagItemDataList()) {
    const std::optional<int> vessel = GetRuneVessel(record.item_id);
    if (vessel && (!vessel_index || *vessel == *vessel_index)) runes.push_back(record);
  }
  return runes;
}

// Takes a snapshot: later bag changes do not show in these lists until this is called again.
void RuneData::InitBagAndStorage() {
  rune_storage_cut_out_.clear();
  rune_bag_cut_out_ = BagRunes();
}

bool RuneData::PutIntStorage(const ItemRecord& record) {
  // The sixteenth rune still goes in and the seventeenth is refused.
  if (static_cast<int>(rune_storage_cut_out_.size()) >= MAX_CUT_COUNT) {
    SysMsgCtrl::FloatingTopRightText(Language::Text("RuneView", "RuneCanNotPutIn"));
    return false;
  }
  rune_storage_cut_out_.push_back(record);
  // Matched by series, since several runes can share an item id.
  std::erase_if(rune_bag_cut_out_, [&](const ItemRecord& rune) { return rune.series == record.series; });
  return true;
}

// The rune joins the end of the bag list, not its former place.
void RuneData::PutOutStorage(const ItemRecord& record) {
  rune_bag_cut_out_.push_back(record);
  std::erase_if(rune_storage_cut_out_, [&](const ItemRecord& rune) { return rune.series == record.series; });
}

int64_t RuneData::GetCutEssence() const {
  int64_t essence = 0;
  for (const ItemRecord& rune : rune_storage_cut_out_) {
    const auto found = config_.Pieces().find(rune.item_id);
    // A stack counts by its size and a count below 1 as one rune: at 50 essence, a stack of 3
    // yields 150 and a count of 0 yields 50. Items the table lacks add nothing.
    if (found != config_.Pieces().end()) essence += found->second.exchangeEssence * std::max<int64_t>(rune.num, 1);
  }
  return essence;
}

int RuneData::GetIsCanWear() {
  int count = 0;
  for (const RuneVesselRow& vessel : config_.Vessels()) {
    int& flag = remind_group_[vessel.vesselIndex];
    // Cleared on each count so that a flag does not outlast the rune that raised it.
    flag = 0;
    const std::vector<ItemRecord> runes = BagRunes(vessel.vesselIndex);
    const auto reported = rune_info_.find(vessel.vesselIndex);
    if (reported == rune_info_.end()) {
      // A vessel the server has not reported adds 1 at most, however many runes the bag has for
      // it.
      if (!runes.empty()) {
        flag = 1;
        ++count;
      }
      continue;
    }
    for (const ItemRecord& rune : runes) {
      const auto& holes = reported->second.holeList;
      // Compared by item id: with 501 worn and the bag holding 501, 502 and 502, the vessel adds
      // 2.
      const bool worn = std::ranges::any_of(holes, [&](const auto& hole) { return hole.second == rune.item_id; });
      if (!worn) {
        flag = 1;
        ++count;
      }
    }
  }
  return count;
}

}  // namespace ostrel
