/*
 * Turns the exchange table into five groups of rows and keeps the recent announcements. Reading
 * the table also fixes each kept row's number, which the controller later looks up to build its
 * request, while the window takes its pages from the filtered groups.
 */
#include "client/game/jifenequipment/JiFenEquipmentData.h"

#include <fmt/format.h>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"

namespace ostrel {

TreasureIntegral::TreasureIntegral(const Json& table) {
  int group = 0;
  int row_number = 0;  // Every row of the table counts, read or not, as the server counts them.
  for (const Json& cell : table.Items()) {
    // Groups count from 1, so group 1 is stored at groups_[0], and a sixth group ends the reading.
    if (++group > GROUPS) {
      ErrorLog(fmt::format("TreasureIntegral: more than {} groups; the rest is left out", GROUPS));
      break;
    }
    for (const Json& row : cell["ExChangeData"].Items()) {
      ++row_number;
      const Json& award = row["award"].At(0);
      Row read{.entry = {.item_id = award["id"].AsInt(),
                         .num = award["count"].AsInt64(),
                         .is_bind = TableFlag(award["bind"]),
                         .score = row["needScore"].AsInt64(),
                         .index = group,
                         .consume_id = group == MATERIALS ? 0 : row["consume"].At(0)["id"].AsInt(),
                         .id = row["id"].AsInt()},
               .job = row["job"].AsInt(),
               .sex = row["sex"].AsInt(-1)};
      if (read.entry.item_id <= 0 || read.entry.id <= 0) {
        ErrorLog(fmt::format("TreasureIntegral: a row of group {} awards nothing; left out", group));
        continue;
      }
      // With three rows in group 1, the first row of group 2 gets number 4, even if one of those
      // three was left out. An id repeated within a group keeps its first number.
      row_numbers_.try_emplace({group, read.entry.id}, row_number);
      groups_[group - 1].push_back(read);
    }
  }
}

TreasureIntegral TreasureIntegral::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return TreasureIntegral(ConfigManager::Instance->GetServerConfig("item/TreasureIntegral"));
}

std::vector<ExchangeEntry> TreasureIntegral::EntriesFor(int group, int prof, int sex) const {
  std::vector<ExchangeEntry> entries;
  if (group < 1 || group > GROUPS) return entries;
  for (const Row& row : groups_[group - 1]) {
    // Materials suit everyone. The other groups need the role's profession, and group 2 also its
    // sex, so a row of job 1 and sex 0 stays hidden from a role of job 1 and sex 1.
    const bool fits = group == MATERIALS || (row.job == prof && (group != 2 || row.sex == sex));
    if (fits) entries.push_back(row.entry);
  }
  return entries;
}

std::optional<int> TreasureIntegral::RowNumber(int group, int id) const {
  const auto found = row_numbers_.find({group, id});
  if (found == row_numbers_.end()) return std::nullopt;
  return found->second;
}

JiFenEquipmentData::JiFenEquipmentData()
    : Singleton(this, "JiFenEquipmentData", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!") {}

void JiFenEquipmentData::SetExchangeInfo(const SCFullScaleInfo& message) {
  gonggao_list_.clear();
  // Walks the message backwards so that its last text comes first; of 60 texts, the 60th down to
  // the 11th are kept.
  for (auto text = message.info_list.rbegin(); text != message.info_list.rend() && gonggao_list_.size() < MAX_INFO;
       ++text) {
    gonggao_list_.push_back(*text);
  }
}

void JiFenEquipmentData::SetAddExchangeInfo(const SCAddAllServerInfo& message) {
  gonggao_list_.push_front(message.info);
  if (gonggao_list_.size() > MAX_INFO) gonggao_list_.pop_back();
}

}  // namespace ostrel
