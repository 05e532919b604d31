#pragma once

#include <memory>
#include <string_view>

namespace ostrel {

class RoleInfoView;
class UiNodes;

// The main role's equipment panel of a role page, built from the page's placeholder and added to the page's
// layout; none when the layout has no such placeholder.
std::unique_ptr<RoleInfoView> MakeMainRolePanel(const UiNodes& ui, std::string_view placeholder,
                                                std::string_view page);

}  // namespace ostrel
