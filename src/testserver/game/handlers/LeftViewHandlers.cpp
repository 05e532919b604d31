/*
 * Builds records for the client's panel and sends them on two occasions: when a role's scene
 * changes and when a control command asks for one. Both go through Record, which lets the view
 * type's layout decide how many parameters there are and which are numbers or texts, and throws
 * ControlError when there is no layout. No state is kept here; the table is looked up again at
 * each scene change.
 */
#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/handlers/CampWarHandlers.h"
#include "testserver/game/handlers/GuildAreaHandlers.h"
#include "testserver/game/handlers/LeftViewHandlers.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/fuben/CommonLeftViewConfig.json";
constexpr uint32_t PANEL_SECONDS = 600;

// A record of the view type with the parameters its layout names, taken from `params` where given (a number
// or a text, by the kind the layout asks for) and empty or 0 elsewhere.
CommonLeftViewInfo Record(int view_type, int open_state, uint32_t remain, const Json& params) {
  CommonLeftViewInfo info{.viewType = static_cast<uint8_t>(view_type),
                          .openState = static_cast<int8_t>(open_state)};
  const LeftViewLayout* layout = FindLeftViewLayout(view_type);
  if (layout == nullptr) throw ControlError(fmt::format("no view type {}", view_type));
  if (layout->isShowRemainTime) info.remainTime = remain;
  // One parameter per character of `kinds`: 'n' makes a number, any other character a text.
  // `params` is one flat list, so `first` says where a group starts: after a paramList of three
  // characters, otherParam reads from index 3.
  const auto fill = [&](std::string_view kinds, std::vector<LeftViewParam>& out, size_t first) {
    for (size_t index = 0; index < kinds.size(); ++index) {
      const Json given = params.At(first + index);
      out.push_back(kinds[index] == 'n' ? LeftViewParam{.number = static_cast<uint32_t>(given.AsInt64())}
                                        : LeftViewParam{.text = given.AsString()});
    }
  };
  fill(layout->paramList, info.params, 0);
  fill(layout->otherParam, info.otherParam, layout->paramList.size());
  return info;
}

}  // namespace

void AddLeftViewHandlers(Game& game, ControlRegistry& control, const std::shared_ptr<SceneRules>& scenes) {
  scenes->scene_changed
      .Connect([&game](Session* session, const Role* role) {
        const Json rows = game.world.Table(TABLE)["ViewConfig"];
        for (size_t index = 0; index < rows.Size(); ++index) {
          for (const Json& scene : rows.At(index)["sceneIdList"].Items()) {
            if (scene.AsInt() != role->scene_id) continue;
            // A row's position is its view type, counted from 1: the row at index 4 is type 5.
            // Moving rows in the table therefore renumbers the panels.
            const int view_type = static_cast<int>(index) + 1;
            // The camp battle and the guild demon tell their own figures.
            if (view_type == CAMP_WAR_VIEW || view_type == GUILD_DEMON_VIEW) continue;
            Log(fmt::format("panel {} told to role {} in scene {}", view_type, role->id, role->scene_id));
            session->Send(SCCommonLeftViewInfo{.info = Record(view_type, 1, PANEL_SECONDS, Json::Array())});
          }
        }
      })
      .Detach();
  control.Add("game/leftview/show", [&game](const Json& args) {
    Session& session = ControlSession(game, args);
    // Unlike the scene change, this also sends the two types skipped above.
    session.Send(SCCommonLeftViewInfo{.info = Record(args["view_type"].AsInt(), args["open_state"].AsInt(1),
                                                     static_cast<uint32_t>(args["remain_time"].AsInt64()),
                                                     args["params"])});
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
