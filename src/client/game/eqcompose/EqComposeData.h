#pragma once

#include <cstdint>
#include <optional>

#include "client/game/eqcompose/EqComposeConfig.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCComposeEquipResult;

// The state of the item synthesis window that outlives it: the one-key tick, which lasts the whole run, and
// the last result the server sent; and the counts of materials and composes over the recipe table.
class EqComposeData : public Singleton<EqComposeData> {
 public:
  static constexpr int PAGE_COUNT = 4;  // Recipe groups 1..4.

  explicit EqComposeData(EquipSynthesisConfig config = {});

  const EquipSynthesisConfig& Config() const { return config_; }

  void SetCompose(const SCComposeEquipResult& result);
  int GetComposeResult() const { return eqcompose_result_; }
  int GetItemId() const { return item_id_; }
  void SetKeyCompose(int value) { is_onekey_compose_ = value != 0 ? 1 : 0; }
  int GetKeyCompose() const { return is_onekey_compose_; }

  // The bag's count of an item, leaving out equipment with an inlaid gem; with a bind flag, only of that
  // binding.
  static int64_t GetBagItemNum(int item_id, std::optional<int> is_bind = std::nullopt);
  // Every stack of the item, gem-inlaid equipment included.
  static int64_t GetItemNumInBagById(int item_id);
  // The composes the row's recipes allow for the role's profession and the open-server day of now.
  int64_t GetItemNumData(int page, int row_key) const;
  // 1 when a shown row of the page allows a compose, else 0.
  int GetData(int page) const;
  int SetEquipData() const;
  int SetGodEquipmentData() const;
  int SetWarEquipmentData() const;

  // The recipes of a row offered to a profession on an open-server day.
  std::vector<SynthesisRecipe> OfferedRecipes(int page, int row_key, int prof, int open_day) const;

 private:
  EquipSynthesisConfig config_;
  int is_onekey_compose_ = 0;
  int item_id_ = 0;
  int eqcompose_type_ = 0;
  int eqcompose_result_ = 0;
};

}  // namespace ostrel
