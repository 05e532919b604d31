#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/game/rune/RuneRenders.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"

namespace ostrel {

class AnimateSprite;

// The rune window. The wear page shows a vessel's holes, the summed attributes of its runes, its level, its
// essence towards the next level and its bonus, and wears a bag rune with one click; the cut page picks bag
// runes for cutting and cuts them all. It changes only through the refreshes that the controller asks for.
class RuneView : public XuiBaseView {
 public:
  static constexpr std::string_view BAG_KEY = "runeBag";
  static constexpr std::string_view PITHY_KEY = "flushRunePithy";
  static constexpr std::string_view STORAGE_BAG_KEY = "CutOutRuneStorageRuneBag";
  static constexpr std::string_view STORAGE_KEY = "CutOutRuneStorage";
  static constexpr std::string_view ACTIVE_EFFECT_KEY = "active_effect";
  static constexpr std::string_view UPGRADE_EFFECT_KEY = "upgrade_effect";
  static constexpr int ACTIVE_EFFECT = 901;
  static constexpr int UPGRADE_EFFECT = 902;
  static constexpr int BAG_CELLS = 160;
  static constexpr int BAG_COLS = 4, BAG_ROWS = 5;
  static constexpr int BAG_PAGES = BAG_CELLS / (BAG_COLS * BAG_ROWS);
  static constexpr int STORAGE_CELLS = 16;
  static constexpr int FIRST_NEED = 30000;  // What the progress shows before the first refresh.

  RuneView();
  ~RuneView() override;

  int ShownVessel() const { return show_rune_index_; }
  ListOf<RuneTypeRender>* VesselList() { return rune_list_ ? &*rune_list_ : nullptr; }
  ListOf<RuneBagRender>* RuneStrip() { return rune_bag_list_ ? &*rune_bag_list_ : nullptr; }
  ListOf<RuneAttrItem>* AttrList() { return attr_list_ ? &*attr_list_ : nullptr; }
  GridOf<RunePutInCell>* BagGrid() { return bag_grid_ ? &*bag_grid_ : nullptr; }
  GridOf<RunePutOutCell>* StorageGrid() { return storage_grid_ ? &*storage_grid_ : nullptr; }
  AnimateSprite* Effect() const { return play_eff_.get(); }

  // The bag's rune strip in rows of three.
  static std::vector<RuneBagRow> StripRows(const std::vector<ItemRecord>& runes);
  // The summed attributes of the runes worn in a vessel, highest type first.
  static std::vector<RuneAttrLine> WornAttrs(const RuneVesselView& vessel);
  // The whole-number percent of current over need; 0 for a need of 0.
  static int Percent(int64_t current, int64_t need);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void BuildWearPage();
  void BuildCutPage();
  void SetRuneListData();
  void OnFreshRightPanel(int vessel_number);
  void OnFlushRuneBag(int vessel_number);
  void FlushPithy();
  void SetPropPercent(int64_t current, int64_t need);
  void FlushCutPage(bool rebuild);
  void FlushBagGrid();
  void FlushStorage();
  void OnCutOut();
  void PlayEffect(int effect_id);

  int show_rune_index_ = 1;
  std::optional<Tabbar> tabs_;
  std::optional<ListOf<RuneTypeRender>> rune_list_;
  std::optional<ListOf<RuneBagRender>> rune_bag_list_;
  std::optional<ListOf<RuneAttrItem>> attr_list_;
  std::optional<GridOf<RunePutInCell>> bag_grid_;
  std::optional<GridOf<RunePutOutCell>> storage_grid_;
  std::shared_ptr<AnimateSprite> play_eff_;
};

}  // namespace ostrel
