/*
 * Turns marked-up text into a flat list of elements in reading order, without drawing anything.
 * ParseElements expands the text, cuts it into pieces and visits them with one ElementParser: a
 * plain string becomes a run, and a mark is looked up by its first word in a table that names the
 * method to parse it and the fewest fields it needs. The methods append to the shared `elements`
 * list. The parser also carries the plain font and colour, whether links are ignored, and how many
 * stars the text may still draw, so it serves a single text.
 */
#include "client/gameui/richtext/Elements.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/CommonTexts.h"
#include "client/gameui/richtext/Markup.h"
#include "client/ports/RolePort.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace ostrel::RichTextUtil {
namespace {

constexpr size_t RGB_DIGITS = 6;
constexpr int LAST_SMALL_FACE = 32;
constexpr double FALLBACK_FONT_SIZE = 20;
constexpr Color3B LINK_COLOR = COLOR3B::COLOR_1CF21C;
// Stands in for the label of a function or auto-find link that has none, so that the link can
// still be seen and touched.
constexpr std::string_view MISSING_LABEL = "NULL";

// The values 0 to 3 are the kinds written in money marks, and MoneyName checks its range by the
// first and the last. A new order would change what existing texts mean.
enum MoneyKind { BIND_COIN, BIND_GOLD, COIN, GOLD };

// Tables write colours with and without a leading alpha.
Color3B LastSixColor(std::string_view text) {
  // "ffaabbcc" has 8 characters, so 8 - 6 = 2 are skipped and "aabbcc" is left. The max keeps the
  // unsigned difference from wrapping on a shorter text, which is passed on whole.
  return Str2C3b(text.substr(std::max(text.size(), RGB_DIGITS) - RGB_DIGITS));
}

// An item's colour may also be a decimal number.
Color3B ItemColor(std::string_view text) {
  // "255" is read as decimal and becomes "0000ff". The length limit keeps the number within six
  // hex digits, as 999999 is f423f. A text that is longer, or gives no positive number, is read as
  // a hex colour.
  const int64_t decimal = text.size() <= RGB_DIGITS ? ParseInteger(text).value_or(0) : 0;
  return decimal > 0 ? Str2C3b(fmt::format("{:06x}", decimal)) : LastSixColor(text);
}

// Numbers joined by ":". One that is missing, is none or does not fit its field counts as 0.
ItemRecord ParseItemFields(std::string_view text) {
  // The order of the fields in read_all below is the text format. "1001:3:5" sets item_id 1001,
  // quality 3 and strengthen_level 5, and leaves the rest at 0.
  const std::vector<std::string_view> numbers = SplitText(text, ":");
  size_t next = 0;
  const auto read = [&]<class Field>(Field& field) {
    // `next` moves on even when a number cannot be read, so one bad entry does not shift the
    // fields after it.
    const int64_t value = next < numbers.size() ? ParseInteger(numbers[next++]).value_or(0) : 0;
    field = std::in_range<Field>(value) ? static_cast<Field>(value) : Field{};
  };
  // A fold over the comma operator runs from left to right, which read needs, as it takes the next
  // number at each call.
  const auto read_all = [&read](auto&... fields) { (read(fields), ...); };
  ItemRecord item;
  read_all(item.item_id, item.quality, item.strengthen_level, item.durability, item.durability_max, item.num,
           item.flag, item.hand_pos, item.slot_1, item.slot_2, item.slot_3, item.slot_4, item.slot_5,
           item.use_time, item.lucky_value, item.sharp);
  return item;
}

std::string MoneyName(int kind) {
  // An unknown kind gives an empty name, which AddRun drops, so a money mark then shows its amount
  // alone.
  if (kind < BIND_COIN || kind > GOLD) return {};
  const std::string name = Language::Text("Common", kind == BIND_COIN || kind == COIN ? "Coin" : "Gold");
  return kind == BIND_COIN || kind == BIND_GOLD ? Language::Text("Common", "Bind") + name : name;
}

// Turns the pieces of one text into elements, with one method for each kind of mark.
class ElementParser {
 public:
  ElementParser(double font_size, Color3B color, bool ignored_link)
      : font_size_(font_size), color_(color), ignored_link_(ignored_link) {}

