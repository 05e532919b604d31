#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/ChatHandlers.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

// A line longer than this is refused.
constexpr size_t MAX_CONTENT_BYTES = 1024;
constexpr size_t MAX_DIGITS = 19;

// What the player is told when a guild or team line has nobody to go to.
constexpr const char* TIP_NO_GUILD = "你还没有加入行会";
constexpr const char* TIP_NO_TEAM = "你还没有队伍";

// Who hears a channel's lines.
enum class Audience { WORLD, SCENE, GUILD, TEAM };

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
      return Audience::GUILD;
    case CHANNEL_TYPE::TEAM:
    case CHANNEL_TYPE::BIGTEAM:
      return Audience::TEAM;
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

// The guild a role belongs to, 0 for none: its guild attribute follows its membership.
int64_t GuildIdOf(const Role& role) {
  return static_cast<int64_t>(role.attr.Get(OBJ_ATTR::ACTOR_GUILD_ID));
}

// Sends a line to every role of the audience that is in the world; `speaker` hears its own. `team` holds the
// speaker's team for a team line.
void Relay(Game& game, const Role& speaker, Audience audience, const SCChannelChatAck& line,
           const Session* own = nullptr, const std::vector<uint32_t>& team = {}) {
  for (Session* listener : game.Sessions(Stage::IN_WORLD)) {
    const Role* role = game.world.FindRole(listener->role_id);
    if (role == nullptr) continue;
    bool hears = listener == own;
    switch (audience) {
      case Audience::WORLD:
        hears = true;
        break;
      case Audience::SCENE:
        hears = hears || role->scene_id == speaker.scene_id;
        break;
      case Audience::GUILD:
        hears = hears || GuildIdOf(*role) == GuildIdOf(speaker);
        break;
      case Audience::TEAM:
        hears = hears || std::ranges::find(team, role->id) != team.end();
        break;
    }
    if (hears) listener->Send(line);
  }
}

// A role below a channel's level is refused, and told so on its screen.
bool MaySpeak(Session& session, const Role& speaker, int channel_type) {
  const int level = ChannelLv(channel_type);
  if (speaker.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) >= level) return true;
  session.Send(SCSystemTipsMsg{.tips_type = tagTipmsgType::ttTipmsgWindow,
                               .content = fmt::format("{}级才能在该频道发言", level)});
  return false;
}

// The horn items: the small one (this server) and the big one (all servers).
constexpr int SMALL_HORN_ITEM = 26908;
constexpr int BIG_HORN_ITEM = 26907;

int HornItemOf(int speaker_type) {
  return speaker_type == SPEAKER_TYPE::SPEAKER_TYPE_CROSS ? BIG_HORN_ITEM : SMALL_HORN_ITEM;
}

// What a horn line costs: one item of the chosen horn from the bag or, without one, one of the horns the role
// has left.
class HornPurse {
 public:
  explicit HornPurse(Game& game) : game_(game), items_(game), left_(game.world, "role_horns", 0) {}

  // A role that is not in the world is told when it next sends a horn line. False, logged, when the store
  // cannot take the count.
  bool SetLeft(uint32_t role_id, uint32_t count, Session* session) {
    if (!left_.Keep(role_id, count)) return false;
    if (session != nullptr) session->Send(SCSurplusHornCount{.count = count});
    return true;
  }

  // The horns the role has left, as its client is told at each entry.
  void TellLeft(Session& session) {
    session.Send(
        SCSurplusHornCount{.count = static_cast<uint32_t>(std::max<int64_t>(0, left_.Of(session.role_id)))});
  }

