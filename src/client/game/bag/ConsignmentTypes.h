#pragma once

#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

// The market's categories by item type, from `typeList` of the server table `consignment/ConsignmentType`,
// as far as the bag names an item's category with them.
class ConsignmentTypes {
 public:
  struct Row {
    std::string name;
    std::vector<int> types;  // The item types of the category.
  };

  ConsignmentTypes() = default;  // No category: every type is nameless.
  // Rows that are no record, or whose `types` is no list, are logged and skipped.
  explicit ConsignmentTypes(const Json& table);
  static ConsignmentTypes Load();  // From the configuration manager, empty without one.

  // The name of the first category that holds the type, "" when none does.
  std::string Name(int type) const;
  const std::vector<Row>& Rows() const { return rows_; }

 private:
  std::vector<Row> rows_;
};

}  // namespace ostrel
