#pragma once

#include <optional>

#include "client/game/teleport/TeleportTable.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class XButton;

// A row of the teleport window: a button for each of its places, titled green when the main role meets the
// place's level and reincarnations and red on the other picture when not. Every button asks for its place.
class TeleportBtnRender : public RenderOf<TeleportRow> {
 public:
  static constexpr double FIRST_X = 90;
  static constexpr double SECOND_X = 260;
  static constexpr double BUTTON_Y = 20;

  // Null where the row has no place.
  XButton* GetButton(int click_index) const;

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  std::shared_ptr<XButton> MakeButton(double x, int click_index);

  std::shared_ptr<XButton> first_, second_;
};

// The teleport stone's window: the town places in one list and the field places in the other. The titles'
// colours are those of the role's level and reincarnations when the lists are made, which is each time the
// layout is built.
class TeleportView : public XuiBaseView {
 public:
  // The two button places of a row.
  enum ClickIndex { First = 1, Second = 2 };

  TeleportView();

  // Null before the list is made, and for a group the table does not have.
  ListOf<TeleportBtnRender>* GetList(int teleport_type);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ReleaseCallBack() override;

 private:
  void CreateList(std::optional<ListOf<TeleportBtnRender>>& list, const TeleportTable& table,
                  int teleport_type, std::string_view place);

  std::optional<ListOf<TeleportBtnRender>> city_list_;
  std::optional<ListOf<TeleportBtnRender>> country_list_;
};

}  // namespace ostrel
