#include "client/game/tips/TipText.h"

#include "client/config/Language.h"
#include "client/gameui/richtext/RichTextUtil.h"

namespace ostrel::TipText {

std::string Colored(std::string_view hex, std::string_view text) {
  return "{wordcolor;" + std::string(hex) + ";" + RichTextUtil::Escape(text) + "}";
}

std::string ButtonLabel(TipHandle code) {
  return Language::Find("Tip", "ButtonLabel", static_cast<int>(code)).value_or("");
}

std::string ProfName(int prof) {
  return Language::Find("Common", "ProfName", prof).value_or("");
}

}  // namespace ostrel::TipText
