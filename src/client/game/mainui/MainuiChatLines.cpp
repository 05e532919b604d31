/*
 * Builds the rich-text strings of chat and horn lines, where Text decides whether the content's
 * own markup counts and VoiceItem stands in for the content of a voice line.
 */
#include "client/game/mainui/MainuiChatLines.h"

#include "client/config/Language.h"
#include "client/config/TextFormat.h"
#include "client/game/chat/record/ChatVoiceFile.h"
#include "client/gameui/richtext/Markup.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/base/Log.h"

namespace ostrel::MainuiChatLines {
namespace {

// The text goes in as it is, so the caller must have escaped it; a raw brace in a name could end
// the mark early.
std::string Colored(std::string_view hex, std::string_view escaped) {
  return "{wordcolor;" + std::string(hex) + ";" + std::string(escaped) + "}";
}

// Voice is checked first because the content is then a file name, not words to show.
std::string Text(const ChatLine& line) {
  if (line.is_voice) return VoiceItem(line.content);
  if (line.name.empty()) return RichTextUtil::ParseServerColor(line.content);
  return RichTextUtil::Escape(line.content);
}

}  // namespace

Color3B CHANNEL_COLOR(int channel_type) {
  switch (channel_type) {
    case CHANNEL_TYPE::PRIVATE:
      return {0xff, 0x6e, 0xf5};
    case CHANNEL_TYPE::SPEAKER:
      return {0xff, 0xff, 0x00};
    case CHANNEL_TYPE::GUILD:
      return {0x3c, 0xd2, 0xff};
    case CHANNEL_TYPE::TEAM:
    case CHANNEL_TYPE::BIGTEAM:
      return {0x1e, 0xff, 0x00};
    case CHANNEL_TYPE::SYSTEM:
    case CHANNEL_TYPE::TIPMSG:
      return {0xff, 0x7f, 0x00};
    case CHANNEL_TYPE::WORLD:
      return {0xff, 0xe0, 0x8c};
    default:
      return {0xff, 0xff, 0xff};
  }
}

// A line from Ann with vip_grade 2 and the text hi becomes the bracketed channel, Ann, (vip), the
// colon and hi; the grade itself is not written. Without a name the text follows the bracket
// directly.
std::string LineMarkup(const ChatLine& line) {
  std::string markup = "[" + Language::Text("Chat", "Channel", line.channel_type) + "]";
  if (!line.name.empty()) {
    // The hex form of NAME_COLOR; the two have to change together.
    markup += Colored("e6dfb9", RichTextUtil::Escape(line.name));
    if (line.vip_grade > 0) markup += Colored("ffff00", "(vip)");
    markup += "：";
  }
  return markup + Text(line);
}

std::string HornMarkup(const ChatLine& line) {
  return Colored("00ff00", RichTextUtil::Escape(line.name) + ":") + Text(line);
}

std::string VoiceItem(const std::string& file_name) {
  const std::optional<ChatVoiceFile::Voice> voice = ChatVoiceFile::ParseName(file_name);
  if (!voice) {
    ErrorLog("[MainuiChat] a voice line with a file name of a foreign form, shown without its length");
    return Language::Text("Chat", "VoiceBroken");
  }
  // Dividing by 10.0 keeps the fraction: 35 tenths give 3.5, where whole-number division would
  // give 3.
  return Language::Format("Chat", "VoiceItem", NumberToText(voice->tenths / 10.0));
}

}  // namespace ostrel::MainuiChatLines