  void operator()(const std::string& text) { AddRun(text, color_); }
  void operator()(const Mark& mark);

  std::vector<Element> elements;

 private:
  // The minimum is what lets a method index the mark directly: one that reads mark[3] needs 4
  // here. Fields beyond the minimum may be missing and have to be read with FieldOf or NumberOf,
  // which supply a default. Keep both in step when a method changes.
  struct Handler {
    size_t min_fields;  // The word included.
    void (ElementParser::*parse)(const Mark& mark);
  };

  static const Handler* FindHandler(std::string_view word);

  // Empty text adds nothing, so callers can pass on the "" of a failed lookup without a check. The
  // link helpers below have no such test and add an element even for an empty label.
  void AddRun(std::string_view text, Color3B color, std::optional<double> font_size = {}) {
    if (!text.empty())
      elements.emplace_back(RunElement{std::string(text), font_size.value_or(font_size_), color});
  }
  void AddLinkText(std::string_view text, Color3B color, std::optional<Link> link) {
    elements.emplace_back(LinkTextElement{std::string(text), color, std::move(link)});
  }
  // A button with NoAction still holds a link and so takes touches. It has none only when links
  // are ignored.
  void AddLinkButton(std::string text, Link link = NoAction{}) {
    elements.emplace_back(LinkButtonElement{std::move(text), UnlessIgnored(std::move(link))});
  }
  // For elements that stay visible when links are ignored and just lose their touch. The open,
  // function and auto-find links instead return early and leave no element at all.
  std::optional<Link> UnlessIgnored(Link link) const {
    return ignored_link_ ? std::nullopt : std::optional(std::move(link));
  }

  // Texts.
  void ParseNothing(const Mark&) {}
  void ParseGameName(const Mark&) { AddRun(CommonDataManager::GetGameName(), color_); }
  void ParseNewLine(const Mark&) { AddRun("\n", color_); }
  void ParseRole(const Mark& mark) { AddRun(mark[2], COLOR3B::YELLOW); }
  // The text is the last field, so any fields between the colour and the text are skipped.
  void ParseWordColor(const Mark& mark) { AddRun(mark.back(), LastSixColor(mark[1])); }

  // The mark's size counts only beside a colour of at least six digits: "ffffff" with "28" gives
  // 28, while "fff" with "28" keeps the parser's own size. A size that is no number becomes 20,
  // and the rest is held between 1 and MAX_FONT_SIZE.
  void ParseWordColorAndSize(const Mark& mark) {
    const double size = std::clamp(ParseNumber(mark[2]).value_or(FALLBACK_FONT_SIZE), 1.0, MAX_FONT_SIZE);
    AddRun(mark.back(), LastSixColor(mark[1]), mark[1].size() >= RGB_DIGITS ? size : font_size_);
  }

  void ParseCamp(const Mark& mark) {
    const int camp = NumberOf(mark, 1);
    AddRun(Language::Find("Common", "CampName", camp).value_or(""), CAMP_COLOR3B[camp].value_or(color_));
  }

  void ParseMoney(const Mark& mark) {
    AddRun(mark[1], COLOR3B::YELLOW);
    AddRun(MoneyName(NumberOf(mark, 2)), color_);
  }

  void ParseTitle(const Mark& mark) {
    AddRun(RolePort::Get().GetTitleName(NumberOf(mark, 1)), COLOR3B::YELLOW);
  }

  void ParseProf(const Mark& mark) {
    AddRun(Language::Find("Common", "ProfName", NumberOf(mark, 1)).value_or(""), COLOR3B::YELLOW);
  }

  // Pictures.
  void ParseFlag(const Mark&) { elements.emplace_back(FlagElement{}); }

