/*
 * Draws random role names from lists of parts and finds what is wrong with a given name. Draw
 * joins a first, a middle and a last part and tries again until the result is short enough.
 * FindFault tests its rules in turn and returns the notice for the first one broken.
 */
#include "client/game/login/views/RoleNames.h"

#include "client/config/Exports.h"
#include "client/config/Language.h"
#include "client/systool/GameMath.h"
#include "engine/base/Log.h"
#include "native/HostAdapter.h"

namespace ostrel::RoleNames {
namespace {

constexpr int MAX_CHARACTERS = 6;
// Counted in bytes, not characters: five characters of three UTF-8 bytes just fit.
constexpr size_t MAX_DRAWN_BYTES = 15;
constexpr int MAX_DRAWS = 100;
constexpr const char* ILLEGAL_CHARACTERS = "* \t\n\v\f\r";

using Texts = std::vector<std::string>;

std::string Pick(const Texts& texts) {
  return texts.empty() ? "" : texts[GameMath::Rand(0, static_cast<int>(texts.size()) - 1)];
}

// A man falls back on the women's list; a woman never takes from the men's.
std::string PickPart(const Texts& common, const Texts& male, const Texts& female, bool is_man) {
  // With no common parts the draw goes on to the lists by sex, and if the list taken there is
  // empty too, the part is empty.
  if (GameMath::Rand(0, 1) == 0 && !common.empty()) return Pick(common);
  return Pick(is_man && !male.empty() ? male : female);
}

}  // namespace

std::string Draw(const RandomNameParts& parts, bool is_man) {
  for (int draw = 0; draw < MAX_DRAWS; ++draw) {
    const std::string first = PickPart(parts.common_first, parts.male_first, parts.female_first, is_man);
    const std::string middle = Pick(parts.common_middle);
    const std::string last = PickPart(parts.common_last, parts.male_last, parts.female_last, is_man);
    std::string name = first + middle + last;
    // A middle part alone is no name, and a name that is too long is dropped whole and drawn
    // again, not cut.
    if ((!first.empty() || !last.empty()) && name.size() <= MAX_DRAWN_BYTES) return name;
  }
  ErrorLog("the name lists give no usable role name");
  return {};
}

std::optional<std::string> FindFault(const std::string& name) {
  if (name.empty()) return Language::Text("Login", "EditName");
  if (HostAdapter::utf8FontCount(name) > MAX_FONT_UNITS ||
      HostAdapter::utf8CharCount(name) > MAX_CHARACTERS) {
    return Language::Text("Login", "NameToLong");
  }
  if (name.find_first_of(ILLEGAL_CHARACTERS) != std::string::npos)
    return Language::Text("Common", "IllegalContent");
  return std::nullopt;
}

}  // namespace ostrel::RoleNames
