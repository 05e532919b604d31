#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a received chat content holds, read once. Another player's content is outside input: only three marks
// of it are trusted, a face of 01 to 32, an item with its 16 numeric fields and a position in a known scene
// inside its map; any other mark, and any mark that fails its check, stays plain text.
namespace ostrel::ChatContent {

enum class TokenKind { TEXT, FACE, ITEM, POINT, OTHER };

struct Token {
  TokenKind kind = TokenKind::TEXT;
  std::string text;                 // The plain text, or the whole mark as received for OTHER.
  std::vector<std::string> fields;  // Of a mark: the mark name first.
};

// The size of a scene's map in tiles, or nothing for an unknown scene.
using SceneSize = std::function<std::optional<std::pair<int, int>>(int scene_id)>;
// Reads the scene table.
SceneSize TableSceneSize();

std::vector<Token> Tokenise(std::string_view content, const SceneSize& scene_size);
// Rich text that draws the tokens: the trusted marks as marks, everything else as the text it was.
std::string SafeMarkup(const std::vector<Token>& tokens);
inline std::string SafeMarkup(std::string_view content, const SceneSize& scene_size) {
  return SafeMarkup(Tokenise(content, scene_size));
}

// A role name fit to stand in a mark's field: the mark characters "{", "}" and ";" are replaced.
std::string MarkSafeName(std::string_view name);

}  // namespace ostrel::ChatContent
