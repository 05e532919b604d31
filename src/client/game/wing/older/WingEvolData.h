#pragma once

// The data of the wing evolution: the evolution level with its bless value, the special wing images and the
// look chosen for display, the wing's attribute pills and the magic circle, as the last info gave them, and
// the lists and lookups over the evolution table that the wing tabs of the older role window read.
//
// Ten levels make one big grade (ten stars); a big grade may bring a new look.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "client/game/wing/older/WingEvolTables.h"
#include "engine/Color.h"

namespace ostrel {

namespace WingDataConst {
namespace AUTOBUY {
inline constexpr int NO = 0;
inline constexpr int YES = 1;
}  // namespace AUTOBUY
namespace TabbarContent {
inline constexpr int INVALID = -1;
inline constexpr int Wing_Attr = 1;
inline constexpr int Wing_Evol = 2;
inline constexpr int Wing_FaZhen = 3;
}  // namespace TabbarContent
namespace Effect {
inline constexpr const char* BaoJi = "3007";    // Growth with a critical bonus.
inline constexpr const char* Success = "3006";  // A level or grade reached.
}  // namespace Effect
}  // namespace WingDataConst

// The magic circle; no grade before an info brought one.
struct FaZhenRecord {
  std::optional<int> grade;
  int use_grade = 0;  // The grade whose look is in use.
  int grade_bless_val = 0;
};

struct ShuxingdanEntry {
  int id = 0;
  int count = 0;
  bool operator==(const ShuxingdanEntry&) const = default;
};

// What an info of the wing evolution carries.
struct SwingInfo {
  int select_jinhua_img = 0;
  int jinhua = 0;
  int jinhua_bless = 0;
  std::array<int, 32> special_img_flag{};  // 1 = active, by image id.
  int select_special_img = -1;
  std::vector<ShuxingdanEntry> shuxingdan_list;
  int grade = 0;
  int use_grade = 0;
  int grade_bless_val = 0;
};

struct WingImageEntry {
  int level = 0;
  int res_id = 0;
  WingJinhuaRow cfg;
};
struct WingShowLook {
  int res_id = 0;
  int big_grade = 0;
};
struct FzShowLook {
  int res_id = 0;
  int grade = 0;
  int active_image_id = 0;
};

// A level's name: its big grade and star, in the big grade's colour.
struct WingName {
  std::string text;
  Color3B colour;
};

// A special image found by its item: the look and its row.
struct SpecialWingRes {
  int res_id = 0;
  const WingSpecialImgRow* row = nullptr;
};

class WingEvolData {
 public:
  static constexpr int FAZHEN_ACTIVIE_WING_GRADE = 2;
  static constexpr int SPECIAL_IMAGES = 32;

  explicit WingEvolData(WingAutoConfig config = WingAutoConfig::Load());

  const WingAutoConfig& Config() const { return config_; }

  // The fields.
  void SetJinHua(int level) { jinhua_ = level; }
  int GetJinHua() const { return jinhua_; }
  void SetJinHuaBless(int value) { jinhua_bless_ = value; }
  int GetJinHuaBless() const { return jinhua_bless_; }
  void SetSelectImageId(int level) { select_jinhua_img_ = level; }
  int GetSelectImageId() const { return select_jinhua_img_; }
  void SetSelectSpecialImg(int image_id) { select_special_img_ = image_id; }
  int GetSelectSpecialImg() const { return select_special_img_; }
  void SetSpecialImgFlag(const std::array<int, SPECIAL_IMAGES>& flags) { special_img_flag_ = flags; }
  void SetShuxingdanInfo(std::vector<ShuxingdanEntry> list) { shuxingdan_list_ = std::move(list); }
  const std::vector<ShuxingdanEntry>& GetShuxingdanInfo() const { return shuxingdan_list_; }
  void SetFaZhenData(FaZhenRecord record) { fazhen_data_ = record; }
  const FaZhenRecord& GetFaZhenData() const { return fazhen_data_; }
  void SetAutoBuyFlag(int flag) { auto_buy_ = flag; }
  int GetAutoBuyFlag() const { return auto_buy_; }

