// The scene rules of the attribute store: where the names, guild names, titles and head bars of roles hide.

#include "client/config/ConfigManager.h"
#include "client/game/role/RoleData.h"
#include "client/ports/ScenePort.h"

namespace ostrel {
namespace {

// Answers none when the configuration is not loaded or the table has no numeric sceneId, so a
// missing table is never mistaken for scene 0.
std::optional<int> SceneIdOf(std::string_view table) {
  if (ConfigManager::Instance == nullptr) return std::nullopt;
  const std::optional<double> id = ConfigManager::Instance->GetServerConfig(table)["sceneId"].ToNumber();
  if (!id) return std::nullopt;
  return static_cast<int>(*id);
}

// An absent scene matches nothing, so a missing table hides nothing.
bool IsIn(int scene_id, std::optional<int> scene) {
  return scene && *scene == scene_id;
}

int CurrentScene() {
  return ScenePort::Get().GetSceneId();
}

}  // namespace

MaskScenes MaskScenes::FromTables() {
  // Both tables are looked up at each call, so the result follows whatever configuration is loaded
  // at that moment.
  return {.camp_war_scene_id = SceneIdOf("camp/CampWarConfig"),
          .warfare_scene_id = SceneIdOf("warfare/WarfareFieldCfg")};
}

bool RoleData::IsMaskRoleTitle(int scene_id, const MaskScenes& scenes) {
  // Either battle scene is enough, so one missing table leaves the rule working for the other
  // scene.
  return IsIn(scene_id, scenes.camp_war_scene_id) || IsIn(scene_id, scenes.warfare_scene_id);
}

bool RoleData::IsMaskRoleGuild(int scene_id, const MaskScenes& scenes) {
  return IsIn(scene_id, scenes.camp_war_scene_id) || IsIn(scene_id, scenes.warfare_scene_id);
}

bool RoleData::IsMaskRoleHeadBar(int scene_id, const MaskScenes& scenes) {
  // Narrower than the title and guild rules: in the camp battle the head bar stays visible.
  return IsIn(scene_id, scenes.warfare_scene_id);
}

int RoleData::IsMaskOrChangeRoleName(int scene_id, const MaskScenes& scenes) {
  return IsIn(scene_id, scenes.warfare_scene_id) ? CHANGE_ROLE_NAME : 1;
}

bool RoleData::IsMaskRoleTitle() {
  // The forms without arguments fetch the current scene and the tables, then leave the decision to
  // the forms above, so a rule is changed in one place.
  return IsMaskRoleTitle(CurrentScene(), MaskScenes::FromTables());
}

bool RoleData::IsMaskRoleGuild() {
  return IsMaskRoleGuild(CurrentScene(), MaskScenes::FromTables());
}

bool RoleData::IsMaskRoleHeadBar() {
  return IsMaskRoleHeadBar(CurrentScene(), MaskScenes::FromTables());
}

int RoleData::IsMaskOrChangeRoleName() {
  return IsMaskOrChangeRoleName(CurrentScene(), MaskScenes::FromTables());
}

}  // namespace ostrel
