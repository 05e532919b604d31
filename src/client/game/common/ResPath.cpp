/*
 * Builds resource paths as text by fitting ids and names into fixed folder patterns. Number ids
 * are formatted directly, while names given as text pass AcceptName first, by way of NamedPath,
 * Folder or a sheet helper. Animations go through one of three helpers, which differ in how much a
 * sheet holds: one direction, one action or everything of an id. The Get and Fill forms of a
 * figure share one helper, so their results agree. The agent's logo and loading pictures, and the
 * paths whose endings are swapped, skip the name check.
 */
#include "client/game/common/ResPath.h"

#include <charconv>
#include <iterator>
#include <limits>

#include "client/agent/AgentAdapter.h"
#include "client/config/SceneConfig.h"
#include "engine/base/Log.h"
#include "engine/base/SafePath.h"

namespace ostrel::ResPath {
namespace {

constexpr int DEFAULT_BUFF_ICON = 99;
// Used by GetSceneMapPath when a scene has no row or its row gives picture id 0.
constexpr int DEFAULT_SCENE_RES_ID = 101;

// Interface effects that nothing is meant to ask for.

bool AcceptName(std::string_view name) {
  // An empty name passes without a log line and leaves a path with no file name, such as
  // "res/other/.png". Two dots in a row are refused anywhere in the name, so "a..b" fails as well
  // as "..".
  if (name.empty() || (IsSafePathSegment(name) && name.find("..") == std::string_view::npos)) return true;
  ErrorLog("[ResPath] refused the resource name", name);
  return false;
}

// The callers give `folder` and `ending` as fixed text, so only `name` is checked. With
// "xui/chat", "vip" and "_mark.png" the path is "res/xui/chat/vip_mark.png".
std::string NamedPath(std::string_view folder, std::string_view name, std::string_view ending) {
  return AcceptName(name) ? fmt::format("res/{}/{}{}", folder, name, ending) : std::string();
}

std::string_view PaintingEnding(bool is_jpg) {
  return is_jpg ? ".jpg" : ".png";
}

// The animation "<prefix>_<id>_<action>_<direction>" on a sheet of its own.
// Written over `into`, whose storage is reused: a figure that turns or changes its action allocates nothing.
void SheetPerDirection(std::string_view folder, std::string_view prefix, int res_id, std::string_view action,
                       int dir_num, AnimPath& into) {
  // Both texts are emptied before the check, so a refused action leaves nothing of the previous
  // animation behind. `action` must not be a view of text held in `into`, since that text is
  // overwritten here.
  into.path.clear();
  into.name.clear();
  if (!AcceptName(action)) return;
  const auto append_number = [](std::string& text, int number) {
    // digits10 is 9 for a 32-bit int; the 2 extra places hold the tenth digit and a minus sign, so
    // "-2147483648" with its 11 characters just fits. to_chars writes no closing zero, hence the
    // append up to the end it returns.
    char digits[std::numeric_limits<int>::digits10 + 2];
    text.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
  };
  // For folder "big/role", prefix "big_role", id 7, action "stand" and direction 2 this gives
  // "res/big/role/7/stand_2.png" and "big_role_7_stand_2".
  into.path.append("res/").append(folder).append("/");
  append_number(into.path, res_id);
  into.path.append("/").append(action).append("_");
  append_number(into.path, dir_num);
  into.path.append(".png");
  into.name.append(prefix).append("_");
  append_number(into.name, res_id);
  into.name.append("_").append(action).append("_");
  append_number(into.name, dir_num);
}

AnimPath SheetPerDirection(std::string_view folder, std::string_view prefix, int res_id,
                           std::string_view action, int dir_num) {
  AnimPath sheet;
  SheetPerDirection(folder, prefix, res_id, action, dir_num, sheet);
  return sheet;
}

// The same, on a sheet that holds every direction of the action.
AnimPath SheetPerAction(std::string_view kind, int res_id, std::string_view action, int dir_num) {
  // The direction is left out of the path and kept in the name: kind "mount", id 12, action "run"
  // and direction 3 give "res/mount/12/run.png" and "mount_12_run_3".
  if (!AcceptName(action)) return {};
  return {fmt::format("res/{}/{}/{}.png", kind, res_id, action),
          fmt::format("{}_{}_{}_{}", kind, res_id, action, dir_num)};
}

AnimPath SheetPerId(std::string_view kind, int res_id) {
  return {fmt::format("res/{}/{}.png", kind, res_id), fmt::format("{}_{}", kind, res_id)};
}

std::string SwapEnding(std::string_view path, std::string_view from, std::string_view to) {
  // Only an exact ending is swapped, case included. `path` is a view of its own, so shortening it
  // leaves the caller's text alone.
  if (!path.ends_with(from)) return std::string(path);
  path.remove_suffix(from.size());
  return std::string(path).append(to);
}

}  // namespace

// Makes the same check as NamedPath, but adds "xui/" and ".png" itself, so a name is passed
// without its ending.
std::string Folder::operator()(const Name& name) const {
  return AcceptName(name.text) ? fmt::format("res/xui/{}/{}.png", folder, name.text) : std::string();
}

std::string DefTexture() {
  return GetCommon("item_default_icon");
}

std::string GetItem(int icon_id) {
  return fmt::format("res/xui/item/{}.png", icon_id);
}

std::string GetSkillWordIcon(int id) {
  return fmt::format("res/xui/skill/skill_word_{}.png", id);
}

std::string GetBuff(const Name& name) {
  // The comparison is on text, so the number 0 and the text "0" both lead to
  // "res/xui/buff/99.png", but "00" does not.
  return Folder{"buff"}(name.text == "0" ? Name(DEFAULT_BUFF_ICON) : name);
}

std::string GetChatMark(const Name& name) {
  return NamedPath("xui/chat", name.text, "_mark.png");
}

std::string GetFace(int index) {
  return fmt::format("res/xui/face/{:02}.png", index);
}

std::string GetNpcPic(int npc_id) {
  return fmt::format("res/xui/npc/{}.png", npc_id);
}

std::string GetGather(int res_id) {
  return fmt::format("res/xui/gather/gather_{}.png", res_id);
}

std::string GetStoneRes(int stone_type, int stone_level) {
  // The level is padded to two digits and the type is not: type 3, level 5 gives "24305.png".
  return fmt::format("res/xui/stone/24{}{:02}.png", stone_type, stone_level);
}

std::string GetMainuiRoot() {
  return "res/xui/mainui/";
}

std::string GetFightRoot(const Name& name) {
  return NamedPath("xui/fight", name.text, "");
}

std::string GetBigPainting(const Name& name, bool is_jpg) {
  // Lies below "res/xui/", whereas GetPainting uses "res/painting/" for the same name.
  return NamedPath("xui/painting", name.text, PaintingEnding(is_jpg));
}

std::string GetPainting(const Name& name, bool is_jpg) {
  return NamedPath("painting", name.text, PaintingEnding(is_jpg));
}

std::string GetOther(const Name& name) {
  return NamedPath("other", name.text, ".png");
}

std::string GetLogoPath() {
  const std::string own = AgentAdapter::Get().GetLogoResName();
  // The agent's answer is used as a whole path; neither folder nor ending is added.
  return own.empty() ? "res/xui/login/game_left_title.png" : own;
}

std::string GetLoadingBgPath() {
  const std::string own = AgentAdapter::Get().GetLoadingbgName();
  return own.empty() ? "res/xui/login/loading_bg_first.jpg" : own;
}

std::string GetSceneMapPath(int scene_id, int x, int y) {
  const std::optional<SceneListRow> row = FindSceneListRow(scene_id);
  // A scene id is not a picture id: the scene's row translates it, so scenes can share pictures.
  // An unknown scene at x 2, y 3 gives "res/scene/101/front/pic2_3.jpg".
  const int res_id = row && row->res_id != 0 ? row->res_id : DEFAULT_SCENE_RES_ID;
  return fmt::format("res/scene/{}/front/pic{}_{}.jpg", res_id, x, y);
}

std::string GetGameMapConfigPath(int map_id) {
  return fmt::format("config/map/{}.xml", map_id);
}

std::string GetGameSmallMapPath(int scene_res_id) {
  return fmt::format("res/scene/{}/small.jpg", scene_res_id);
}

AnimPath GetRoleAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("role", "role", res_id, action_name, dir_num);
}

