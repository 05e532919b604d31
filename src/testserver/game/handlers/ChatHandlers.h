#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/TeamHandlers.h"

namespace ostrel::testserver {

class Bots;

// The chat lines: a line of the world, horn, camp and trade channels reaches every role in the world, one of
// the near and scene channels the roles of the speaker's scene, one of the guild channel the members of the
// speaker's guild in the world, one of the team and big team channels the members of the speaker's team in
// the world (`teams` answers them). A voice line must name the speaker's own file in the client's form. Every
// refusal is logged and told to the player with a tip: a bad length, an unknown channel, a bad voice name, the
// level of a channel, no guild ("你还没有加入行会") or no team ("你还没有队伍"), the horn, and a private line
// to a role not in the world ("对方不在线"). A horn line (CSSpeakerChatReq, or a chat request on the horn
// channel, which counts as a small horn) costs an item of its horn, the small 26908 or the big 26907, else
// one of the horns the role has left (told at each entry); with neither it is refused with "没有小喇叭" or
// "没有大喇叭". The mall's common page sells both horns. A private line goes to the online role of that name;
// an online bot answers it with its script's reply after its answer time.
// Test control:
//   game/chat/bot_say {name, channel = 10, content, voice = false}  the bot speaks on a world or scene
//                                    channel; a voice line names a file of the bot's role id; answers {name,
//                                    role_id}
//   game/chat/tip {tips_type = 128, content}         SCSystemTipsMsg to every role in the world
//   game/chat/horn_count {role, count}               SCSurplusHornCount to that role
void AddChatHandlers(Game& game, ControlRegistry& control, const std::shared_ptr<Bots>& bots,
                     TeamQuery teams);

}  // namespace ostrel::testserver
