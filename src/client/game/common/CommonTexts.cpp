/*
 * Turns numbers into interface wording and fills the marks in texts. Numerals are first split into
 * indices and then looked up in a word table. Channel texts start from a ChannelAccount, whose
 * spid picks the agent table's row and whose server decides between the ordinary and the special
 * contact line. Role texts go through ParseTagContent, which puts in the name and then lets
 * ChooseVariant settle the sex and camp elements.
 */
#include "client/game/common/CommonTexts.h"

#include <algorithm>
#include <array>

#include "client/agent/AgentAdapter.h"
#include "client/config/Exports.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/richtext/HtmlTextUtil.h"
#include "client/gameui/richtext/Markup.h"
#include "client/ports/RolePort.h"
#include "client/utils/XmlUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel::CommonDataManager {
namespace {

constexpr int TEN = 10;
constexpr double WAN = 1e4;
constexpr double YI = 1e8;

// By numeral.
using NumeralWords = std::array<std::string_view, TEN + 1>;
constexpr NumeralWords SIMPLIFIED_CHN_NUM{"零", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
constexpr NumeralWords TRADITIONAL_CHN_NUM{"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖", "拾"};

// When several rows share the spid, the last one wins; when none has it, a default row is
// returned.
AgentAdaptRow ChannelRow(const ChannelAccount& account) {
  AgentAdaptRow found;
  for (AgentAdaptRow& row : LoadAgentAdapt()) {
    if (row.spid == account.spid) found = std::move(row);
  }
  return found;
}

// The name is escaped before the font tag goes round it; the other order would escape the tag as
// well.
std::string RoleNameInFontTag(int font_size) {
  return HtmlTextUtil::WrapInFontTag(RichTextUtil::Escape(RolePort::Get().GetRoleName()), COLOR3B::YELLOW,
                                     font_size);
}

// A text offers one element per value of an attribute, named `stem` and the value. The role's own takes the
// place of the element `place`, and the others go.
std::string ChooseVariant(std::string text, std::string_view stem, int slot, int count, int place) {
  const auto tag = [stem](auto value) { return fmt::format("{}{}", stem, value); };
  // The role's own content is taken out before the loop, which overwrites every variant, its
  // source element included. For camp 2 with place 1, the content of camp2 moves into camp1, while
  // camp0, camp2 and camp3 become empty. The place must be below count, or the chosen content
  // would be lost.
  const auto own = XmlUtil::GetTagContent(text, tag(RolePort::Get().GetAttr(slot)));
  // With no element for the role's value, the variants all stay as they are.
  if (!own) return text;
  for (int value = 0; value < count; ++value) {
    text = XmlUtil::RelaceTagContent(text, tag(value), value == place ? *own : "");
  }
  return text;
}

}  // namespace

std::vector<int> SplitChineseNumerals(int number) {
  if (number < 0 || number >= TEN * TEN) return {};
  const int tens = number / TEN;
  const int units = number % TEN;
  std::vector<int> numerals;
  // A single ten is written without a leading one: 10 gives {10}, 15 gives {10, 5} and 20 gives
  // {2, 10}.
  if (tens > 1) numerals.push_back(tens);
  if (tens > 0) numerals.push_back(TEN);
  // A zero unit is written only for the number 0 itself.
  if (units > 0 || tens == 0) numerals.push_back(units);
  return numerals;
}

std::string GetSimplifiedCHNNum(int number, bool traditional) {
  const NumeralWords& words = traditional ? TRADITIONAL_CHN_NUM : SIMPLIFIED_CHN_NUM;
  std::string text;
  // A numeral is at most 10, the last index of the word table.
  for (const int numeral : SplitChineseNumerals(number)) text += words[numeral];
  return text;
}

std::string ConverMoney(double value) {
  // The larger unit is tested first, since such an amount would also pass the test for WAN.
  // Negative amounts reach neither and are written in full.
  if (value >= YI) return NumberToText(value / YI) + Language::Text("Common", "Yi");
  if (value >= WAN) return NumberToText(value / WAN) + Language::Text("Common", "Wan");
  return NumberToText(value);
}

ChannelAccount CurrentChannelAccount() {
  GameVoManager* records = GameVoManager::Instance;
  return {AgentAdapter::Get().GetSpid(),
          records != nullptr ? std::optional(records->GetUserVo().plat_server_id) : std::nullopt};
}

std::string GetGameName() {
  return AgentAdapter::Get().GetGameName();
}

std::string GetAgentGameName(const ChannelAccount& account) {
  return ChannelRow(account).game_name;
}

std::string ParseGameName(std::string_view text) {
  constexpr std::string_view MARK = "$GAMENAME$";
  if (text.find(MARK) == std::string_view::npos) return std::string(text);
  const std::string name = GetGameName();
  // An empty name would leave a hole in the sentence, so a fixed word takes its place.
  return ReplaceAll(text, MARK, name.empty() ? "gamename" : name);
}

std::string GetAgentContectGroup(const ChannelAccount& account) {
  const AgentAdaptRow row = ChannelRow(account);
  return IsSpecAgentContect(row.spec_id, account) ? row.spec_contect : row.contect;
}

std::string GetAgentContectGroup2(const ChannelAccount& account) {
  const AgentAdaptRow row = ChannelRow(account);
  return IsSpecAgentContect(row.spec_id, account) ? row.spec_contect_2 : row.contect_2;
}

bool IsSpecAgentContect(std::string_view spec_id, const ChannelAccount& account) {
  // With the ids "3#7", server 7 matches and server 37 does not, because whole pieces are
  // compared. Without a server the result is false before the list is split.
  return account.plat_server_id && std::ranges::any_of(SplitText(spec_id, "#"), [&](std::string_view id) {
           return ParseNumber(id) == *account.plat_server_id;
         });
}

std::string ParseContectGroup(std::string_view text, const ChannelAccount& account) {
  // The shortened mark matches both forms, so a text with neither costs no table lookup.
  if (text.find("{contectgroup") == std::string_view::npos) return std::string(text);
  return ReplaceAll(ReplaceAll(text, "{contectgroup_2;}", GetAgentContectGroup2(account)), "{contectgroup;}",
                    GetAgentContectGroup(account));
}

std::string ParseTagContent(std::string_view text, int font_size) {
  constexpr int SEX_COUNT = 2;
  constexpr int CAMP_COUNT = 4;
  std::string filled = XmlUtil::RelaceTagContent(text, "player_name", RoleNameInFontTag(font_size));
  filled = ChooseVariant(std::move(filled), "sex", OBJ_ATTR::ACTOR_SEX, SEX_COUNT, /*place=*/0);
  return ChooseVariant(std::move(filled), "camp", OBJ_ATTR::ACTOR_CAMP, CAMP_COUNT, /*place=*/1);
}

}  // namespace ostrel::CommonDataManager
