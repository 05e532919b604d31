#pragma once

#include <optional>

#include "client/gameui/BaseRender.h"
#include "protocolcommon/protocol/LoginMessages.h"

namespace ostrel {

struct RoleSlot {
  std::optional<RoleListEntry> role;  // Without one the slot offers to create a role.
  bool is_selected = false;  // Kept here, because the item may be built frames after it was selected.
};

// One slot of the role selection.
class CSRoleSelectViewRender : public RenderOf<RoleSlot> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

}  // namespace ostrel
