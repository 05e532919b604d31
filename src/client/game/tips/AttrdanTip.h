#pragma once

#include <string>
#include <vector>

namespace ostrel {

// The features whose attribute pills the pill tip lists.
enum class SHUXINGDAN_TYPE { SHUXINGDAN_TYPE_WING = 1 };

// One kind of attribute pill fed to a feature: the pill's item and how many.
struct AttrdanEntry {
  int id = 0;
  int count = 0;
};

// The pill tip's title for the feature.
std::string AttrdanTitle(SHUXINGDAN_TYPE type);
// The pill tip's text: a line per pill (its item's name, or its id while the name has not arrived, and the
// count), then what all of them give together, from their items' attributes times their counts.
std::string BuildAttrdanContent(const std::vector<AttrdanEntry>& list);

}  // namespace ostrel
