#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gameui/AnyValue.h"
#include "client/gameui/UiNodes.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Json.h"

namespace ostrel {

class XListView;

// The award entries of the event tables ({type, id, count, is_bind or bind, effect, superscript}) as the
// item cells take them. An entry with neither bound field is drawn bound, as the cell draws it. The corner
// picture "superscript_N" is named only by a whole number N from 1 to MAX_SUPERSCRIPT; any other value
// names the placeholder picture, so a table can never make a path of its own.
namespace AwardEntry {

inline constexpr int MAX_SUPERSCRIPT = 99;
inline constexpr std::string_view SUPERSCRIPT_PLACEHOLDER = "0";

// The picture number of a superscript value; nothing for an absent one, the placeholder for a bad one.
std::optional<std::string> SuperscriptName(const Json& value);
// The entry with its superscript checked.
Json ForCell(const Json& entry);
std::vector<AnyValue> ForCells(const std::vector<Json>& entries);

}  // namespace AwardEntry

// A horizontal row of award cells in a placeholder's place; made once, filled again at each SetAwards.
class AwardRow {
 public:
  struct Options {
    double gap = 5;
    bool bounce = true;
    // Sizes the row to this many points per entry, centred on the place, when set (the reward rows of pages).
    std::optional<double> width_per_entry;
    double height = 85;
    double drop = 0;  // Points below the place's centre.
  };

  // Adds the row to `parent` at `place`; nothing when the place is empty.
  void Create(Node& parent, const UiConfig& place, const Options& options);
  void Create(Node& parent, const UiConfig& place) { Create(parent, place, Options{}); }
  void SetAwards(const std::vector<Json>& entries);
  bool IsMade() const { return list_.has_value(); }
  ListView* GetList() { return list_ ? &*list_ : nullptr; }

 private:
  std::optional<ListView> list_;
  Options options_;
  double centre_x_ = 0;
};

}  // namespace ostrel
