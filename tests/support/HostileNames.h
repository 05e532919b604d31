#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "client/gameui/richtext/Markup.h"
#include "engine/widgets/XRichText.h"

namespace ostrel::test {

// Names a player could type that spell markup, or text that an escape could spoil: each must show as it
// was typed wherever it enters markup, and open no mark.
inline std::vector<std::string> HostileNames() {
  return {"}{openLink;1;2}",
          "{",
          "}",
          ";",
          "\\",
          "a\\}b{",
          "x}{wordcolor;ff0000;{openLink;walk;3;4}}",
          "<(ff0000)red>",
          "$1$",
          "\xEF\xB7\x90\xEF\xB7",  // A stand-in of the escape itself.
          std::string(300, '}') + std::string(300, '{'),
          "",
          "安妮"};
}

// What a player reads of marked-up text, as the client's parser splits it.
struct ReadMarkup {
  std::vector<std::string> words;  // The words of its marks, in order.
  std::string text;                // Its plain runs and the texts of its colour and name marks.
};

inline ReadMarkup Read(std::string_view markup) {
  ReadMarkup read;
  for (const RichTextUtil::MarkupPiece& piece :
       RichTextUtil::Parse2Table(RichTextUtil::ParseServerColor(markup))) {
    if (const auto* plain = std::get_if<std::string>(&piece)) {
      read.text += *plain;
      continue;
    }
    const RichTextUtil::Mark& mark = std::get<RichTextUtil::Mark>(piece);
    read.words.push_back(mark.front());
    if (mark.front() == "wordcolor" || mark.front() == "rolename")
      read.text += RichTextUtil::FieldOf(mark, 2);
  }
  return read;
}

// The text a rich text draws when it draws nothing but text runs (no link, picture or other node); nothing
// when it draws anything else.
inline std::optional<std::string> DrawnPlain(const XRichText& rich) {
  std::string text;
  for (const XRichElement& element : rich.getElements()) {
    const auto* run = std::get_if<XRichElementText>(&element);
    if (run == nullptr) return std::nullopt;
    text += run->text;
  }
  return text;
}

}  // namespace ostrel::test
