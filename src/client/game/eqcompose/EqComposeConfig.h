#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

class Json;

// One recipe of a row for one profession: from which open-server day it is offered, the material one
// compose takes (only the first consume entry counts) and the result.
struct SynthesisRecipe {
  int openday = 0;
  int consume_id = 0;
  int consume_count = 0;
  int award_id = 0;
  int award_count = 0;
  int award_bind = 0;
  int item_eff = 0;  // The UI effect of the god-accessory page; 0 for none.
};

// A row of a recipe group: shown in the tree when its `type` equals its key.
struct SynthesisRow {
  int key = 0;
  int type = 0;
  int id = 0;  // The item whose icon stands for the row.
  std::string name;
  std::optional<int> sex;                                 // Only the god-armour rows name one.
  std::map<int, std::vector<SynthesisRecipe>> synthesis;  // By profession 1..3.
};

// The item synthesis table, by recipe group 1..7 (1..4 the synthesis window, 5..7 the hallow window), each
// group's rows by key. A missing table reads as empty; a row whose recipe names no material or result is
// logged and left out.
struct EquipSynthesisConfig {
  static constexpr std::string_view PATH = "Equip/EquipSynthesisConfig";

  std::map<int, std::map<int, SynthesisRow>> groups;

  const std::map<int, SynthesisRow>* Group(int group) const;

  static EquipSynthesisConfig Read(const Json& table);
  static EquipSynthesisConfig Load();
};

}  // namespace ostrel
