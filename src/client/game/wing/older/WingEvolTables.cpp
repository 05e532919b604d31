/*
 * Turns the wing evolution JSON into plain structs kept in ordered maps. Load takes the table from
 * the configuration manager and hands it to Read, which fills the three maps independently of one
 * another. Levels and grades get their keys from list position, special images from their JSON
 * member names. Nothing is kept between calls, so a caller that wants to avoid parsing again holds
 * the returned value itself.
 */
#include "client/game/wing/older/WingEvolTables.h"

#include "client/config/ConfigManager.h"
#include "client/game/common/AttributeMath.h"

namespace ostrel {
namespace {

constexpr int MAX_SPECIAL_IMAGES = 32;

WingJinhuaRow ReadJinhua(const Json& row, int level) {
  WingJinhuaRow read{.level = level,
                     .big_grade = row["big_grade"].AsInt(),
                     .star = row["star"].AsInt(),
                     .res_id = row["res_id"].AsInt(),
                     .image_name = row["image_name"].AsString(),
                     .jinhua_grade = row["jinhua_grade"].AsInt(),
                     .bless_val_limit = row["bless_val_limit"].AsInt(),
                     .stuff_id = row["stuff_id"].AsInt(),
                     .stuff_count = row["stuff_count"].AsInt(),
                     .next_time = row["next_time"].AsDouble(),
                     .pack_num = row["pack_num"].AsInt(),
                     .attr = CommonDataManager::GetAttributteByClass(row)};
  for (const auto& [key, value] : row.Members()) {
    // The prefix is 8 characters long, so key + 8 points at the profession number: head_id_3 is
    // stored under 3.
    if (key.starts_with("head_id_")) read.head_ids[std::atoi(key.c_str() + 8)] = value.AsInt();
  }
  return read;
}

}  // namespace

WingAutoConfig WingAutoConfig::Read(const Json& table) {
  WingAutoConfig config;
  const std::vector<Json> levels = table["jinhua"].Items();
  for (size_t i = 0; i < levels.size(); ++i) {
    // List index 0 becomes level 1, so the order of the JSON list decides the level, whatever
    // fields the row holds.
    const int level = static_cast<int>(i) + 1;
    config.jinhua[level] = ReadJinhua(levels[i], level);
  }
  for (const auto& [key, row] : table["special_img"].Members()) {
    const int id = std::atoi(key.c_str());
    // Converting the number back rejects keys that atoi would accept: "07" gives 7 and "x" gives
    // 0, and neither matches its key. Without this, such keys could overwrite a real row.
    if (id < 0 || id >= MAX_SPECIAL_IMAGES || std::to_string(id) != key) continue;
    config.special_img[id] = {.img_id = row["img_id"].AsInt(id),
                              .res_id = row["res_id"].AsInt(),
                              .name = row["name"].AsString(),
                              .dec = row["dec"].AsString(),
                              .item_id = row["item_id"].AsInt(),
                              .attr = CommonDataManager::GetAttributteByClass(row)};
  }
  const std::vector<Json> grades = table["fazhen"].Items();
  for (size_t i = 0; i < grades.size(); ++i) {
    const Json& row = grades[i];
    const int grade = static_cast<int>(i) + 1;
    config.fazhen[grade] = {.grade = row["grade"].AsInt(grade),
                            .big_grade = row["big_grade"].AsInt(),
                            .show_grade = row["show_grade"].AsInt(),
                            .star = row["star"].AsInt(),
                            .res_id = row["res_id"].AsInt(),
                            .name = row["name"].AsString(),
                            .bless_val_limit = row["bless_val_limit"].AsInt(),
                            .stuff_id = row["stuff_id"].AsInt(),
                            .stuff_count = row["stuff_count"].AsInt(),
                            .next_time = row["next_time"].AsDouble(),
                            .pack_num = row["pack_num"].AsInt(),
                            .active_image_id = row["active_image_id"].AsInt(),
                            .attr = CommonDataManager::GetAttributteByClass(row)};
  }
  return config;
}

WingAutoConfig WingAutoConfig::Load() {
  // Without a manager the three maps are empty, so lookups by level, id or grade find nothing.
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetAutoConfig("wing_auto"));
}

}  // namespace ostrel
