/*
 * Puts a gate and a name into the world for each visible door of a scene and takes them out again.
 * Show builds the nodes and keeps them in marks_, and Clear uses that list to detach them.
 */
#include "client/game/scene/DoorMarks.h"

#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/AnimateSprite.h"
#include "engine/GameScene.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double NAME_ABOVE = 40;  // The destination's name, above the gate.
constexpr double NAME_WIDTH = 200;
constexpr double NAME_HEIGHT = 24;
constexpr int NAME_FONT_SIZE = 20;

}  // namespace

void DoorMarks::Show(GameScene& core_scene, const std::vector<SceneDoor>& doors) {
  // Without this a second call would leave the earlier scene's gates standing beside the new ones.
  Clear();
  for (const SceneDoor& door : doors) {
    // Skipped doors leave no gap, so a position in marks_ can differ from the position in doors.
    if (door.isHide) continue;
    auto mark = Node::create();
    mark->setName("door_mark");
    mark->setPosition(RenderUnit::LogicToWorldXY(door.x, door.y));
    const ResPath::AnimPath gate = ResPath::GetDoorAnimPath();
    mark->addChild(RenderUnit::CreateAnimSprite(gate.path, gate.name, FrameTime::Effect), 0);
    auto name = XUI::CreateText(0, NAME_ABOVE, NAME_WIDTH, NAME_HEIGHT, door.to_scene_name,
                                {.font_size = NAME_FONT_SIZE, .color = COLOR3B::BLUE, .is_outline = true});
    name->setName("door_name");
    // Order 1 draws the name over the gate, which has order 0.
    mark->addChild(std::move(name), 1);
    core_scene.addChildToRenderGroup(mark, GRQ_SHADOW);
    marks_.push_back(std::move(mark));
  }
}

void DoorMarks::Clear() {
  // Dropping the pointers alone would not detach the nodes, because their parent holds them too.
  for (const std::shared_ptr<Node>& mark : marks_) mark->removeFromParent();
  marks_.clear();
}

}  // namespace ostrel
