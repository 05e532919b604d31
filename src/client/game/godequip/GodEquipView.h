#pragma once

#include <map>
#include <memory>
#include <optional>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class AnimateSprite;
class XButton;

// The god-equipment window: the eight god slots with their advance levels and, for the selected slot, the
// piece effect, its name and stage images, the attributes of this level and the next, the next level's cost
// and the advance button (an activation at level 0). Every showing asks the server for the levels.
class GodEquipView : public XuiBaseView {
 public:
  static constexpr int ACTIVATE_GLOW_EFFECT = 5;
  static constexpr int CELL_GLOW_EFFECT = 29;
  static constexpr int PIECE_EFFECT_BASE = 200;

  GodEquipView();
  ~GodEquipView() override;

  int SelectedSlot() const { return cur_select_index_; }
  // The level a cell was last given; none before the first advance message.
  std::optional<int> CellLevel(int slot) const;
  bool CellGlows(int slot) const;
  // The button that a slot's cell draws; null before the layout is built.
  XButton* CellButton(int slot) const;
  // Taps the cell of a slot, as the player does.
  void OnClickEquipCellBtn(int slot);
  // The stage image of a level: none for levels 0 and 1.
  static std::optional<std::string> StageImage(int level);
  // The slot that a page number selects: page / 10 when it is 1..8, else 1.
  static int SlotOfPage(int page);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  struct Cell {
    std::shared_ptr<XButton> button;
    std::shared_ptr<AnimateSprite> glow;
    std::optional<int> level;
  };

  void CreateCells();
  void UpdateGodEquipCellView();
  void UpdateGodEquipView();
  void UpdateGodEquipAllViewByData(int slot, int level);
  void ShowPieceEffect(int slot, bool visible);
  void ShowActivateGlow(bool visible);
  void GodEquipUpgrade();

  std::map<int, Cell> god_equip_cells_;
  int cur_select_index_ = 1;
  std::shared_ptr<AnimateSprite> eff_equip_;
  std::shared_ptr<AnimateSprite> eff_activate_;
};

}  // namespace ostrel