  // Pays for one horn line of a SPEAKER_TYPE; false, with the reason logged and the player told, when the
  // role cannot. The bag change is written in one transaction and told to the client only once it is
  // committed, before the line is relayed.
  bool Pay(Session& session, int speaker_type) {
    const uint32_t role_id = session.role_id;
    int item_id = HornItemOf(speaker_type);
    if (items_.Count(role_id, item_id) <= 0) item_id = 0;
    const auto refuse = [&](std::string_view reason, std::string tip) {
      RefuseWithTip(session, "a horn line", reason, std::move(tip));
      return false;
    };
    if (item_id == 0) {
      const int64_t left = left_.Of(role_id);
      if (left <= 0) {
        return refuse("no horn item of its kind and no horns left",
                      speaker_type == SPEAKER_TYPE::SPEAKER_TYPE_CROSS ? "没有大喇叭" : "没有小喇叭");
      }
      if (!left_.Keep(role_id, left - 1)) return refuse("the store failed", TIP_TRY_AGAIN);
      session.Send(SCSurplusHornCount{.count = static_cast<uint32_t>(left - 1)});
      return true;
    }
    const bool done = game_.world.Store().Transact("spend a horn", [&](SQLite::Database&) {
      if (!items_.Consume(role_id, item_id, 1)) throw std::runtime_error("the horn item could not be taken");
    });
    if (!done) {
      items_.Forget();
      return refuse("the store failed", TIP_TRY_AGAIN);
    }
    items_.Tell();
    return true;
  }

 private:
  Game& game_;
  BagEquipmentItems items_;
  KeptCounts left_;  // Horns left by role id, kept in the store.
};

}  // namespace

