/*
 * Cuts chat content into plain text and brace marks, checks each mark, and writes the tokens back
 * as rich text. Tokenise finds the marks and Classify picks the check by the mark's name; a mark
 * that fails keeps its full text and loses its fields. SafeMarkup then rebuilds accepted marks
 * field by field and escapes everything else. Map bounds come in through a SceneSize function, so
 * the checks themselves do not touch the config.
 */
#include "client/game/chat/ChatContent.h"

#include <algorithm>

#include "client/config/Config.h"
#include "client/config/ConfigManager.h"
#include "client/config/SceneConfig.h"
#include "client/gameui/richtext/Markup.h"
#include "engine/base/Text.h"

namespace ostrel::ChatContent {
namespace {

constexpr size_t ITEM_FIELDS = 16;

// At most 18 characters, sign included, because any such number fits a long long and std::stoll
// cannot overflow. A lone "-", a "+" or a space is refused, while leading zeros pass: "007" gives
// 7.
std::optional<long long> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  size_t start = text.front() == '-' ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  if (!std::all_of(text.begin() + static_cast<long>(start), text.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoll(std::string(text));
}

// The id needs exactly two characters: "05" passes, "5" and "33" do not.
bool IsFace(const std::vector<std::string>& fields) {
  if (fields.size() != 2 || fields[1].size() != 2) return false;
  const std::optional<long long> id = WholeNumber(fields[1]);
  return id && fields[1][0] != '-' && *id >= 1 && *id <= 32;
}

// The mark name, two free fields and the numbers, separated by ":". The free fields are not
// checked here; SafeMarkup escapes them.
bool IsItem(const std::vector<std::string>& fields) {
  if (fields.size() != 4) return false;
  const std::vector<std::string_view> values = SplitText(fields[3], ":");
  return values.size() == ITEM_FIELDS &&
         std::ranges::all_of(values, [](std::string_view v) { return WholeNumber(v).has_value(); });
}

bool IsPoint(const std::vector<std::string>& fields, const SceneSize& scene_size) {
  if (fields.size() != 5 || !scene_size) return false;
  const auto x = WholeNumber(fields[2]);
  const auto y = WholeNumber(fields[3]);
  const auto scene = WholeNumber(fields[4]);
  // The upper limit keeps the narrowing to int below from changing the scene id.
  if (!x || !y || !scene || *scene < 0 || *scene > INT32_MAX) return false;
  const std::optional<std::pair<int, int>> size = scene_size(static_cast<int>(*scene));
  // Tiles count from 0, so on a map 100 wide x may be 99 but not 100.
  return size && *x >= 0 && *y >= 0 && *x < size->first && *y < size->second;
}

Token Classify(std::string_view whole, std::string_view inside, const SceneSize& scene_size) {
  // The kind starts as OTHER and changes only when both name and check agree.
  Token token{.kind = TokenKind::OTHER, .text = std::string(whole)};
  for (std::string_view field : SplitText(inside, ";")) token.fields.emplace_back(field);
  const std::string& name = token.fields.front();
  if (name == "face" && IsFace(token.fields)) token.kind = TokenKind::FACE;
  if (name == "i" && IsItem(token.fields)) token.kind = TokenKind::ITEM;
  if (name == "point" && IsPoint(token.fields, scene_size)) token.kind = TokenKind::POINT;
  if (token.kind == TokenKind::OTHER) token.fields.clear();
  return token;
}

void AppendText(std::vector<Token>& tokens, std::string_view text) {
  // Empty text makes no token, so two adjoining marks stand directly next to each other.
  if (text.empty()) return;
  if (!tokens.empty() && tokens.back().kind == TokenKind::TEXT) {
    tokens.back().text.append(text);
    return;
  }
  tokens.push_back({.kind = TokenKind::TEXT, .text = std::string(text)});
}

}  // namespace

// The returned function looks up the config manager at each call, so it may be created before the
// manager exists.
SceneSize TableSceneSize() {
  return [](int scene_id) -> std::optional<std::pair<int, int>> {
    if (ConfigManager::Instance == nullptr) return std::nullopt;
    const std::shared_ptr<const SceneConfig> config = ConfigManager::Instance->GetSceneConfig(scene_id);
    if (config == nullptr) return std::nullopt;
    return std::pair{config->width / Config::SCENE_TILE_WIDTH, config->height / Config::SCENE_TILE_HEIGHT};
  };
}

// "hi {face;05} x{" gives the text "hi ", a face and the text " x{", since an unclosed brace ends
// the search. A mark ends at the first "}" after its "{", so "{a{face;05}" is a single mark of
// kind OTHER.
std::vector<Token> Tokenise(std::string_view content, const SceneSize& scene_size) {
  std::vector<Token> tokens;
  while (!content.empty()) {
    const size_t open = content.find('{');
    if (open == std::string_view::npos) break;
    const size_t close = content.find('}', open);
    if (close == std::string_view::npos) break;
    AppendText(tokens, content.substr(0, open));
    const std::string_view inside = content.substr(open + 1, close - open - 1);
    tokens.push_back(Classify(content.substr(open, close - open + 1), inside, scene_size));
    content.remove_prefix(close + 1);
  }
  AppendText(tokens, content);
  return tokens;
}

std::string SafeMarkup(const std::vector<Token>& tokens) {
  std::string markup;
  for (const Token& token : tokens) {
    if (token.kind == TokenKind::TEXT || token.kind == TokenKind::OTHER) {
      markup += RichTextUtil::Escape(token.text);
      continue;
    }
    // Braces and separators are written here; the field contents go through Escape.
    markup += "{";
    for (size_t i = 0; i < token.fields.size(); ++i) {
      if (i > 0) markup += ";";
      markup += RichTextUtil::Escape(token.fields[i]);
    }
    markup += "}";
  }
  return markup;
}

// "a{b;c}" becomes "a(b；c)". A ";" left in would split the name into two fields and fail the field
// counts of IsItem and IsPoint.
std::string MarkSafeName(std::string_view name) {
  return ReplaceAll(ReplaceAll(ReplaceAll(name, "{", "("), "}", ")"), ";", "；");
}

}  // namespace ostrel::ChatContent
