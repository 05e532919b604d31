/*
 * Sizes, places and decorates the nodes of the full-screen login windows. The functions keep no
 * state of their own and work on the view or node they are given, so the caller must have built it
 * and, where its size is read, sized it first.
 */
#include "client/game/login/views/LoginBackdrop.h"

#include "client/Globals.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/EffectTypeNum.h"
#include "client/game/common/ResPath.h"
#include "client/game/login/LoginController.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "client/preload/MainProber.h"

namespace ostrel::LoginBackdrop {
namespace {

constexpr Vec2 BOTTOM_LEFT{0, 0};
constexpr Vec2 BOTTOM_CENTER{0.5, 0};
constexpr Vec2 BOTTOM_RIGHT{1, 0};

constexpr double VERSION_MARGIN = 8;
constexpr Vec2 TORCH_OFFSET{278, 5};  // Of the right one, from the background's centre.

// Assets version 120 with package "3" gives "v.1.3.120", and with an empty package "v.1.0.120". An
// assets version of 0 gives an empty label.
std::string VersionText() {
  const int assets = GLOBAL_CONFIG.version_info.assets_info.version;
  const std::string& package = GLOBAL_CONFIG.package_info.version;
  return assets == 0 ? "" : fmt::format("v.1.{}.{}", package.empty() ? "0" : package, assets);
}

}  // namespace

void FillScreen(XuiBaseView& view, std::string_view panel) {
  const Size screen = HandleRenderUnit->GetSize();
  // The root is used without a test, so it must exist by now. It gets the screen's size first,
  // which makes the screen's centre its own centre too.
  view.GetRootNode()->setContentSize(screen);
  view.ui.Layout(panel).setPosition(screen.center());
}

void Stretch(Node& node) {
  // Width and height have separate factors, so the picture's proportions may change.
  const Vec2 scale = MainProber::GetWinSizeScale();
  node.setScale(scale.x, scale.y);
}

void AddBackground(Node& parent, const std::string& path, int zorder) {
  const Vec2 center = parent.getContentSize().center();
  const auto background = XUI::CreateImageView(center.x, center.y, path, /*is_plist=*/false);
  // If the image cannot be created, the parent simply stays without a background.
  if (!background) return;
  Stretch(*background);
  parent.addChild(background, zorder);
}

void AddVersionLabel(Node& parent, int zorder) {
  const auto label =
      XUI::CreateText(parent.getContentSize().width - VERSION_MARGIN, VERSION_MARGIN, 0, 0, VersionText(),
                      {.color = COLOR3B::COLOR_1CF21C, .is_outline = true, .is_shadow = true});
  // Anchored at its bottom right corner, the text grows to the left, so a longer version still
  // ends at the margin.
  label->setAnchorPoint(BOTTOM_RIGHT);
  parent.addChild(label, zorder);
}

void DecorateRoleBackground(Node& background) {
  Stretch(background);
  const Size size = background.getContentSize();
  const auto add = [&](int effect_id, Vec2 position, Vec2 anchor) {
    LoginController::CreateRoleViewEffect(&background, effect_id, position, anchor);
  };
  add(EFFECT_TYPE_NUM::RIGHT_DRAGON, {size.width, 0}, BOTTOM_RIGHT);
  add(EFFECT_TYPE_NUM::LEFT_DRAGON, {0, 0}, BOTTOM_LEFT);
  // The torches mirror each other about the centre: on a background 1000 wide they stand at x 778
  // and 222, both 5 above the middle.
  add(EFFECT_TYPE_NUM::RIGHT_TORCH_LIGHT, size.center() + TORCH_OFFSET, BOTTOM_CENTER);
  add(EFFECT_TYPE_NUM::LEFT_TORCH_LIGHT, size.center() + Vec2{-TORCH_OFFSET.x, TORCH_OFFSET.y},
      BOTTOM_CENTER);
}

void ShowRolePainting(const UiNodes& ui, int prof, int sex) {
  // Profession 1 and sex 0 give "role_1_0" and "role_1_0_shadow", so each painting needs its
  // shadow under the matching name. Visibility is left to the caller.
  const std::string name = fmt::format("role_{}_{}", prof, sex);
  ui.Image("img_role_bg").loadTexture(ResPath::GetBigPainting(name), /*is_plist=*/false);
  ui.Image("img_role_shadow").loadTexture(ResPath::GetBigPainting(name + "_shadow"), /*is_plist=*/false);
}

}  // namespace ostrel::LoginBackdrop
