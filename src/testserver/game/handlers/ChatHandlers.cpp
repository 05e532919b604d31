#include <fmt/core.h>

#include <string>
#include <string_view>

#include "client/protocolcommon/protocol/ChatMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

// A line longer than this is refused.
constexpr size_t MAX_CONTENT_BYTES = 1024;
constexpr size_t MAX_DIGITS = 19;

// Who hears a channel's lines. This server has no guilds and no teams, so their lines reach the speaker only.
enum class Audience { WORLD, SCENE, SPEAKER };

std::optional<Audience> AudienceOf(int channel_type) {
  switch (channel_type) {
    case CHANNEL_TYPE::WORLD:
    case CHANNEL_TYPE::SPEAKER:
    case CHANNEL_TYPE::CAMP:
    case CHANNEL_TYPE::SELL:
      return Audience::WORLD;
    case CHANNEL_TYPE::NEAR:
    case CHANNEL_TYPE::SCENE:
      return Audience::SCENE;
    case CHANNEL_TYPE::GUILD:
    case CHANNEL_TYPE::TEAM:
    case CHANNEL_TYPE::BIGTEAM:
      return Audience::SPEAKER;
    default:
      return std::nullopt;
  }
}

bool TakeDigits(std::string_view& text) {
  size_t count = 0;
  while (count < text.size() && count < MAX_DIGITS && text[count] >= '0' && text[count] <= '9') ++count;
  text.remove_prefix(count);
  return count > 0;
}

bool TakeText(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

// A voice line names its file as the client makes it, "sound_<time>_<roleid>_<tenths>.amr", with the
// speaker's own role id.
bool IsVoiceName(std::string_view name, uint32_t role_id) {
  return TakeText(name, "sound_") && TakeDigits(name) &&
         TakeText(name, "_" + std::to_string(role_id) + "_") && TakeDigits(name) && TakeText(name, ".amr") &&
         name.empty();
}

}  // namespace

void AddChatHandlers(Game& game) {
  game.On<CSChatReq>(Stage::IN_WORLD, [](Game& game, Session& session, const CSChatReq& request) {
    const Role* speaker = game.world.FindRole(session.role_id);
    const std::optional<Audience> audience = AudienceOf(request.channel_type);
    const auto refuse = [&](std::string_view reason) {
      Log(fmt::format("chat line of role {} on channel {} refused: {}", session.role_id, request.channel_type,
                      reason));
    };
    if (speaker == nullptr) return refuse("no such role");
    if (!audience) return refuse("no such channel");
    if (request.content.empty() || request.content.size() > MAX_CONTENT_BYTES) return refuse("bad length");
    if (request.content_type == CHAT_CONTENT_TYPE::AUDIO && !IsVoiceName(request.content, speaker->id)) {
      return refuse("not a voice file name of the speaker");
    }
    const SCChannelChatAck line{.channel_type = request.channel_type,
                                .name = speaker->name,
                                .content = request.content,
                                .content_type = request.content_type};
    for (Session* listener : game.Sessions(Stage::IN_WORLD)) {
      const Role* role = game.world.FindRole(listener->role_id);
      if (role == nullptr) continue;
      const bool hears = *audience == Audience::WORLD ||
                         (*audience == Audience::SCENE && role->scene_id == speaker->scene_id) ||
                         listener == &session;
      if (hears) listener->Send(line);
    }
  });
}

}  // namespace ostrel::testserver
