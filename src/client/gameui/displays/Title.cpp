/*
 * Keeps one title effect in a fixed-size layout, replacing it when SetTitleId gets a different id.
 */
#include "client/gameui/displays/Title.h"

#include "client/core/RenderUnit.h"
#include "client/gameui/XUI.h"
#include "client/ports/RolePort.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

constexpr Size TITLE_SIZE{160, 70};
constexpr int EFFECT_ZORDER = 10;

}  // namespace

Title::Title() : view_(XUI::CreateLayout(0, 0, TITLE_SIZE.width, TITLE_SIZE.height)) {}

void Title::SetTitleId(int title_id) {
  if (title_id == title_id_) return;
  // Clearing comes before the new id is stored, because RemoveAll resets title_id_ to NO_TITLE. In
  // the other order, the same id would be drawn again on the next call.
  RemoveAll();
  title_id_ = title_id;
  SetVisible(title_id > 0);
  if (title_id > 0) CreateTitleEffect(RolePort::Get().GetTitleEffId(title_id));
}

void Title::CreateTitleEffect(int effect_id) {
  if (effect_id == 0) return;
  RenderUnit::CreateEffect(effect_id, view_.get(), {.zorder = EFFECT_ZORDER, .position = {}, .on_stop = {}});
}

void Title::RemoveAll() {
  title_id_ = NO_TITLE;
  view_->removeAllChildren();
}

void Title::MakeGray(bool is_gray) {
  for (const NodePtr& child : view_->getChildren()) HostAdapter::makeGray(*child, is_gray);
}

}  // namespace ostrel
