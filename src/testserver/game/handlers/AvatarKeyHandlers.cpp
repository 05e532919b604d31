#include <cstdint>
#include <limits>

#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/AvatarPictureStore.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/AvatarKeyHandlers.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr size_t MAX_LISTED = std::numeric_limits<uint16_t>::max();  // What the list's count can say.

// The keys of each role's uploaded head pictures. A role takes keys only once the avatar host holds both of
// its pictures; 0 and 0 go back to the default head. Every role in the world hears of a change, and a role
// that enters hears the keys of every role with an uploaded head.
class AvatarKeyRules {
 public:
  explicit AvatarKeyRules(Game& game) : game_(game), keys_(game.world, "role_avatar_keys") {}

  void Set(Session& session, const CSSetAvatarTimeStamp& request) {
    const AvatarKeyEntry keys{.role_id = session.role_id,
                              .avatar_key_big = request.avatar_key_big,
                              .avatar_key_small = request.avatar_key_small};
    const bool is_default = keys.avatar_key_big == 0 && keys.avatar_key_small == 0;
    if (!is_default && (keys.avatar_key_big == 0 || keys.avatar_key_small == 0))
      return RefuseWithTip(session, "head keys", "one key is 0", "头像设置失败，请重新上传");
    if (!is_default && !AvatarPictureStore(game_.world.Store()).HasBoth(session.role_id))
      return RefuseWithTip(session, "head keys", "the pictures were not uploaded",
                           "头像尚未上传，请重新上传");
    const bool kept =
        is_default
            ? keys_.Erase(session.role_id)
            : keys_.Write(session.role_id,
                          Json::Object({{"big", keys.avatar_key_big}, {"small", keys.avatar_key_small}}));
    if (!kept)
      return RefuseWithTip(session, "head keys", "the store did not take them", TIP_TRY_AGAIN);
    const SCRoleAvatarKeys told{.avatar_list = {keys}};
    for (Session* other : game_.Sessions(Stage::IN_WORLD)) other->Send(told);
  }

  void TellAll(Session& session) {
    SCRoleAvatarKeys told;
    for (const auto& [role_id, record] : keys_.ReadAll()) {
      if (told.avatar_list.size() == MAX_LISTED) break;
      told.avatar_list.push_back({.role_id = static_cast<uint32_t>(role_id),
                                  .avatar_key_big = record["big"].AsInt(),
                                  .avatar_key_small = record["small"].AsInt()});
    }
    if (!told.avatar_list.empty()) session.Send(told);
  }

 private:
  Game& game_;
  KeptRecords keys_;
};

}  // namespace

void AddAvatarKeyHandlers(Game& game) {
  auto rules = std::make_shared<AvatarKeyRules>(game);
  game.On<CSSetAvatarTimeStamp>(Stage::IN_WORLD,
                                [rules](Game&, Session& session, const CSSetAvatarTimeStamp& request) {
                                  rules->Set(session, request);
                                });
  game.role_entered.Connect([rules](Session* session, Role*) { rules->TellAll(*session); }).Detach();
}

}  // namespace ostrel::testserver
