/*
 * Answers how many composes the bag allows by joining three sources: the recipe table, the role's
 * profession and open-server day, and the bag's contents. OfferedRecipes filters the table,
 * GetItemNumData sums over the result, and GetData reduces a page to a 0 or 1 for the red dots.
 * Nothing is cached, so each call walks the bag again.
 */
#include "client/game/eqcompose/EqComposeData.h"

#include "client/game/equipment/EquipmentBag.h"
#include "client/game/other/OtherData.h"
#include "client/game/role/EquipData.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagCraftMessages.h"

namespace ostrel {
namespace {

int Profession() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF));
}

// Day 0 while the data is absent, which hides recipes that open on day 1 or later.
int OpenDay() {
  return OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
}

}  // namespace

EqComposeData::EqComposeData(EquipSynthesisConfig config)
    : Singleton(this, "EqComposeData"), config_(std::move(config)) {}

void EqComposeData::SetCompose(const SCComposeEquipResult& result) {
  item_id_ = result.item_id;
  eqcompose_type_ = result.item_type;
  eqcompose_result_ = result.result;
}

int64_t EqComposeData::GetBagItemNum(int item_id, std::optional<int> is_bind) {
  int64_t count = 0;
  for (const auto& [index, item] : EquipmentBag::Get().GetBagItemDataList()) {
    // An item with an inlaid gem is passed over, so it is not counted as material.
    if (item.item_id != item_id || EquipData::GetEquipHasStone(&item)) continue;
    if (is_bind && item.is_bind != *is_bind) continue;
    count += item.num;
  }
  return count;
}

int64_t EqComposeData::GetItemNumInBagById(int item_id) {
  int64_t count = 0;
  for (const auto& [index, item] : EquipmentBag::Get().GetBagItemDataList()) {
    if (item.item_id == item_id) count += item.num;
  }
  return count;
}

// An unknown page, row or profession gives an empty list, not an error. The list holds copies in
// table order.
std::vector<SynthesisRecipe> EqComposeData::OfferedRecipes(int page, int row_key, int prof, int open_day) const {
  std::vector<SynthesisRecipe> offered;
  const auto* group = config_.Group(page);
  if (group == nullptr) return offered;
  const auto row = group->find(row_key);
  // A row whose type differs from its key is not shown in the tree, so it offers nothing and
  // cannot light a red dot.
  if (row == group->end() || row->second.type != row_key) return offered;
  const auto recipes = row->second.synthesis.find(prof);
  if (recipes == row->second.synthesis.end()) return offered;
  for (const SynthesisRecipe& recipe : recipes->second) {
    if (recipe.openday <= open_day) offered.push_back(recipe);
  }
  return offered;
}

int64_t EqComposeData::GetItemNumData(int page, int row_key) const {
  int64_t composes = 0;
  for (const SynthesisRecipe& recipe : OfferedRecipes(page, row_key, Profession(), OpenDay())) {
    // Whole composes only: 7 held at a cost of 3 count as 2. Each recipe is measured against the
    // full stock on its own. The division needs a positive cost, which EquipSynthesisConfig::Read
    // ensures; a config built by hand must keep to it.
    composes += GetBagItemNum(recipe.consume_id) / recipe.consume_count;
  }
  return composes;
}

int EqComposeData::GetData(int page) const {
  const auto* group = config_.Group(page);
  if (group == nullptr) return 0;
  for (const auto& [key, row] : *group) {
    // One row is enough, so the search ends at the first that allows a compose.
    if (GetItemNumData(page, key) > 0) return 1;
  }
  return 0;
}

int EqComposeData::SetEquipData() const {
  return GetData(1);
}

int EqComposeData::SetGodEquipmentData() const {
  return GetData(3);
}

int EqComposeData::SetWarEquipmentData() const {
  return GetData(4);
}

}  // namespace ostrel
