/*
 * Answers a request for a big emote by checking its group and number, then sending one and the
 * same broadcast to the sender and to each watcher that the scene rules list for the role.
 */
#include "testserver/game/handlers/BigFaceHandlers.h"

#include <fmt/core.h>

#include "protocolcommon/protocol/ChatMessages.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr int BIG_FACE_GROUP = 1;
constexpr int BIG_FACE_LAST = 34;

}  // namespace

void AddBigFaceHandlers(Game& game, std::shared_ptr<SceneRules> scenes) {
  game.On<CSVipFaceReq>(Stage::IN_WORLD, [scenes](Game& game, Session& session, const CSVipFaceReq& request) {
    const Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    // Both ends of the range are allowed: 1 and 34 pass, 0 and 35 are refused.
    if (request.vip_face_groud != BIG_FACE_GROUP || request.vip_face_id < 1 ||
        request.vip_face_id > BIG_FACE_LAST) {
      return RefuseWithTip(
          session, fmt::format("big emote {} of group {}", request.vip_face_id, request.vip_face_groud),
          "no such emote", "没有这个表情");
    }
    const SCVipFaceBroadcast shown{.obj_id = role->ObjId(),
                                   .face_groud = request.vip_face_groud,
                                   .face_id = request.vip_face_id,
                                   .name = role->name};
    // The sender is served directly, whether or not it is among its own watchers; the loop skips
    // it so that it does not get the emote twice.
    session.Send(shown);
    for (Session* watcher : scenes->Watchers(role->id))
      if (watcher != &session) watcher->Send(shown);
  });
}

}  // namespace ostrel::testserver
