#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "protocolcommon/records/ItemRecord.h"

// What a touch on a link does, and the tables behind it, which other features read too.
namespace ostrel::RichTextUtil {

// The targets of links.
struct ItemLink {
  ItemRecord item;
};
struct PointLink {
  int scene_id = 0;
  int x = 0;
  int y = 0;
};
struct RoleLink {
  std::string role_name;
};
struct OpenLink {
  int link_type = 0;
};
struct FuncLink {
  std::string func;  // "name" or "name|parameter".
};
struct AutoFindLink {
  static constexpr int THIS_SCENE = -1;  // Any id below 0 is the scene that the player is in at the touch.
  static constexpr int CONTINUE_ESCORT = 1;

  int sceneId = THIS_SCENE;
  int posX = 0;
  int posY = 0;
  int clickType = 0;
};
struct MoveToLink {
  int row = 0;
};
struct NoAction {};

using Link =
    std::variant<NoAction, ItemLink, PointLink, RoleLink, OpenLink, FuncLink, AutoFindLink, MoveToLink>;

void FollowLink(const Link& link);

// Opens the window of an open-link type, or runs the act of a special one.
void DoByLinkType(int link_type);
// Walks to a point, as no part of a quest.
void FlyToPos(int scene_id, int x, int y);
// Asks the server to run a function.
void OnClickFuncLink(std::string_view func);
// Walks to a point and fights there, or continues the escort.
void OnClickAutoFindLink(const AutoFindLink& tab);

// Why a link last opened a window: an entry of Language's LinkOpenViewType. The window that reads it clears
// it.
inline std::optional<std::string> openViewType;

// A window that a link or an NPC opens.
struct ViewLinkCfg {
  std::string name;  // The label of a link that brings none.
  std::string_view view_name;
  std::optional<int> view_index;
  std::optional<int> view_type;  // The key of the reason that goes into `openViewType`.
};

// The special links, one type for each act.
struct DescTipAct {
  std::string content;
  std::string title;
};
struct MarryAlertAct {};
struct FlyNpcAct {
  int npc_id = 0;
  int scene_id = 0;
};
using SpecialLinkCfg = std::variant<DescTipAct, MarryAlertAct, FlyNpcAct>;

struct MoveToCfg {
  int TransmissionType = 0;
  int npc_id = 0;
  int scene_id = 0;
};

std::optional<ViewLinkCfg> GetOpenLinkCfg(int link_type);
std::optional<SpecialLinkCfg> GetSpecialLinkCfg(int index);
std::optional<ViewLinkCfg> GetClickNpcOpenViewCfg(int index);  // By the server's view type.
std::optional<MoveToCfg> GetMoveToCfg(int index);

}  // namespace ostrel::RichTextUtil
