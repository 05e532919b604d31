#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/hallow/HallowRenders.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/gameui/widgets/StarRow.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class XImage;
struct BagChange;

// The hallow window: three synthesis tabs over one page (an entry list for the role's profession and, for
// armour, its sex; the chosen entry's name, power, attributes, model, material and compose button) and the
// bamboo-hat tab (the worn hat's level as stars, its attributes now and next, its material and the upgrade or
// activation). The lists are built at the first opening of the run.
class HallowView : public XuiBaseView {
 public:
  static constexpr int STAR_COUNT = 5;
  static constexpr int LEVELS_PER_STAGE = 6;
  static constexpr int ACTIVATE_EFFECT = 900;
  static constexpr int UPGRADE_EFFECT = 901;
  static constexpr int PUT_ON_EFFECT = 902;
  static constexpr std::string_view UPGRADE_KEY = "upgrade_bamhoo_effect";
  static constexpr std::string_view PUT_ON_KEY = "show_bamhoo_effcect";

  HallowView();
  ~HallowView() override;

  // The entries of a synthesis tab in list order.
  const std::vector<HallowEntry>& Entries(int tab) const;
  // The chosen entry of the synthesis page, by its key; it stays chosen when a re-sort moves it.
  const HallowEntry* ChosenEntry() const;
  // Chooses the entry at a list position (from 1), as a tap does.
  void ChooseEntry(int position);
  // The chosen entry's position in the shown list; 0 for none.
  int ChosenPosition() const;
  HallowCell* MaterialCell() { return material_cells_[0] ? &*material_cells_[0] : nullptr; }
  HallowCell* HatCell() { return hat_cells_[0] ? &*hat_cells_[0] : nullptr; }
  double ShownPower() const { return shown_power_; }
  std::optional<int> CurrentItemId() const { return current_item_id_; }
  int LitStars() const { return stars_.LitCount(); }
  int TabRemind(int tab) const;
  // The one-shot effect played last on the hat page; 0 before any.
  int LastHatEffect() const { return last_hat_effect_; }

  // The lit stars of a hat level: (level − 1) mod 6.
  static int StarsOfLevel(int level);

  void ComposeEquip();
  void OnUpgradeClicked();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void BuildLists();
  void BuildSynthesisPage();
  void BuildHatPage();
  void RecountAll();
  void FlushSynthesisPage(int tab);
  void ShowChosen(int tab, int position);
  void ShowModel(int tab, int position, const HallowEntry& entry);
  void FlushBambooHatView();
  void PlayHatEffect(int effect_id);
  void OpenChosenTip() const;
  void OpenShunXingTips() const;
  void RemindHallowChange(std::string_view remind_name, int count);
  void ItemDataChangeCallback(const BagChange& change);
  void EquipmentDataChangeCallback(std::optional<int> position);
  int ShownTab() const;

  bool lists_built_ = false;
  std::map<int, std::vector<HallowEntry>> entries_;  // By tab 1..3.
  std::map<int, int> remind_hallow_;                 // By tab 1..4.
  std::optional<int> chosen_key_;
  int chosen_tab_ = 0;
  double shown_power_ = 0;
  std::optional<int> current_item_id_;
  std::map<int, int> worn_before_;  // Item ids by position, to tell a piece put on from a piece changed.
  int last_hat_effect_ = 0;

  std::optional<Tabbar> tabbar_;
  std::optional<ListOf<AllEquipsItemRender>> entry_list_;
  std::optional<NumberBar> power_;
  std::shared_ptr<AnimateSprite> model_;
  std::array<std::optional<HallowCell>, 3> material_cells_;
  bool synthesis_built_ = false;

  bool hat_built_ = false;
  std::optional<NumberBar> hat_power_;
  std::array<std::optional<HallowCell>, 3> hat_cells_;
  StarRow stars_;
  std::shared_ptr<AnimateSprite> hat_level_effect_;
  std::shared_ptr<AnimateSprite> hat_once_effect_;

  Subscription remind_change_;
  Subscription config_notice_, bag_notice_, equip_notice_;
};

}  // namespace ostrel
