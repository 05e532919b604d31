/*
 * Builds the list of the wing image tab and answers questions about the choice in it. Build
 * gathers special and regular looks from WingEvolData and sorts them with SortList;
 * GetTargetSelectIndex then searches the rows as given, so its result is valid for that order
 * alone. A special image in use, marked by a non-negative id, takes precedence over the regular
 * level throughout.
 */
#include "client/game/wing/older/WingImageRows.h"

#include <algorithm>

namespace ostrel::WingImageRows {

std::vector<WingImageRow> Build(const WingEvolData& data) {
  std::vector<WingImageRow> rows;
  const WingJinhuaRow* current = data.GetJinhuaCfg(data.GetJinHua());
  // Unlocking of regular looks is judged against this row's big_grade, so without it there is no
  // list, not even of special images.
  if (current == nullptr) return rows;
  const int special_in_use = data.GetSelectSpecialImg();
  for (const auto& [id, row] : data.Config().special_img) {
    rows.push_back({.is_special = true,
                    .wing_name = row.name,
                    .is_jinghua = row.img_id == special_in_use,
                    .is_active = data.GetSpecialImgJihuo(id) == 1,
                    .grade = id + 1,
                    .big_grade = 1,
                    .res_id = row.res_id,
                    .img_id = row.img_id,
                    .dec = row.dec});
  }
  const int chosen = data.GetWingImageIndexWithLevel(data.GetSelectImageId());
  const std::vector<WingImageEntry>& looks = data.GetWingImageCfg();
  for (size_t i = 0; i < looks.size(); ++i) {
    const WingJinhuaRow& cfg = looks[i].cfg;
    // Skipping leaves i counting, so i + 1 still matches the look index in chosen, which starts at
    // 1.
    if (looks[i].res_id == 0) continue;
    rows.push_back({.is_special = false,
                    .wing_name = cfg.image_name,
                    .is_jinghua = static_cast<int>(i) + 1 == chosen && special_in_use < 0,
                    .is_active = cfg.big_grade <= current->big_grade,
                    .grade = cfg.jinhua_grade,
                    .big_grade = cfg.big_grade,
                    .res_id = looks[i].res_id});
  }
  SortList(rows);
  return rows;
}

void SortList(std::vector<WingImageRow>& rows) {
  std::ranges::sort(rows, [](const WingImageRow& a, const WingImageRow& b) {
    if (a.is_active != b.is_active) return a.is_active;
    // The test flips with the lock state: among unlocked rows the special one goes first, among
    // locked rows the regular one.
    if (a.is_special != b.is_special) return a.is_active ? a.is_special : b.is_special;
    // Rows that tie on all three keep the order of their grades.
    if (a.big_grade != b.big_grade) return a.big_grade < b.big_grade;
    return a.grade < b.grade;
  });
}

int GetTargetSelectIndex(const std::vector<WingImageRow>& rows, const WingEvolData& data) {
  const int special = data.GetSelectSpecialImg();
  const int first_level = data.GetImgLevel();
  for (size_t i = 0; i < rows.size(); ++i) {
    const WingImageRow& row = rows[i];
    const bool is_target =
        special >= 0 ? row.is_special && row.img_id == special : !row.is_special && row.grade == first_level;
    if (is_target) return static_cast<int>(i) + 1;
  }
  return 1;
}

bool ShouldUse(const WingEvolData& data, int choice, bool is_special) {
  // Negative when no special image is in use. A regular choice differs from a special image in use
  // even when it names the chosen level.
  const int special = data.GetSelectSpecialImg();
  if (is_special) return choice != special;
  // The chosen level may be any of its look's levels: compare the looks.
  return special >= 0 ||
         data.GetWingImageIndexWithLevel(data.GetSelectImageId()) != data.GetWingImageIndexWithLevel(choice);
}

}  // namespace ostrel::WingImageRows
