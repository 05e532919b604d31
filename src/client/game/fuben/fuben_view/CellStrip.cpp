/*
 * Fills the caller's optional with a fresh horizontal list and attaches its widget to the parent.
 */
#include "client/game/fuben/fuben_view/CellStrip.h"

#include "client/gameui/LayoutNode.h"
#include "engine/Node.h"

namespace ostrel {

void CreateCellStrip(std::optional<ListView>& strip, const UiConfig& place, Node& parent) {
  // Any list held before is destroyed here, even without a placeholder.
  strip.emplace();
  if (!place) return;
  strip->Create(place->x, place->y, place->w, place->h,
                {.direction = ScrollDir::Horizontal, .gravity = ListViewGravity::CenterVertical});
  strip->SetMargin(2);
  strip->SetItemsInterval(0);
  if (strip->GetView()) parent.addChild(strip->GetView());
}

}  // namespace ostrel
