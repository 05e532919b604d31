/*
 * Moves a window's root node to the tracker's spot, taking the render unit's size as the screen
 * size.
 */
#include "client/game/mainui/TrackerSpot.h"

#include "client/core/RenderUnit.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

void PlaceAtTrackerSpot(const XuiBaseView& view) {
  if (XLayout* root = view.GetRootNode(); root != nullptr && HandleRenderUnit != nullptr)
    PlaceAtTrackerSpot(*root, HandleRenderUnit->GetSize());
}

}  // namespace ostrel
