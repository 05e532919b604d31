#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/gameui/UiNodes.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// A row of money boxes, each an icon and an amount, that follows the main role's balances. The role knows
// "gold", "bind_gold", "coin" and "bind_coin", which are shown by default; the owner supplies any other kind.
class CommonBar {
 public:
  using IconNames = std::map<std::string, std::string>;  // In the common atlas, by money type.
  using DataCallback = std::function<std::optional<double>(const std::string& money_type)>;

  CommonBar();

  // For the owner to place: the row is centred on the node's origin and hangs below it.
  const NodePtr& GetView() const { return view_; }

  // Replaces the shown types, when given, and the data function. A type without an icon uses its own name.
  void SetCommonBarInfo(std::optional<std::vector<std::string>> type_list, const IconNames& icons = {},
                        DataCallback get_data_callback = {});

  // Builds and places the boxes of the shown types, and fills them. Boxes of other types stay as they are.
  void UpdateView();
  void UpdateData();

 private:
  UiNodes& GetOrBuildBox(const std::string& money_type);
  double GetAmount(const std::string& money_type) const;

  NodePtr view_ = Node::create();
  IconNames info_cfg_;
  std::vector<std::string> show_type_list_;
  std::map<std::string, UiNodes> node_tree_;
  DataCallback get_data_callback_;
  Subscription change_callback_;
};

}  // namespace ostrel
