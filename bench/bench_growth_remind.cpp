#include <benchmark/benchmark.h>

#include "client/config/ConfigManager.h"
#include "client/config/ModuleRegistry.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/godequip/GodEquipData.h"
#include "client/game/hallow/HallowData.h"
#include "client/game/other/OtherData.h"
#include "client/game/wraithstone/WraithstoneData.h"
#include "client/ports/TowerPort.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "native/FileUtils.h"
#include "support/FakeEquipment.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Kernel.h"

namespace ostrel {
namespace {

constexpr int SCALE = 10;
constexpr int ID_STEP = 20000;  // Each copy of a table names items of its own.

void ShiftIds(ItemEntries& entries, int offset) {
  for (ItemEntry& entry : entries) {
    if (entry.id != 0) entry.id += offset;
  }
}

void ShiftIds(ConsumeNode& node, int offset) {
  ShiftIds(node.entries, offset);
  for (ConsumeNode& list : node.lists) ShiftIds(list, offset);
}

SuitList Scaled(const SuitList& suits) {
  SuitList scaled;
  for (int copy = 0; copy < SCALE; ++copy) {
    for (ComposeSuit suit : suits) {
      suit.suitIndex = static_cast<int>(scaled.size()) + 1;
      for (ComposeRow& row : suit.items) {
        ShiftIds(row.consume, copy * ID_STEP);
        ShiftIds(row.awards, copy * ID_STEP);
      }
      scaled.push_back(std::move(suit));
    }
  }
  return scaled;
}

std::vector<ReincarnSuit> Scaled(const std::vector<ReincarnSuit>& suits) {
  std::vector<ReincarnSuit> scaled;
  for (int copy = 0; copy < SCALE; ++copy) {
    for (ReincarnSuit suit : suits) {
      for (ReincarnItem& item : suit.items) ShiftIds(item.consumes, copy * ID_STEP);
      scaled.push_back(std::move(suit));
    }
  }
  return scaled;
}

// The packaged tables, each ten times as long.
EquipTableSet TenfoldTables() {
  const EquipTables packaged;
  EquipTableSet tables{.strong = packaged.Strong(), .inlay = packaged.Inlay()};
  for (const auto* from : {&packaged.Advance().clg, &packaged.Advance().sheng}) {
    auto& to = from == &packaged.Advance().clg ? tables.advance.clg : tables.advance.sheng;
    for (const auto& by_sex : *from) {
      auto& scaled = to.emplace_back();
      for (const SuitList& suits : by_sex) scaled.push_back(Scaled(suits));
    }
  }
  for (const SuitList& suits : packaged.Composite().by_prof)
    tables.composite.by_prof.push_back(Scaled(suits));
  tables.materials = Scaled(packaged.Materials());
  tables.diamond = Scaled(packaged.Diamond());
  tables.reincarnation = packaged.Reincarnation();
  tables.reincarnation.Composite = Scaled(packaged.Reincarnation().Composite);
  tables.reincarnation.Advanced = Scaled(packaged.Reincarnation().Advanced);
  tables.appraisal = packaged.Appraisal();
  for (int copy = 1; copy < SCALE; ++copy) {
    for (auto row : packaged.Appraisal().EquipTypeCfg) {
      row.ItemType += copy * 100;
      tables.appraisal.EquipTypeCfg.push_back(row);
    }
  }
  return tables;
}

// A bag of 300 records in which nothing can be composed, so that every count walks all of its rows: two
// of each advance input (three are needed), pieces of every level and circle, and materials.
void FillBag(test::FakeBag& bag, test::FakeItems& items) {
  int index = 0;
  for (int id = 228; id < 270 && index < 150; ++id) {
    test::WithConds(items.configs[id], 3, 40 + id % 30, id % 11);
    bag.items[index++] = {
        .series = {static_cast<uint64_t>(index)}, .item_id = static_cast<uint16_t>(id), .num = 2};
  }
  for (int id = 1469; index < 250; ++id) {
    test::WithConds(items.configs[id], 1 + id % 9, 50 + id % 20, id % 9);
    bag.items[index++] = {
        .series = {static_cast<uint64_t>(index)}, .item_id = static_cast<uint16_t>(id), .num = 1};
  }
  for (int id = 1000; index < 300; ++id) {
    bag.items[index++] = {
        .series = {static_cast<uint64_t>(index)}, .item_id = static_cast<uint16_t>(id), .num = 1};
  }
  bag.stones = {{1, {{1, 1}, {2, 2}}}, {2, {{3, 2}}}};
}

// Every location open.
class TopTower : public TowerPort {
 public:
  int GetMaxTowerFloor() const override { return 1000; }

