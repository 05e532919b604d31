/*
 * Copies each scene change into the main role's record and draws a coloured backdrop with two
 * lines of text in place of a map. ShowBackdrop takes its texts from that record, so the record
 * must be filled first. It rebuilds the whole backdrop each time instead of updating it.
 */
#include "client/game/standin/StandInScene.h"

#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/XUI.h"
#include "client/protocolcommon/protocol/SceneEntityMessages.h"
#include "engine/widgets/LayerColor.h"

namespace ostrel {
namespace {

constexpr int BACKDROP_ZORDER = -1;  // Below every window.
constexpr Color4B GROUND_COLOR{38, 66, 48, 255};
constexpr double LINE_HEIGHT = 56;
constexpr double SCENE_FONT_SIZE = 40;
constexpr double ROLE_FONT_SIZE = 26;

}  // namespace

StandInScene::StandInScene() {
  RegisterProtocol<SCChangeScene>(&StandInScene::OnChangeScene);
  // The role's name may arrive after the scene change, so the backdrop is drawn again; either
  // order ends with both names shown.
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { ShowBackdrop(); });
}

StandInScene::~StandInScene() {
  if (backdrop_) backdrop_->removeFromParent();
}

void StandInScene::OnChangeScene(const SCChangeScene& change) {
  MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
  role.scene_id = change.scene_id;
  role.scene_name = change.scene_name;
  role.map_name = change.map_name;
  role.pos_x = change.pos_x;
  role.pos_y = change.pos_y;
  // Needs the names stored above. The event follows last, so its listeners find the new scene in
  // the record.
  ShowBackdrop();
  Fire(SceneEventType::SCENE_LOADING_STATE_ENTER, role.scene_id, 0, 0);
}

void StandInScene::ShowBackdrop() {
  // Without this, every redraw would leave the previous backdrop under the new one.
  if (backdrop_) backdrop_->removeFromParent();
  const Size screen = HandleRenderUnit->GetSize();
  backdrop_ = LayerColor::create(GROUND_COLOR, screen);
  const auto add_line = [&](const std::string& text, double offset, double font_size) {
    backdrop_->addChild(XUI::CreateText(screen.width / 2, screen.height / 2 + offset, screen.width,
                                        LINE_HEIGHT, text, {.font_size = font_size, .is_outline = true}));
  };
  const MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
  // The two lines sit 28 to either side of the middle, 56 apart, which is exactly one line height,
  // so their boxes do not overlap.
  add_line(role.scene_name, LINE_HEIGHT / 2, SCENE_FONT_SIZE);
  add_line(role.name, -LINE_HEIGHT / 2, ROLE_FONT_SIZE);
  HandleRenderUnit->AddUi(backdrop_, BACKDROP_ZORDER);
}

}  // namespace ostrel