  // Small and big faces share one field and are told apart by their id. An id in neither range
  // draws nothing.
  void ParseFace(const Mark& mark) {
    const int id = NumberOf(mark, 1);
    if (id >= 1 && id <= LAST_SMALL_FACE) {
      elements.emplace_back(FaceElement{id});
    } else if (id >= COMMON_CONSTS::BIGCHATFACE_ID_FIRST && id <= COMMON_CONSTS::BIGCHATFACE_ID_LAST) {
      elements.emplace_back(BigFaceElement{id + COMMON_CONSTS::BIGCHATFACE_ID_FIRST});
    }
  }

  // The limit runs across all star marks of the text. With 300 allowed, a mark of 200 leaves 100,
  // a following one of 150 is logged and cut to 100, and a third with any stars is logged and
  // draws nothing.
  void ParseStar(const Mark& mark) {
    if (NumberOf(mark, 2) > stars_left_) ErrorLog("too many stars:", mark[2]);
    const int total = std::min(NumberOf(mark, 2), stars_left_);
    // A total of 0 or less has to stop here, since subtracting a negative one would raise what is
    // left.
    if (total <= 0) return;
    stars_left_ -= total;
    elements.emplace_back(StarsElement{NumberOf(mark, 1), total});
  }

  // Buttons.
  void ParseTeam(const Mark& mark) { AddLinkButton(mark[1]); }
  void ParseGuildInfo(const Mark& mark) { AddLinkButton(mark[2]); }
  void ParseGuildJoin(const Mark& mark) {
    AddLinkButton(Language::Text("Chat", "JIARU").append(FieldOf(mark, 2)));
  }

  // The fields Plain, 12, 34 and 5 give the button "Plain(12,34)" and a link to x 12, y 34 in
  // scene 5. The label shows the coordinates as written, and the link takes them as numbers.
  void ParsePoint(const Mark& mark) {
    AddLinkButton(fmt::format("{}({},{})", mark[1], mark[2], mark[3]),
                  PointLink{.scene_id = NumberOf(mark, 4), .x = NumberOf(mark, 2), .y = NumberOf(mark, 3)});
  }

  // Link texts.
  void ParseMoveto(const Mark& mark) { AddLinkText(mark[2], color_, MoveToLink{NumberOf(mark, 1)}); }

  void ParseItem(const Mark& mark) {
    const ItemRecord item = ParseItemFields(mark[3]);
    // Item fields without a usable id drop the whole mark, name included. With links ignored the
    // coloured name stays, but takes no touches.
    if (item.item_id > 0) AddLinkText(mark[2], ItemColor(mark[1]), UnlessIgnored(ItemLink{item}));
  }

  void ParseRoleName(const Mark& mark) {
    const Color3B color = LastSixColor(FieldOf(mark, 1));
    const std::string_view name = FieldOf(mark, 2);
    // The player's own name, like any name when links are ignored, becomes plain text in the
    // mark's colour.
    if (ignored_link_ || name == RolePort::Get().GetRoleName()) return AddRun(name, color);
    AddLinkText(name, color, RoleLink{std::string(name)});
  }

  void ParseOpenLink(const Mark& mark) {
    if (ignored_link_) return;
    const int type = NumberOf(mark, 1);
    std::string label(FieldOf(mark, 2));
    // The label comes from the mark, else from the type's config row, else it names the type: type
    // 7 without a row reads "unknown link type:7".
    if (label.empty()) {
      const auto row = GetOpenLinkCfg(type);
      label = row ? row->name : fmt::format("unknown link type:{}", type);
    }
    AddLinkText(label, LINK_COLOR, OpenLink{type});
  }

  void ParseFuncLink(const Mark& mark) {
    if (ignored_link_) return;
    const std::string_view color = FieldOf(mark, 3);
    AddLinkText(FieldOf(mark, 2, MISSING_LABEL), color.empty() ? LINK_COLOR : Str2C3b(color),
                FuncLink{std::string(FieldOf(mark, 1))});
  }

  void ParseAutoFindLink(const Mark& mark) {
    if (ignored_link_) return;
    // A mark without a scene id gets THIS_SCENE, not 0 as the other missing numbers do.
    AddLinkText(FieldOf(mark, 4, MISSING_LABEL), LINK_COLOR,
                AutoFindLink{.sceneId = NumberOf(mark, 1, AutoFindLink::THIS_SCENE),
                             .posX = NumberOf(mark, 2),
                             .posY = NumberOf(mark, 3),
                             .clickType = NumberOf(mark, 5)});
  }

