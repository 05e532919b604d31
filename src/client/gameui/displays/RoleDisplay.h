#pragma once

#include <optional>

#include "client/gameui/displays/LayeredDisplay.h"
#include "client/ports/RoleFigurePort.h"

namespace ostrel {

struct RoleDisplayParts {
  bool name_board = false;
  bool weapon = true;
  bool wings = true;
};

// A player's figure in a window, with its hat and god-equipment effect, and if asked a name board and a
// title. Windows show no mounts.
//
//   figure_ = std::make_unique<RoleDisplay>(&ui.Layout("layout_role"), -1);
//   figure_->Reset(RoleFigurePort::Get().GetMainRole());
class RoleDisplay final : public LayeredDisplay {
 public:
  explicit RoleDisplay(Node* parent = nullptr, int z_order = 0, const RoleDisplayParts& parts = {});

  // Shows a role of the scene; one that is absent or has no body changes nothing.
  void Reset(const std::optional<RoleLook>& role);
  // Shows the role that a record's attribute slots describe.
  void SetRoleVo(const RoleCard& vo) { ShowLook(RoleLook::Of(vo)); }
  void Show() override;

  // The action also chooses the frame interval, when it has one of its own.
  void SetDirectionAction(int dir_number = GameMath::DirDown, std::string_view action = SceneObjState::Stand);
  // Takes the default body of a profession, without a redraw.
  void SetRoleResId(int prof);
  void SetRoleModel(int body_res_id, bool no_redraw = false);
  void SetDouliResId(int id);  // The hat.
  void SetMountResId(int /*id*/) { Show(); }
  void SetTitleId(int title_id);
  void SetRoleDisplayFlipX(bool is_flip_x);  // Until the next redraw.

 private:
  void ShowLook(const RoleLook& look);
  void ShowNameBoard();

  bool has_name_board_;
  std::optional<RoleCard> vo_;
  int douli_res_id_ = 0;
  int god_equip_res_id_ = 0;
  std::unique_ptr<RoleFigurePort::NameBoard> name_board_;
  NodePtr title_holder_;
};

}  // namespace ostrel
