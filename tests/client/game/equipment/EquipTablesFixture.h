/*
 * Builds a hand-sized EquipTableSet in code, so that the controller and data tests can trace a
 * result back to a few numbers instead of the packaged tables. SmallTables assembles the set with
 * the help of two small builders for cost and compose rows. Each call returns a fresh set by
 * value, so tests share nothing through it. The ids and counts are repeated as literals in those
 * tests, so a change here has to be made there as well.
 */
#pragma once

#include "client/game/equipment/EquipTables.h"

namespace ostrel::test {

// Small tables that show each rule.
inline ItemEntry Consume(int id, int count) {
  return {.id = id, .count = count};
}

// Each pair becomes one row that turns three of the input into one product. posIndex counts up
// from 1 in the order given, so the first pair is row 1.
inline ComposeSuit AdvanceSuit(int suit, std::vector<std::pair<int, int>> rows) {
  ComposeSuit made{.suitIndex = suit};
  int position = 0;
  for (const auto& [input, product] : rows) {
    made.items.push_back(
        {.posIndex = ++position, .awards = {Consume(product, 1)}, .consume = {Consume(input, 3)}});
  }
  return made;
}

inline EquipTableSet SmallTables() {
  EquipTableSet tables;
  // Slot 0 has three levels; slot 1 one; the others none.
  tables.strong.attrs = {{{{5, 10}}, {{5, 20}}, {{5, 30}}}, {{{23, 4}}}};
  // Slot 0 alone has costs, one row per level. Level 2 names two materials, and level 3 has a
  // needYb in place of a type 3 entry.
  tables.strong.consumes = {
      {{Consume(1073, 1), {.type = 3, .count = 1000}},
       {Consume(1073, 2), Consume(1074, 5), {.type = 3, .count = 2000}},
       {{.id = 1075, .count = 3, .needYb = 7}}},
  };
  tables.strong.suits = {{.strengLv = 3}, {.strengLv = 6}, {.strengLv = 9}};
  tables.strong.props = {1, 2, 3};
  std::vector<int> first_row;
  // Ids 3001 to 3045 hold 15 levels for each of three professions, so 3030 is the last level of
  // the second.
  for (int id = 1; id <= 45; ++id) first_row.push_back(3000 + id);
  tables.inlay = {first_row, {3101, 3102}};
  // One profession with two sexes: both lists take 228, but 229 is only in the first and 230 only
  // in the second.
  tables.advance.clg = {
      {{AdvanceSuit(1, {{228, 1469}, {229, 1470}})}, {AdvanceSuit(1, {{228, 1469}, {230, 1471}})}}};
  tables.composite.by_prof = {
      {{.suitIndex = 1,
        .items = {{.posIndex = 1, .itemLvl = {1050, 1059, 2}}, {.posIndex = 2, .itemLvl = {60, 69, 1}}}}}};
  tables.diamond = {{.suitIndex = 2,
                     .items = {{.posIndex = 1, .consume = {Consume(4201, 3)}},
                               {.posIndex = 2, .consume = {Consume(4202, 3)}}}}};
  tables.appraisal.EquipTypeCfg = {{.ItemType = 3, .EquipNeedLevel = 30050},
                                   {.ItemType = 1, .EquipNeedLevel = 10080}};
  tables.appraisal.AppraisalItemCfg = {{{.id = 1080, .count = 2, .needYb = 20}}, {Consume(1081, 0)}};
  tables.appraisal.AppraisalAttrCfg = {{{.type = 5, .finalAttr = {50, 2000}}}};
  tables.appraisal.AppraisalShiftConsumeCfg = {Consume(1082, 1)};
  tables.appraisal.member_consumes = {{Consume(1082, 1)}};
  tables.reincarnation.EquipMinCircle = 7;
  tables.reincarnation.NoCanComposeID = {2070};
  tables.reincarnation.Composite = {
      {.suitIndex = 1,
       .operatorType = 1,
       .items = {{.consumes = {.entries = {Consume(2107, 5)}},
                  .awards = {{.id = 2201, .count = 1, .job = 2}, {.id = 2200, .count = 1, .job = 1}},
                  .posIndex = 1,
                  .needEquipCircle = 8,
                  .needEquipType = 3}}}};
  // The same pair is listed three times, once per profession, so a fourth profession finds
  // nothing.
  ConsumeNode pair{.entries = {Consume(2109, 2), Consume(2047, 1)}};
  tables.reincarnation.Advanced = {{.suitIndex = 2,
                                    .operatorType = 2,
                                    .items = {{.consumes = {.lists = {pair, pair, pair}},
                                               .awards = {{.id = 2202, .count = 1, .job = 1}},
                                               .posIndex = 1}}}};
  return tables;
}

}  // namespace ostrel::test
