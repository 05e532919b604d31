#pragma once

#include <string>
#include <string_view>

// The escape of the game's rich-text markup ("{word;field;...}" marks, "<(RRGGBB)text>" colour tags), shared by
// the client, which draws markup, and the server, which writes texts that the clients draw as markup.
namespace ostrel {

// Makes a name, or any other text from a player or the server, safe to insert anywhere in rich text or
// font-tag markup, inside a mark's field too: it is drawn as it was and never becomes a mark or a tag.
// The answer is for markup only; a plain label takes the text itself.
std::string EscapeMarkup(std::string_view text);
// The way back, which the client's parsers take once a text is split.
std::string UnescapeMarkup(std::string_view text);

}  // namespace ostrel
