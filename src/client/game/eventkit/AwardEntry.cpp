/*
 * Prepares JSON award entries for the item cells, checking their superscripts, and fills a
 * horizontal list with them. AwardRow::Create has to make the list first; until then SetAwards
 * does nothing.
 */
#include "client/game/eventkit/AwardEntry.h"

#include <cmath>

#include "engine/widgets/XListView.h"

namespace ostrel::AwardEntry {

std::optional<std::string> SuperscriptName(const Json& value) {
  if (value.IsNull()) return std::nullopt;
  if (value.IsNumber()) {
    const double number = value.AsDouble();
    // The finite and range checks come before the cast, because converting NaN or a too large
    // double to int is undefined. 7 gives "7", while 2.5, 0 and 100 give the placeholder.
    if (std::isfinite(number) && number == std::floor(number) && number >= 1 && number <= MAX_SUPERSCRIPT)
      return std::to_string(static_cast<int>(number));
  }
  return std::string(SUPERSCRIPT_PLACEHOLDER);
}

Json ForCell(const Json& entry) {
  if (!entry.IsObject() || !entry.Has("superscript")) return entry;
  Json copy = entry;  // Copied on the change below.
  // A null superscript yields no name and stays null in the copy.
  if (const std::optional<std::string> name = SuperscriptName(entry["superscript"]))
    copy.Set("superscript", *name);
  return copy;
}

std::vector<AnyValue> ForCells(const std::vector<Json>& entries) {
  std::vector<AnyValue> cells;
  cells.reserve(entries.size());
  for (const Json& entry : entries) cells.emplace_back(ForCell(entry));
  return cells;
}

}  // namespace ostrel::AwardEntry

namespace ostrel {

void AwardRow::Create(Node& parent, const UiConfig& place, const Options& options) {
  if (list_ || !place) return;
  options_ = options;
  list_.emplace();
  // The place is given by its lower-left corner and the list by its centre: x 100 with w 200 gives
  // 200. The drop is subtracted because y grows upwards.
  const auto view = list_->Create(place->x + place->w / 2, place->y + place->h / 2 - options.drop, place->w,
                                  options.width_per_entry ? options.height : place->h,
                                  {.direction = ScrollDir::Horizontal, .bounce = options.bounce});
  centre_x_ = place->x + place->w / 2;
  list_->SetItemsInterval(options.gap);
  parent.addChild(view, 10);
}

void AwardRow::SetAwards(const std::vector<Json>& entries) {
  if (!list_) return;
  if (options_.width_per_entry) {
    XListView& view = *list_->GetView();
    // Three entries at 80 points each make the row 240 wide. The centre is set again after the
    // resize so that the row stays in the middle of its place.
    view.setContentSize({*options_.width_per_entry * static_cast<double>(entries.size()), options_.height});
    view.setPositionX(centre_x_);
  }
  list_->SetDataList(AwardEntry::ForCells(entries));
}

}  // namespace ostrel
