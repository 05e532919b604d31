#pragma once

#include <string>
#include <string_view>

#include "client/game/common/ResPathFolders.h"

// The catalogue of resource paths, relative to the search paths. Nothing here looks at the disk.
//
// Names come from tables and from the server, so a name that holds a path separator or ".." is logged and
// refused: its path is the empty text, which names no resource.
namespace ostrel::ResPath {

// Effect ids that several features share.
inline constexpr int DirEffectBegin = 10000;  // From here on, an effect has one sheet per facing.
inline constexpr int SelectBlue = 3000;       // The selection ring of a friendly object.
inline constexpr int SelectRed = 3001;        // The selection ring of a hostile object.
inline constexpr int ScrollOff = 3002;        // An NPC with a quest to accept.
inline constexpr int ScrollOn = 3003;         // An NPC to hand a quest in to.
inline constexpr int ScrollGray = 3016;       // An NPC whose quest is in progress.
inline constexpr int UpLevel = 995;
inline constexpr int AutoGuaji = 996;  // Over the main role during auto-battle.
inline constexpr int AutoFindPath = 997;

// Textures. Those named by feature folder are in ResPathFolders.h.
std::string DefTexture();  // The stand-by icon of an item.
std::string GetItem(int icon_id);
std::string GetSkillWordIcon(int id);
std::string GetBuff(const Name& name);
std::string GetChatMark(const Name& name);
std::string GetFace(int index);
std::string GetNpcPic(int npc_id);
std::string GetGather(int res_id);
std::string GetStoneRes(int stone_type, int stone_level);
std::string GetMainuiRoot();
std::string GetFightRoot(const Name& name);  // No ending is added.
std::string GetBigPainting(const Name& name, bool is_jpg = false);
std::string GetPainting(const Name& name, bool is_jpg = false);
std::string GetOther(const Name& name);
std::string GetLogoPath();
std::string GetLoadingBgPath();

// Scenes and maps.
std::string GetSceneMapPath(int scene_id, int x, int y);  // The picture tile in column x and row y.
std::string GetGameMapConfigPath(int map_id);
std::string GetGameSmallMapPath(int scene_res_id);

// A sprite sheet and the name of an animation inside it.
struct AnimPath {
  std::string path;
  std::string name;

  bool operator==(const AnimPath&) const = default;
};

AnimPath GetRoleAnimPath(int res_id, std::string_view action_name, int dir_num);
// These write over `into` and reuse its storage, for the figures that change their sheets as they walk.
void FillRoleAnimPath(int res_id, std::string_view action_name, int dir_num, AnimPath& into);
void FillWuqiAnimPath(int res_id, std::string_view action_name, int dir_num, AnimPath& into);
void FillDouLiAnimPath(int res_id, std::string_view action_name, int dir_num, AnimPath& into);
void FillChibangAnimPath(int res_id, std::string_view action_name, int dir_num, AnimPath& into);
void FillMonsterAnimPath(int res_id, std::string_view action_name, int dir_num, AnimPath& into);
AnimPath GetRoleBigAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetWuqiAnimPath(int res_id, std::string_view action_name, int dir_num);  // Weapons.
AnimPath GetWuqiBigAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetWuqiEffAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetDouLiAnimPath(int res_id, std::string_view action_name, int dir_num);  // Hats.
AnimPath GetDouLiBigAnimPath(int res_id, std::string_view action_name, int dir_num, int sex = 0);
AnimPath GetChibangAnimPath(int res_id, std::string_view action_name, int dir_num);  // Wings.
AnimPath GetChibangBigAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetMountAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetMountUpAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetPeriAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetSpriteAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetFaBaoAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetTruckAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetMonsterAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetNpcAnimPath(int res_id, std::string_view action_name, int dir_num);
AnimPath GetDecorationAnimPath(int res_id);
AnimPath GetEffectAnimPath(int res_id);
AnimPath GetEffectUiAnimPath(int res_id);
AnimPath GetFaceEffectAnimPath(int res_id);
AnimPath GetDoorAnimPath();

// Particles and sounds.
std::string GetParticleSystemPath(int res_id);
std::string GetAudioBgResPath(int res_id);
std::string GetAudioBgByString(std::string_view res_str);  // A file name with its ending.
std::string GetAudioEffectResPath(int res_id);
std::string GetAudioGuideEffectResPath(const Name& res_id);

// Swap the ending of a path; a path with another ending is answered unchanged.
std::string PlistToPngPath(std::string_view path);
std::string PngToPlistPath(std::string_view path);

}  // namespace ostrel::ResPath