  double font_size_;
  Color3B color_;
  bool ignored_link_;
  int stars_left_ = MAX_STARS;
};

const ElementParser::Handler* ElementParser::FindHandler(std::string_view word) {
  // Built once, on first use. Words that go to ParseNothing are listed so that they vanish
  // silently instead of being logged as unknown.
  static const std::unordered_map<std::string_view, Handler> parse_func_list = {
      {"autoFindLink", {1, &ElementParser::ParseAutoFindLink}},  // scene id; x; y; label; click kind
      {"camp", {2, &ElementParser::ParseCamp}},                  // camp
      {"channelmark", {1, &ElementParser::ParseNothing}},
      {"color", {3, &ElementParser::ParseWordColor}},                // colour; ...; text
      {"colorandsize", {4, &ElementParser::ParseWordColorAndSize}},  // colour; size; ...; text
      {"eq", {4, &ElementParser::ParseItem}},                        // colour; name; item fields
      {"face", {2, &ElementParser::ParseFace}},                      // face id
      {"flag", {1, &ElementParser::ParseFlag}},
      {"funcLink", {1, &ElementParser::ParseFuncLink}},  // function; label; colour
      {"gamename", {1, &ElementParser::ParseGameName}},
      {"guildinfo", {3, &ElementParser::ParseGuildInfo}},  // guild id; label
      {"guildjoin", {1, &ElementParser::ParseGuildJoin}},  // guild id; guild name
      {"i", {4, &ElementParser::ParseItem}},               // colour; name; item fields
      {"money", {3, &ElementParser::ParseMoney}},          // amount; kind
      {"monster", {1, &ElementParser::ParseNothing}},
      {"moveto", {3, &ElementParser::ParseMoveto}},  // row; label
      {"newline", {1, &ElementParser::ParseNewLine}},
      {"openLink", {1, &ElementParser::ParseOpenLink}},    // link type; label
      {"point", {5, &ElementParser::ParsePoint}},          // place; x; y; scene id
      {"prof", {1, &ElementParser::ParseProf}},            // profession
      {"r", {3, &ElementParser::ParseRole}},               // role id; name
      {"rolename", {1, &ElementParser::ParseRoleName}},    // colour; name
      {"star", {3, &ElementParser::ParseStar}},            // lit; total
      {"team", {3, &ElementParser::ParseTeam}},            // label; team id
      {"title", {2, &ElementParser::ParseTitle}},          // title id
      {"wordcolor", {3, &ElementParser::ParseWordColor}},  // colour; ...; text
      {BTN_MARK, {1, &ElementParser::ParseNothing}},
      {CHECKBOX_MARK, {1, &ElementParser::ParseNothing}},
  };
  const auto found = parse_func_list.find(word);
  return found != parse_func_list.end() ? &found->second : nullptr;
}

void ElementParser::operator()(const Mark& mark) {
  const Handler* handler = FindHandler(mark.front());
  if (handler == nullptr) return ErrorLog("unknown mark:" + mark.front() + "!");
  // An "eq" mark with three fields is dropped here, before ParseItem could read past its end at
  // mark[3].
  if (mark.size() >= handler->min_fields) (this->*handler->parse)(mark);
}

}  // namespace

std::vector<Element> ParseElements(std::string_view content, double font_size, Color3B color,
                                   bool ignored_link) {
  // The text is expanded before it is cut, so marks that the expansion brings in are parsed like
  // those of the content itself.
  const std::vector<MarkupPiece> pieces =
      Parse2Table(ParseServerColor(CommonDataManager::ParseGameName(content)));
  ElementParser parser(font_size, color, ignored_link);
  parser.elements.reserve(pieces.size());
  for (const MarkupPiece& piece : pieces) std::visit(parser, piece);
  // A member is not moved implicitly on return, so without std::move the list would be copied.
  return std::move(parser.elements);
}

}  // namespace ostrel::RichTextUtil
