#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemTipFrom.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ScopedCountDown.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

class AnimateSprite;
class NumberBar;
class ProgressTimer;
struct ItemConfigRecord;

// The names of grids, which their cells carry too and behave by.
inline constexpr std::string_view GRID_TYPE_BAG = "bag";
inline constexpr std::string_view GRID_TYPE_STORAGE = "storge";
inline constexpr std::string_view GRID_TYPE_RECYCLE_BAG = "bag_recycle";
inline constexpr std::string_view GRID_TYPE_RECYCLE = "recycle";
inline constexpr std::string_view GRID_TYPE_GUILD_STORAGE = "GuildStorage";
inline constexpr std::string_view GRID_TYPE_EQUIP = "equip";

struct CellStyle {
  std::string bg = {};     // The background.
  std::string bg_ta = {};  // The slot hint, which shows while there is no icon.
  bool n_vis = false;      // No background, slot hint or bound mark.
  std::optional<double> scale = {};
  std::optional<std::string> cell_desc = {};  // What the empty cell reads.
};

enum class CellLockType { GREY = 1, MARK = 2 };

// The square item cell: an item's icon with its count and marks. A click opens the item's detail window. The
// record is whatever ToCellItem reads; the cell redraws itself when the item's configuration arrives.
// A decoration is made when it is first shown, and only hidden afterwards.
//
// Sections: record, state, clicks, look, decorations.
class BaseCell : public BaseRender {
 public:
  static constexpr double SIZE = 72;

  BaseCell();
  ~BaseCell() override;

  const std::shared_ptr<XLayout>& GetCell() const { return GetView(); }
  static bool IsMyGrid(std::string_view grid_name);  // Whether such a grid holds the player's own items.

  // Record. A new one ends the selection.
  void SetData(AnyValue data) override;
  void ClearData() override;  // Empties and unlocks the cell at once.
  // The record as an item. A cell for records of its own kind overrides this.
  virtual std::optional<CellItem> GetItem() const { return ToCellItem(GetData()); }
  int GetFromIndex() const { return data_from_index_; }  // Where the record came from; -1 once emptied.
  void SetFromIndex(int index) { data_from_index_ = index; }

  // State. A closed cell is an empty slot that is not unlocked yet; a locked one refuses clicks with a
  // reason.
  void SetOpen(bool is_open);
  bool GetIsOpen() const { return is_open_; }
  virtual void SetIsLock(bool is_lock, std::optional<std::string> reason = {},
                         CellLockType lock_type = CellLockType::GREY);
  bool GetIsLock() const { return is_lock_; }
  // Sweeps a mask over a named cell until `end_time` on the frame clock, or until the next record.
  void SetCD(double end_time, double cd_length);
  void CompleteCd();

  // Clicks.
  void OnClick() override;
  void SetIsShowTips(bool is_showtip) { is_showtip_ = is_showtip; }
  bool GetIsShowTips() const { return is_showtip_; }
  void SetItemTipFrom(ItemTipFrom from) { item_tip_from_ = from; }
  void SetItemTipParam(AnyValue param) { item_tips_param_ = std::move(param); }
  void SetLongClickCallBack(std::function<void(BaseCell& cell)> callback);

  // Look. These last over refreshes.
  void SetSkinStyle(const CellStyle& style);
  virtual void SetCellBg(const std::string& path);
  void SetCellBgVis(bool visible);
  void SetBgTa(const std::string& path);
  void MakeGray(bool is_gray);
  bool IsGray() const { return is_gray_; }
  void SetHideNumTxtLessNum(double num) { hide_num_if_less_numx_ = num; }  // Counts up to it are not shown.
  void SetRightBottomTexVisible(bool visible);
  void SetIsShowEffect(bool is_show) { is_show_quality_effect_ = is_show; }  // The record's highlight.
  void SetNeedUselessModdal(bool need) { need_useless_modal_ = need; }
  // The first call that shows a path fixes the picture and its place.
  void SetSpecilImgVisible(bool visible, const std::string& path = {}, double x = SIZE / 2,
                           double y = SIZE / 2);
  void SetSpecialEffect(int effect_id, double scale = 1);  // 0 stops it. A bag cell sets its own.