void AddChatHandlers(Game& game, ControlRegistry& control, const std::shared_ptr<Bots>& bots,
                     TeamQuery teams) {
  auto horns = std::make_shared<HornPurse>(game);
  control.Add("game/chat/bot_say", [&game, bots](const Json& args) {
    bots->All();
    Role* bot = bots->Find(args["name"].AsString());
    if (bot == nullptr) throw ControlError("no bot has that name");
    const int channel = args["channel"].AsInt(CHANNEL_TYPE::WORLD);
    const std::optional<Audience> audience = AudienceOf(channel);
    if (!audience || *audience == Audience::GUILD || *audience == Audience::TEAM)
      throw ControlError("a bot cannot speak on that channel");
    const std::string content = args["content"].AsString();
    if (content.empty() || content.size() > MAX_CONTENT_BYTES) throw ControlError("bad length");
    // A voice line names a file the voice host keeps under the bot's own role id ("voice/bot_clip").
    const bool is_voice = args["voice"].AsBool(false);
    if (is_voice && !IsVoiceName(content, bot->id)) throw ControlError("not a voice file name of the bot");
    Relay(game, *bot, *audience,
          SCChannelChatAck{.channel_type = static_cast<uint8_t>(channel),
                           .name = bot->name,
                           .content = content,
                           .content_type = is_voice ? CHAT_CONTENT_TYPE::AUDIO : CHAT_CONTENT_TYPE::TEXT});
    return Json::Object({{"name", bot->name}, {"role_id", static_cast<int64_t>(bot->id)}});
  });
  control.Add("game/chat/tip", [&game](const Json& args) {
    const int tips_type = args["tips_type"].AsInt(128);
    if (tips_type < 0 || tips_type > 0xffff) throw ControlError("tips_type is 16 bits");
    const SCSystemTipsMsg tip{.tips_type = static_cast<uint16_t>(tips_type),
                              .content = args["content"].AsString()};
    for (Session* session : game.Sessions(Stage::IN_WORLD)) session->Send(tip);
    return Json::Object({});
  });
  game.role_entered
      .Connect([horns](Session* session, Role* role) {
        if (session != nullptr && role != nullptr) horns->TellLeft(*session);
      })
      .Detach();
  control.Add("game/chat/horn_count", [&game, horns](const Json& args) {
    const int count = args["count"].AsInt(-1);
    if (count < 0) throw ControlError("count must be 0 or more");
    const Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no role has that name");
    if (!horns->SetLeft(role->id, static_cast<uint32_t>(count), game.SessionOf(role->id)))
      throw ControlError("the store cannot take the horns");
    return Json::Object({});
  });
  game.On<CSPrivateChatReq>(Stage::IN_WORLD, [bots](Game& game, Session& session,
                                                    const CSPrivateChatReq& request) {
    const Role* speaker = game.world.FindRole(session.role_id);
    if (speaker == nullptr) return;
    if (request.content.empty() || request.content.size() > MAX_CONTENT_BYTES) {
      return RefuseWithTip(session, "a private line", "bad length", "发言内容长度不正确");
    }
    if (!MaySpeak(session, *speaker, CHANNEL_TYPE::PRIVATE)) {
      return Log(fmt::format("private line of role {} refused: below the channel's level", session.role_id));
    }
    bots->All();
    const Role* target = game.world.FindRole(request.target_name);
    if (target == nullptr)
      return RefuseWithTip(session, "a private line", fmt::format("no role {}", request.target_name),
                           "该玩家不存在");
    if (bots->IsBot(target->id)) {
      // A bot answers as its script says, after its answer time, to the speaker if it is still there.
      const BotScript* script = bots->ScriptOf(target->id);
      if (script->reply.empty()) return;
      bots->Answer(target->id, [&game, speaker_id = speaker->id, name = target->name,
                                reply = script->ReplyTo(request.content)] {
        if (Session* listener = game.SessionOf(speaker_id))
          listener->Send(SCPrivateChat{.name = name, .content = reply});
      });
      return;
    }
    Session* listener = game.SessionOf(target->id);
    if (listener == nullptr) {
      return RefuseWithTip(session, "a private line",
                           fmt::format("role {} is not in the world", target->name), "对方不在线");
    }
    listener->Send(SCPrivateChat{
        .name = speaker->name, .content = request.content, .content_type = request.content_type});
  });

  // A line of a channel; a horn line of the chat request is a small horn's.
  const auto serve_line = [horns, teams = std::move(teams)](
                              Game& game, Session& session, int channel_type, const std::string& content,
                              CHAT_CONTENT_TYPE content_type, int speaker_type) {
    const Role* speaker = game.world.FindRole(session.role_id);
    const std::optional<Audience> audience = AudienceOf(channel_type);
    const auto log_refusal = [&](std::string_view reason) {
      Log(fmt::format("chat line of role {} on channel {} refused: {}", session.role_id, channel_type,
                      reason));
    };
    const auto refuse = [&](std::string_view reason, std::string tip) {
      RefuseWithTip(session, fmt::format("a chat line on channel {}", channel_type), reason, std::move(tip));
    };
    if (speaker == nullptr) return log_refusal("no such role");
    if (!audience) return refuse("no such channel", TIP_NOT_POSSIBLE);
    if (content.empty() || content.size() > MAX_CONTENT_BYTES)
      return refuse("bad length", "发言内容长度不正确");
    if (content_type == CHAT_CONTENT_TYPE::AUDIO && !IsVoiceName(content, speaker->id)) {
      return refuse("not a voice file name of the speaker", "语音消息无效");
    }
    if (!MaySpeak(session, *speaker, channel_type)) return log_refusal("below the channel's level");
    if (*audience == Audience::GUILD && GuildIdOf(*speaker) == 0) return refuse("no guild", TIP_NO_GUILD);
    std::vector<uint32_t> team;
    if (*audience == Audience::TEAM) {
      team = teams(speaker->id);
      if (team.empty()) return refuse("no team", TIP_NO_TEAM);
    }
    if (channel_type == CHANNEL_TYPE::SPEAKER && !horns->Pay(session, speaker_type)) return;
    const SCChannelChatAck line{.channel_type = static_cast<uint8_t>(channel_type),
                                .name = speaker->name,
                                .content = content,
                                .content_type = content_type};
    Relay(game, *speaker, *audience, line, &session, team);
  };
  game.On<CSChatReq>(Stage::IN_WORLD, [serve_line](Game& game, Session& session, const CSChatReq& request) {
    serve_line(game, session, request.channel_type, request.content, request.content_type,
               SPEAKER_TYPE::SPEAKER_TYPE_LOCAL);
  });
  game.On<CSSpeakerChatReq>(
      Stage::IN_WORLD, [serve_line](Game& game, Session& session, const CSSpeakerChatReq& request) {
        if (request.speaker_type != SPEAKER_TYPE::SPEAKER_TYPE_LOCAL &&
            request.speaker_type != SPEAKER_TYPE::SPEAKER_TYPE_CROSS) {
          return RefuseWithTip(session, "a horn line", fmt::format("no horn kind {}", request.speaker_type),
                               TIP_NOT_POSSIBLE);
        }
        serve_line(game, session, CHANNEL_TYPE::SPEAKER, request.content, request.content_type,
                   request.speaker_type);
      });
}

}  // namespace ostrel::testserver
