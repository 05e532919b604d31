#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/game/mars/MarsData.h"
#include "client/gameui/Alert.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// A pet of the roster: whether it fights, whether it is locked, and what it takes to activate.
class PetCellItem : public RenderOf<WarPet> {
 public:
  // The condition text of a pet and whether it reads as activatable (green) or not (yellow); empty when
  // activated.
  static std::pair<std::string, bool> ConditionText(const WarPet& pet);

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
  void OnSelectChange(bool is_select) override;
};

class PetAttrItem : public RenderOf<AttrRow> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The war-pet window: the roster, the chosen pet's attributes and skills, and the one action it offers.
class MarsView : public XuiBaseView {
 public:
  static constexpr std::string_view SINGLE_KEY = "single";

  MarsView();
  ~MarsView() override;

  int CurrentPosition() const { return cur_position_; }
  ListOf<PetCellItem>* PetList() { return pet_list_ ? &*pet_list_ : nullptr; }
  Alert* Confirm() { return alert_ ? &*alert_ : nullptr; }

  void CheckSelectIndex();
  void OnActionClick();
  void OnClickSkillTips(int skill);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void onPetListSelect(int position);
  // The roster entry selected in the list, or none.
  const WarPet* CurrentPet() const;
  // Confirms, then moves the pet of that id on.
  void Ask(std::string text, int pet_id);

  int cur_position_ = 0;
  std::optional<ListOf<PetCellItem>> pet_list_;
  std::optional<ListOf<PetAttrItem>> pet_attr_list_;
  std::optional<ListOf<PetAttrItem>> role_attr_list_;
  std::optional<OwnedView<Alert>> alert_;
};

}  // namespace ostrel