  // 1 for an active special image; 0 for any other id.
  int GetSpecialImgJihuo(int index) const;
  // The wing's pills have no attribute table yet: a zero record.
  Attribute GetShuXingdanAttr() const { return {}; }

  int GetMaxLevel() const { return static_cast<int>(config_.jinhua.size()); }
  const WingJinhuaRow* GetJinhuaCfg(int level) const;
  // 1 when there is no row.
  int GetBigGrade(int level) const;
  int GetMaxBigGrade() const { return GetMaxLevel() / 10; }
  // 0 < level <= the number of levels.
  bool IsLegalGrade(int level) const { return level > 0 && level <= GetMaxLevel(); }
  int GetWingResId(int level) const;
  int GetSpecialWingResId(std::optional<int> image_id) const;
  int GetWingHeadResId(int level, int base_prof) const;
  Attribute GetJinHuaAttribute(const WingJinhuaRow* row) const { return row ? row->attr : Attribute{}; }
  Attribute GetSpeicalJinHuaAttribute(int index) const;
  // The sum over the active special images.
  Attribute GetAllJinHuaAttribute() const;
  const WingSpecialImgRow* GetSpeicalWingCfg(int img_id) const;
  std::optional<SpecialWingRes> GetWingResByItemId(int item_id) const;
  // The special rows of ids 0 up to the number of rows that follow on from id 1 (2 at least); an id without a
  // row gives a row of item id 0.
  std::vector<WingSpecialImgRow> GetSpcWinList() const;
  // "" in white without a row.
  WingName GetWingName(int level) const;

  // The big-grade list: one entry each time the big grade changes, walking the levels from 1.
  const std::vector<WingImageEntry>& GetBiggradeWingImageCfg() const { return image_list_cfg_; }
  // The big-grade list with each run of equal looks reduced to its first entry.
  const std::vector<WingImageEntry>& GetWingImageCfg() const { return image_list_; }
  const std::vector<WingShowLook>& GetShowWingImageCfg() const { return show_img_list_; }
  // Positions from 1; 0 when absent.
  int GetShowWingImageCfgindex(int res_id) const;
  int GetWingImageIndexWithLevel(int level) const;
  int GetBiggradeWingImageIndexWithLevel(int level) const;
  // The first look after the look of the level's big grade; nothing when that look is the last.
  const WingJinhuaRow* GetNextWingImageCfgWithLevel(int level) const;
  // The first level of the ten that hold the chosen level; 1 for none.
  int GetImgLevel() const;

  const WingFazhenRow* GetFaZhenCofig(int grade) const;
  const std::vector<FzShowLook>& GetShowFzImageCfg() const { return show_fz_list_; }
  int GetShowFzImageCfgIndex(int res_id) const;
  // False below 0; else true when no grade follows.
  bool GetIsFaZhenMaxGrade(int grade) const;
  std::optional<int> GetFaZhenResId(int grade) const;
  std::string GetFaZhenName(int grade) const;

 private:
  void BuildLists();

  WingAutoConfig config_;
  int select_jinhua_img_ = 0;
  int jinhua_ = 0;
  int jinhua_bless_ = 0;
  std::array<int, SPECIAL_IMAGES> special_img_flag_{};
  int select_special_img_ = -1;
  FaZhenRecord fazhen_data_;
  int auto_buy_ = 0;
  std::vector<ShuxingdanEntry> shuxingdan_list_;
  std::vector<WingImageEntry> image_list_cfg_;
  std::vector<WingImageEntry> image_list_;
  std::vector<WingShowLook> show_img_list_;
  std::vector<FzShowLook> show_fz_list_;
};

}  // namespace ostrel