 private:
  Binding binding_{*this};
};

// Every hole of every location holds a level-5 stone of its kind, and the bag holds stones of every kind at
// every level up to 5 only, so that no hole can take a better one and every hole is looked at.
void FillStones(test::FakeBag& bag, WraithstoneData& inlays) {
  SCGetWraithstonList list;
  for (uint8_t location = 0; location <= 10; ++location) {
    WraithstoneSlot& record = list.wraithston_list.emplace_back(WraithstoneSlot{.location = location});
    for (int hole = 0; hole < WraithstoneData::HoleCount; ++hole)
      record.smith[static_cast<size_t>(hole)] = static_cast<uint16_t>(4000 + (hole + 1) * 100 + 5);
  }
  inlays.WraithstonList(list);
  for (int kind = 1; kind <= WraithstoneData::HoleCount; ++kind) {
    for (int level = 1; level <= 5; ++level) bag.stones[kind][level] = 3;
  }
}

// Budget: 0.5 ms for every reminder of the equipment store, the god equipment and the hallow window after one
// bag change.
void EveryEquipmentReminderAfterABagChange(benchmark::State& state) {
  test::Kernel kernel;
  FileUtils files;
  ModuleRegistry registry;
  ConfigManager configs;
  test::FakeRole role;
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
  test::FakeItems items;
  test::FakeBag bag;
  test::FakeWorn worn;
  for (int position = 0; position <= 10; ++position) {
    worn.worn[position] = {
        .series = {static_cast<uint64_t>(1000 + position)}, .item_id = 228, .smith_1 = 0x10005};
  }
  EquipmentData data{EquipTables(TenfoldTables())};
  FillBag(bag, items);
  TopTower tower;
  WraithstoneData inlays{WraithstoneConfig::Load()};
  FillStones(bag, inlays);
  OtherData other;
  other.SetOpenServerDays(SCOpenServerDays{.open_server_day = 30});  // Every row open, the hat's dot too.
  GodEquipData god{GodEquipConfig::Load()};
  god.SetAdvancedList(
      {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}});  // Nothing affordable.
  worn.worn[HallowData::BAMBOO_HAT_POSITION] = {.series = {2000}, .item_id = 5301};
  HallowData hallow{EquipSynthesisConfig::Load(), HatUpgradeConfig::Load()};

  for (auto _ : state) {
    bag.Changed({.index = 0});
    int sum = data.GetData(1) + data.GetData(2) + data.GetData(3) + data.GetComposeStoneRemind() +
              data.GetReincarnComposeRemind() + data.GetWraithStoneRemind() + data.GetAppraisalEquipRemind();
    sum += god.RemindCount() + hallow.GetGodWeaponData() + hallow.GetGodEquipData() +
           hallow.GetGodAccessoriesData() + hallow.GetBambooHatData();
    benchmark::DoNotOptimize(sum);
  }
  // What was walked, so that a table that failed to load shows.
  state.counters["advance_suits"] = static_cast<double>(data.getEquipmentUpgrade_cfg().size());
  state.counters["bag_equips"] = static_cast<double>(data.Bag().Equips().size());
  state.counters["stone_rows"] = static_cast<double>(inlays.Config().stones.size());
  state.counters["god_levels"] = static_cast<double>(god.Config().GodEquipPosAdvancedConsumeAndAward.size());
  state.counters["hallow_groups"] = static_cast<double>(hallow.Synthesis().groups.size());
  state.counters["hat_levels"] = static_cast<double>(hallow.Hats().levels.size());
}
BENCHMARK(EveryEquipmentReminderAfterABagChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
