#pragma once

#include <memory>
#include <optional>

#include "client/game/common/RoleLook.h"
#include "client/ports/Port.h"
#include "engine/Node.h"

namespace ostrel {

// What the scene lends to the windows that show a role's figure.
class RoleFigurePort : public Port<RoleFigurePort> {
 public:
  // The lines over a role's head: its name, partner, guild and office.
  class NameBoard {
   public:
    virtual ~NameBoard() = default;
    virtual NodePtr GetRootNode() const = 0;
    virtual void SetRole(const RoleCard& vo) = 0;
  };

  // Nothing until the main role stands in a scene.
  virtual std::optional<RoleLook> GetMainRole() const { return {}; }

  virtual std::unique_ptr<NameBoard> CreateRoleNameBoard() { return nullptr; }
};

}  // namespace ostrel
