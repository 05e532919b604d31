#include <fmt/core.h>

#include <memory>

#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/GuideHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

constexpr int32_t MAX_ID = 0xFFFF;  // Each half of the answer holds 16 bits.

// A role's tutorial progress: the guide to start again at login, and the current next-function preview.
struct GuideProgress {
  int32_t guide_id = 0;
  int32_t preview_id = 0;

  Json ToJson() const { return Json::Object({{"guide_id", guide_id}, {"preview_id", preview_id}}); }
  static GuideProgress FromJson(const Json& record) {
    return {.guide_id = record["guide_id"].AsInt(), .preview_id = record["preview_id"].AsInt()};
  }
};

// The progress is kept in the store, so that a role that comes back, after a restart too, goes on where it
// stopped instead of starting the tutorial again.
class GuideRules {
 public:
  explicit GuideRules(World& world) : progress_(world, "role_guide") {}

  void Serve(Session& session, const CSGetGuideInfo& request) {
    GuideProgress progress = progress_.Of(session.role_id);
    if (request.op_type == 0) {
      session.Send(SCGuideInfoMsg{.guideInfo = progress.guide_id | (progress.preview_id << 16)});
      return;
    }
    if (request.op_type != 1) return Refuse(session, fmt::format("no operation {}", request.op_type));
    if (request.value < 0 || request.value > MAX_ID) return Refuse(session, "the value does not fit 16 bits");
    if (request.flag == 0) {
      progress.guide_id = request.value;
    } else if (request.flag == 1) {
      progress.preview_id = request.value;
    } else {
      return Refuse(session, fmt::format("no value {}", request.flag));
    }
    if (!progress_.Keep(session.role_id, progress)) Refuse(session, "the store did not take it");
  }

  Json State(uint32_t role_id) { return progress_.Of(role_id).ToJson(); }
  // Sets up the preview a role has reached, as its claims would have saved it.
  bool SetPreview(uint32_t role_id, int32_t preview_id) {
    if (preview_id < 0 || preview_id > MAX_ID) return false;
    GuideProgress progress = progress_.Of(role_id);
    progress.preview_id = preview_id;
    return progress_.Keep(role_id, progress);
  }

 private:
  static void Refuse(Session& session, std::string_view why) {
    RefuseWithTip(session, "guide save", why, "新手引导进度未能保存");
  }

  KeptStates<GuideProgress> progress_;
};

}  // namespace

void AddGuideHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<GuideRules>(game.world);
  game.On<CSGetGuideInfo>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetGuideInfo& request) {
    rules->Serve(session, request);
  });
  control.Add("game/guide/open", [&game](const Json& args) {
    ControlSession(game, args).Send(SCGuideOpenByServer{.guideId = args["guide_id"].AsInt()});
    return Json::Object();
  });
  control.Add("game/guide/set_preview", [&game, rules](const Json& args) {
    const uint32_t role_id = ControlSession(game, args).role_id;
    if (!rules->SetPreview(role_id, args["preview_id"].AsInt()))
      throw ControlError("the preview is not kept");
    return Json::Object();
  });
  control.Add("game/guide/state",
              [&game, rules](const Json& args) { return rules->State(ControlSession(game, args).role_id); });
}

}  // namespace ostrel::testserver
