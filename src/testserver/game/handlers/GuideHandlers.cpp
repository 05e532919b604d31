#include <fmt/core.h>

#include <map>
#include <memory>

#include "client/protocolcommon/protocol/NoticeMessages.h"
#include "client/protocolcommon/protocol/PlayerStateMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

constexpr int32_t MAX_ID = 0xFFFF;  // Each half of the answer holds 16 bits.

// A role's tutorial progress: the guide to start again at login, and the current next-function preview.
struct GuideProgress {
  int32_t guide_id = 0;
  int32_t preview_id = 0;
};

class GuideRules {
 public:
  void Serve(Session& session, const CSGetGuideInfo& request) {
    GuideProgress& progress = progress_[session.role_id];
    if (request.op_type == 0) {
      session.Send(SCGuideInfoMsg{.guideInfo = progress.guide_id | (progress.preview_id << 16)});
      return;
    }
    if (request.op_type != 1) return Refuse(session, "no such operation");
    if (request.value < 0 || request.value > MAX_ID) return Refuse(session, "the value does not fit 16 bits");
    if (request.flag == 0) {
      progress.guide_id = request.value;
    } else if (request.flag == 1) {
      progress.preview_id = request.value;
    } else {
      Refuse(session, "no such value");
    }
  }

  Json State(uint32_t role_id) const {
    const auto found = progress_.find(role_id);
    const GuideProgress progress = found != progress_.end() ? found->second : GuideProgress{};
    return Json::Object({{"guide_id", progress.guide_id}, {"preview_id", progress.preview_id}});
  }

 private:
  static void Refuse(const Session& session, std::string_view why) {
    Log(fmt::format("guide save of role {} refused: {}", session.role_id, why));
  }

  std::map<uint32_t, GuideProgress> progress_;
};

}  // namespace

void AddGuideHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<GuideRules>();
  game.On<CSGetGuideInfo>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetGuideInfo& request) {
    rules->Serve(session, request);
  });
  control.Add("game/guide/open", [&game](const Json& args) {
    ControlSession(game, args).Send(SCGuideOpenByServer{.guideId = args["guide_id"].AsInt()});
    return Json::Object();
  });
  control.Add("game/guide/state",
              [&game, rules](const Json& args) { return rules->State(ControlSession(game, args).role_id); });
}

}  // namespace ostrel::testserver