  // Decorations. A refresh sets them anew, so a derived cell adds its own in FlushCallBack.
  void SetItemIcon(const std::string& path);
  void SetQualityIcon(const std::string& path);
  void SetBgTaVisible(bool visible);
  void SetBindIconVisible(bool visible);
  void SetUselessModalVisible(bool visible);
  void SetUnopenIconVisible(bool visible);
  void SetLockIconVisible(bool visible);
  void SetNewFlagIconVisible(bool visible);
  void SetSuperscriptIconVisible(const std::string& badge_name);
  void SetUpFlagIconVisible(bool visible, bool lasting = false);  // The better-equipment arrow.
  void SetStoneIconVisible(bool visible);
  void SetProfIconVisible(bool visible, int prof = 0);
  virtual void SetRightBottomText(std::string text, Color3B color = COLOR3B::WHITE);
  void SetRightBottomImageNumText(int64_t number);
  void SetRightTopNumText(std::string text, Color3B color = COLOR3B::WHITE);
  void SetRightTopNumText(int number, Color3B color = COLOR3B::WHITE);  // 0 hides it.
  void SetLeftTopText(std::string text, Color3B color = COLOR3B::WHITE);
  void SetItemDesc(std::string text);
  void SetShenEffect(bool visible);
  void SetExpMenoryEffect(bool visible);
  void SetQualityEffect(int effect_id, double scale = 1);  // 0 stops it.
  void showQualityEfect(int effect_id);                    // 0 changes nothing.

 protected:
  void OnFlush() override;
  virtual void FlushCallBack() {}  // Ends every refresh of a cell with a record.
  void CreateSelectEffect() override;

  void ClearAllParts();
  void ClearEvent() { cooldown_.Stop(); }
  // Adds an atlas image with `z` as z-order and tag; null when it is missing.
  std::shared_ptr<XImage> CreateImage(const std::string& path, double x, double y, int z);
  // Refreshes at every arrival of the item's configuration, not only at the first.
  void RegsiterItemChangeEvent();
  void UnRegsiterItemChangeEvent();

  bool rightbottom_text_isvisible_ = true;

 private:
  using ImagePtr = std::shared_ptr<XImage>;
  using TextPtr = std::shared_ptr<XText>;
  using EffectPtr = std::shared_ptr<AnimateSprite>;

  void ListenToItemConfigs();
  void ItemConfigCallback(const std::vector<ItemConfigRecord>& arrived);
  void OnBagViewClose();
  void ShowNoItem();
  void ShowLock();
  void HideCd();  // Until the cooldown is drawn again.
  void HideEquipMarks();
  void ShowIcon(const CellItem& item, std::optional<int> icon_id);
  void ShowDetails(const CellItem& item, const ItemConfigRecord& config);
  void ShowCount(const CellItem& item);
  void ShowEquipMarks(const CellItem& item, const ItemConfigRecord& config);
  void ShowBagEffect(const CellItem& item);

  double hide_num_if_less_numx_ = 1;
  int data_from_index_ = -1;
  std::optional<std::string> lock_reason_tip_;
  ItemTipFrom item_tip_from_ = ItemTipFrom::FROM_NORMAL;
  AnyValue item_tips_param_;
  bool is_open_ = true;
  bool is_lock_ = false;
  CellLockType lock_type_ = CellLockType::GREY;
  bool is_upflag_ = false;
  bool is_new_flag_ = false;  // The new mark is wanted until the next record.
  bool is_showtip_ = true;
  bool is_gray_ = false;
  bool is_show_quality_effect_ = true;
  bool need_useless_modal_ = true;
  bool ta_is_vis_ = true;          // The slot hint and the bound mark may show.
  bool first_open_ = true;         // The bag window has not closed since the cell was made.
  bool item_change_flag_ = false;  // `item_config_listener_` is a lasting one.

  ImagePtr bg_img_, bg_ta_, item_icon_, quality_icon_, bind_icon_, special_img_, useless_modal_, unopen_icon_,
      lock_icon_, new_flag_icon_, superscript_icon_, upflag_icon_, stone_icon_, prof_icon_;
  TextPtr item_desc_, right_bottom_text_, right_top_num_txt_, top_left_text_;
  EffectPtr shen_effect_, exp_menory_effect_, quality_effect_, special_effect_;
  std::unique_ptr<NumberBar> right_bottom_imgnum_txt_;
  std::shared_ptr<ProgressTimer> cd_mask_;

  struct Cooldown {
    double end_time = 0;
    double length = 0;
  };
  std::optional<Cooldown> wanted_cd_;  // Drawn again by every refresh until the next record.
  ScopedCountDown cooldown_;
  Subscription item_config_listener_;
  Subscription bag_close_listener_;
};

// An item cell without a selection frame: the default of lists and grids.
class GridCell : public BaseCell {
 protected:
  void CreateSelectEffect() override {}
};

}  // namespace ostrel
