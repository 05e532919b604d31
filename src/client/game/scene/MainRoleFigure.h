#pragma once

#include <memory>
#include <optional>

#include "client/ports/RoleFigurePort.h"

namespace ostrel {

class Scene;

// What the scene lends the windows that draw the main role's figure (the role window, the wardrobe): the look
// that the main role's object wears in the scene, and the player's name board. While it lives it serves the
// port.
class MainRoleFigure final : public RoleFigurePort {
 public:
  explicit MainRoleFigure(const Scene& scene) : scene_(scene), binding_(*this) {}
  MainRoleFigure(const MainRoleFigure&) = delete;
  MainRoleFigure& operator=(const MainRoleFigure&) = delete;

  // Nothing while the main role has no body to show.
  std::optional<RoleLook> GetMainRole() const override;
  std::unique_ptr<NameBoard> CreateRoleNameBoard() override;

 private:
  const Scene& scene_;
  RoleFigurePort::Binding binding_;
};

}  // namespace ostrel
