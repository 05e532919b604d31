#pragma once

#include <cstdint>
#include <string>

#include "client/ports/ChatPort.h"
#include "engine/Color.h"

// How the chat strip writes a chat line and a horn line as rich text. Names and texts typed by players are
// escaped, so they show as typed and never become marks or links; only a line without a sender (the server's
// own notice) keeps its markup.
namespace ostrel::MainuiChatLines {

inline constexpr Color3B NAME_COLOR{0xe6, 0xdf, 0xb9};

// The colour of a channel's lines.
Color3B CHANNEL_COLOR(int channel_type);

// "[channel]" then "name：" and the text, or the voice item in place of the text of a voice line.
std::string LineMarkup(const ChatLine& line);
// The sender's name and colon in green, then the text.
std::string HornMarkup(const ChatLine& line);
// The voice item: its length when the file name is in the client's own form, else a plain mark.
std::string VoiceItem(const std::string& file_name);

}  // namespace ostrel::MainuiChatLines
