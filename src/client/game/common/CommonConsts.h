#pragma once

#include <cstdint>

// Constants of the whole game.
namespace ostrel::COMMON_CONSTS {

inline constexpr char FONT[] = "res/fonts/default.ttf";  // The font of every interface text.

inline constexpr int MAX_LOOPS = 999999;          // The loop count of an animation that never ends.
inline constexpr int MAX_NORMAL_EQUIP_PART = 18;  // The number of ordinary equipment cells.
inline constexpr int64_t INVALID_OBJID = 0;
inline constexpr int SCENE_CAMERA_OFFSET_Y =
    40;  // World pixels by which the view centre sits above the role.
// Novice protection: below this level a player neither attacks other players nor is attacked by them.
inline constexpr int XIN_SHOU_LEVEL = 50;
// The titles of the three red-name grades, in the range of worn-title ids that no title table uses.
inline constexpr int EVIL_TITLE_1 = 201;
inline constexpr int EVIL_TITLE_2 = 202;
inline constexpr int EVIL_TITLE_3 = 203;
inline constexpr int SERVER_TIME_OFFSET = 1262275200;  // The Unix time of 2010-01-01 00:00 UTC+8.

// The big chat faces.
inline constexpr int BIGCHATFACE_ID_FIRST = 50;
inline constexpr int BIGCHATFACE_ID_LAST = 63;
// The big emotes a role shows over its head, numbered 1 to 34 as the face picker's big page sends them; the
// emote k plays the face sheet 99 + k.
inline constexpr int BIG_FACE_ID_FIRST = 1;
inline constexpr int BIG_FACE_ID_LAST = 34;

// Layers of the interface root, lowest first. Ordinary windows are at 0.
inline constexpr int ZORDER_FB_PANEL = 10;  // Dungeon panels.
inline constexpr int ZORDER_ITEM_TIPS = 100;
inline constexpr int ZORDER_LOGIN = 200;
inline constexpr int ZORDER_AGENT_LOGIN = 300;
inline constexpr int PANEL_MAX_ZORDER =
    1000;  // The top window layer; the role deletion dialog stands at ten times this.
inline constexpr int ZORDER_GUIDE = 20000;
inline constexpr int ZORDER_SYSTEM_EFFECT = 30000;
inline constexpr int ZORDER_CHANGE_SCENE = 40000;
inline constexpr int ZORDER_SYSTEM_HINT = 50000;
inline constexpr int ZORDER_MAX = 60000;  // Dialogs that must cover every window.
inline constexpr int ZORDER_ENDGAME = 70000;
inline constexpr int ZORDER_ERROR = 80000;

// The item ids under which money and experience are shown in item cells.
inline constexpr int VIRTUAL_ITEM_EXP = 65001;
inline constexpr int VIRTUAL_ITEM_COIN = 65002;
inline constexpr int VIRTUAL_ITEM_BIND_COIN = 65003;
inline constexpr int VIRTUAL_ITEM_BINDGOL = 65004;  // Bound ingots.
inline constexpr int VIRTUAL_ITEM_HORNOR = 65005;
inline constexpr int VIRTUAL_ITEM_SHENGWANG = 65006;
inline constexpr int VIRTUAL_ITEM_NVWASHI = 65007;
inline constexpr int VIRTUAL_ITEM_XIANHUN = 65008;
inline constexpr int VIRTUAL_ITEM_YUANLI = 65009;
inline constexpr int VIRTUAL_ITEM_ACHIEVE_POINT = 65010;  // Ours: the achievements' points in reward cells.
inline constexpr int VIRTUAL_ITEM_YB = 65011;             // Ours: ingots in reward cells.

}  // namespace ostrel::COMMON_CONSTS

namespace ostrel {

// The topmost layer of the interface.
inline constexpr int MAX_VIEW_ZORDER = 90000;

}  // namespace ostrel