void FillRoleAnimPath(int res_id, std::string_view action_name, int dir_num, AnimPath& into) {
  SheetPerDirection("role", "role", res_id, action_name, dir_num, into);
}

AnimPath GetRoleBigAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("big/role", "big_role", res_id, action_name, dir_num);
}

AnimPath GetWuqiAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("wuqi", "wuqi", res_id, action_name, dir_num);
}

void FillWuqiAnimPath(int res_id, std::string_view action_name, int dir_num, AnimPath& into) {
  SheetPerDirection("wuqi", "wuqi", res_id, action_name, dir_num, into);
}

AnimPath GetWuqiBigAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("big/wuqi", "big_wuqi", res_id, action_name, dir_num);
}

AnimPath GetWuqiEffAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("role", "role", res_id, fmt::format("{}_eff", action_name), dir_num);
}

AnimPath GetDouLiAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("douli", "douli", res_id, action_name, dir_num);
}

void FillDouLiAnimPath(int res_id, std::string_view action_name, int dir_num, AnimPath& into) {
  SheetPerDirection("douli", "douli", res_id, action_name, dir_num, into);
}

AnimPath GetDouLiBigAnimPath(int res_id, std::string_view action_name, int dir_num, int sex) {
  // The sex goes ahead of the action, inside the ordinary hat folder: id 7, "stand", direction 2,
  // sex 1 gives "res/douli/7/big_1_stand_2.png".
  return SheetPerDirection("douli", "douli", res_id, fmt::format("big_{}_{}", sex, action_name), dir_num);
}

