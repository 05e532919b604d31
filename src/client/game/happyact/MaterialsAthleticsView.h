#pragma once

#include <optional>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/EventCountdown.h"
#include "client/game/happyact/HappyActData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// A slot of the spending race: its rank mark, its player or a placeholder, its threshold and its reward.
class MaterialsAthleticsListRender : public RenderOf<MaterialsSlot> {
 protected:
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  AwardRow awards_;
};

// The spending race's window: the theme's three slots, the player's own spending and the time left, after
// which it closes itself. Each opening asks for the spending race's block.
class MaterialsAthleticsView : public XuiBaseView {
 public:
  MaterialsAthleticsView();
  ~MaterialsAthleticsView() override;

  // Gives the main-screen icon the theme's picture; another theme leaves it unchanged.
  static void UpdateIcon(int theme);

  ListOf<MaterialsAthleticsListRender>* GetList() { return list_ ? &*list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void UpdateMaterialsAthleticsList();
  void PresentExpend();
  void OnSecond(double seconds_left);

  std::optional<ListOf<MaterialsAthleticsListRender>> list_;
  EventCountdown countdown_;
};

}  // namespace ostrel