AnimPath GetChibangAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("chibang", "chibang", res_id, action_name, dir_num);
}

void FillChibangAnimPath(int res_id, std::string_view action_name, int dir_num, AnimPath& into) {
  SheetPerDirection("chibang", "chibang", res_id, action_name, dir_num, into);
}

AnimPath GetChibangBigAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("big/chibang", "big_chibang", res_id, action_name, dir_num);
}

AnimPath GetMountAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerAction("mount", res_id, action_name, dir_num);
}

AnimPath GetMountUpAnimPath(int res_id, std::string_view action_name, int dir_num) {
  // The added "f" names a separate sheet beside that of GetMountAnimPath: "run" becomes
  // "runf.png".
  return SheetPerAction("mount", res_id, fmt::format("{}f", action_name), dir_num);
}

AnimPath GetPeriAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("peri", "peri", res_id, action_name, dir_num);
}

AnimPath GetSpriteAnimPath(int res_id, std::string_view action_name, int dir_num) {
  // The folder and prefix are "spirit", not "sprite".
  return SheetPerDirection("spirit", "spirit", res_id, action_name, dir_num);
}

AnimPath GetFaBaoAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("fabao", "fabao", res_id, action_name, dir_num);
}

AnimPath GetTruckAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerAction("truck", res_id, action_name, dir_num);
}

AnimPath GetMonsterAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("monster", "monster", res_id, action_name, dir_num);
}

void FillMonsterAnimPath(int res_id, std::string_view action_name, int dir_num, AnimPath& into) {
  SheetPerDirection("monster", "monster", res_id, action_name, dir_num, into);
}

AnimPath GetNpcAnimPath(int res_id, std::string_view action_name, int dir_num) {
  return SheetPerDirection("npc", "npc", res_id, action_name, dir_num);
}

AnimPath GetDecorationAnimPath(int res_id) {
  return SheetPerId("decoration", res_id);
}

AnimPath GetEffectAnimPath(int res_id) {
  return SheetPerId("effect", res_id);
}

// The effects 2 to 5 are those of the prayer and the god equipment, which play them as any other: no line of
// the log calls them an error.
AnimPath GetEffectUiAnimPath(int res_id) {
  return SheetPerId("effect_ui", res_id);
}

AnimPath GetFaceEffectAnimPath(int res_id) {
  return SheetPerId("face", res_id);
}

AnimPath GetDoorAnimPath() {
  return {"res/door/door.png", "door"};
}

std::string GetParticleSystemPath(int res_id) {
  return fmt::format("res/ps/{}.plist", res_id);
}

std::string GetAudioBgResPath(int res_id) {
  return fmt::format("res/audio/background/{}.mp3", res_id);
}

std::string GetAudioBgByString(std::string_view res_str) {
  return NamedPath("audio/background", res_str, "");
}

std::string GetAudioEffectResPath(int res_id) {
  return fmt::format("res/audio/effect/{}.mp3", res_id);
}

std::string GetAudioGuideEffectResPath(const Name& res_id) {
  return NamedPath("audio/guide_effect", res_id.text, ".mp3");
}

std::string PlistToPngPath(std::string_view path) {
  // "res/ps/12.plist" becomes "res/ps/12.png"; a path ending in ".PLIST" is left as it is.
  return SwapEnding(path, ".plist", ".png");
}

std::string PngToPlistPath(std::string_view path) {
  return SwapEnding(path, ".png", ".plist");
}

}  // namespace ostrel::ResPath
