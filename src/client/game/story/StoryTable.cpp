/*
 * Turns the JSON table of stories into typed records and answers lookups by trigger. FromJson
 * walks story rows, then their shows, and each show's text is cut first into groups, then actions,
 * then fields. Number parsing, the profession tag scan and the splitter are shared helpers, so
 * blanks, bad numbers and tags are treated alike throughout. Profession variants are parsed at
 * load and chosen later through ByProf, while FilterContent makes the same choice directly on a
 * text. Lookups return pointers into the table, so it has to outlive them and keep its stories
 * unchanged while they are held.
 */
#include "client/game/story/StoryTable.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/SafePath.h"

namespace ostrel {
namespace {

constexpr std::string_view GROUP_SEP = "||", ACT_SEP = "&&", FIELD_SEP = "##";
constexpr std::string_view PROF_TAG = "<prof";

std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole remaining text must be the number, so "12" passes while "12s" and "+12" give none.
  // The finite check is needed because from_chars also accepts "inf" and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The <profN> elements of a text, the first of each N.
std::map<int, std::string> ProfElements(std::string_view text) {
  std::map<int, std::string> elements;
  size_t at = 0;
  // In "<prof2>a</prof2>" the number starts at 5, the '>' is at 6 and the end tag at 8, so the
  // content is "a" and the scan goes on from 16. Tags inside a content are not scanned; they stay
  // part of its text.
  while ((at = text.find(PROF_TAG, at)) != std::string_view::npos) {
    const size_t number_at = at + PROF_TAG.size();
    const size_t close = text.find('>', number_at);
    if (close == std::string_view::npos) break;
    int prof = 0;
    const std::string_view number = text.substr(number_at, close - number_at);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), prof);
    // A tag without a clean number, such as "<prof>" or "<profx>", is passed over and the scan
    // resumes at its '>'.
    if (error != std::errc() || end != number.data() + number.size() || number.empty()) {
      at = close;
      continue;
    }
    const std::string end_tag = fmt::format("</prof{}>", prof);
    const size_t finish = text.find(end_tag, close + 1);
    // An element that is never closed ends the scan, so anything after it is lost too; the
    // elements found before it are kept.
    if (finish == std::string_view::npos) break;
    elements.try_emplace(prof, text.substr(close + 1, finish - close - 1));
    at = finish + end_tag.size();
  }
  return elements;
}

std::optional<int> ActorId(std::string_view text) {
  const std::optional<double> id = ParseNumber(text);
  // Zero, blank and non-numeric ids all become none, so callers have a single case to test.
  if (!id || *id == 0) return std::nullopt;
  return static_cast<int>(*id);
}

StoryActor ParseActor(std::string_view text, int story_id) {
  const std::vector<std::string> fields = SplitPlain(text, FIELD_SEP);
  StoryActor actor;
  if (!fields.empty()) actor.id = ActorId(fields[0]);
  // An entry with only an id keeps the Unknown kind without a log line; only a kind that is given
  // and not recognised is reported.
  if (fields.size() > 1) {
    actor.kind = ActorTypeFromWord(fields[1]);
    if (actor.kind == ActorType::Unknown)
      ErrorLog(fmt::format("[Story] story {} names an unknown actor kind \"{}\"", story_id, fields[1]));
  }
  if (fields.size() > 2) actor.head_pic = static_cast<int>(ParseNumber(fields[2]).value_or(0));
  return actor;
}

ShowTime ParseShowTime(std::string_view text) {
  return ParseNumber(text);
}

ByProf<ShowTime> ParseNextTime(const Json& value, int story_id, int show_id) {
  ByProf<ShowTime> time;
  if (value.IsNumber()) {
    time.plain = value.AsDouble();
    return time;
  }
  if (!value.IsString()) {
    ErrorLog(fmt::format("[Story] show {} of story {} has no next_time", show_id, story_id));
    return time;
  }
  const std::string text = value.AsString();
  if (text.find(PROF_TAG) == std::string::npos) {
    time.plain = ParseShowTime(text);
    // An empty text is a valid way to say "no duration", so only a text that fails to parse is
    // logged.
    if (!time.plain && !text.empty())
      ErrorLog(
          fmt::format("[Story] show {} of story {} has a bad next_time \"{}\"", show_id, story_id, text));
    return time;
  }
  time.tagged = true;
  // A variant that does not parse is stored as none, which reads the same as a profession without
  // a variant.
  for (const auto& [prof, content] : ProfElements(text)) time.variants[prof] = ParseShowTime(content);
  return time;
}

std::optional<StoryShow> ParseShow(const Json& row, int story_id, int key) {
  StoryShow show;
  show.show_id = row["show_id"].IsNumber() ? row["show_id"].AsInt() : key;
  // The row's own id and the key it is filed under must agree, because GetShow finds shows by that
  // id. A row without a numeric id takes the key.
  if (show.show_id != key) {
    ErrorLog(fmt::format("[Story] show {} of story {} is filed under {}", show.show_id, story_id, key));
    return std::nullopt;
  }
  show.next_time = ParseNextTime(row["next_time"], story_id, key);
  if (const Json next = row["next_show"]; next.IsNumber()) {
    show.next_show = next.AsInt();
  } else if (next.IsString()) {
    if (const std::optional<double> id = ParseNumber(next.AsString())) show.next_show = static_cast<int>(*id);
  }
  for (const std::string& entry : SplitPlain(row["actor"].AsString(), GROUP_SEP))
    show.actors.push_back(ParseActor(entry, story_id));
  for (const std::string& group : SplitPlain(row["action"].AsString(), GROUP_SEP)) {
    // The group is added before its text is split, so an empty one still holds its place and later
    // groups stay matched to their actors: "a||||b" gives three groups, the middle one without
    // actions.
    std::vector<ByProf<StoryAct>>& acts = show.groups.emplace_back();
    // Separators are cut before tags are read, so a profession element must lie within one action.
    // "<prof1>move&&fly</prof1>" would be torn into two pieces, neither holding a complete
    // element.
    for (const std::string& act : SplitPlain(group, ACT_SEP)) acts.push_back(ParseAct(act));
  }
  const Json unuseful = row["unuseful"];
  show.unuseful = unuseful.IsNumber() ? unuseful.AsInt() == 1 : unuseful.AsString() == "1";
  show.audio = row["audio"].AsString();
  if (!show.audio.empty() && !IsSafeRelativePath(show.audio)) {
    ErrorLog(
        fmt::format("[Story] show {} of story {} names an unsafe sound \"{}\"", key, story_id, show.audio));
    // Only the sound is dropped; the show itself still plays its actions.
    show.audio.clear();
  }
  return show;
}

StoryTriggerType TriggerType(int value) {
  // Numbers are mapped one by one instead of cast, so an unlisted value becomes None, which
  // FromJson uses to reject the story.
  switch (value) {
    case 1:
      return StoryTriggerType::AddTask;
    case 3:
      return StoryTriggerType::FinishTask;
    case 101:
      return StoryTriggerType::Opening;
    case 102:
      return StoryTriggerType::Born;
    default:
      return StoryTriggerType::None;
  }
}

}  // namespace

ActorType ActorTypeFromWord(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, ActorType>, 12> WORDS{{
      {"mainrole", ActorType::MainRole},
      {"role", ActorType::Role},
      {"monster", ActorType::Monster},
      {"npc", ActorType::Npc},
      {"jingling", ActorType::JingLing},
      {"gather", ActorType::Gather},
      {"mount", ActorType::Mount},
      {"curtain", ActorType::Curtain},
      {"patting", ActorType::Patting},
      {"subtitle", ActorType::Subtitle},
      {"effect", ActorType::Effect},
      {"camera", ActorType::Camera},
  }};
  // The match is exact, including case and spaces: "npc" is found, "NPC" is not.
  for (const auto& [name, kind] : WORDS)
    if (name == word) return kind;
  return ActorType::Unknown;
}

ActorAction ActorActionFromWord(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, ActorAction>, 20> WORDS{{
      {"born", ActorAction::Born},
      {"clone_mainrole", ActorAction::CloneMainRole},
      {"change_appearance", ActorAction::ChangeAppearance},
      {"appear", ActorAction::Appear},
      {"disappear", ActorAction::Disappear},
      {"move", ActorAction::Move},
      {"moveback", ActorAction::MoveBack},
      {"fly", ActorAction::Fly},
      {"flyback", ActorAction::FlyBack},
      {"flying", ActorAction::Flying},
      {"scale", ActorAction::Scale},
      {"turn_round", ActorAction::TurnRound},
      {"reset_pos", ActorAction::ResetPos},
      {"change_blood", ActorAction::ChangeBlood},
      {"shake", ActorAction::Shake},
      {"gathering", ActorAction::Gathering},
      {"create_scene", ActorAction::CreateScene},
      {"dialog", ActorAction::Dialog},
      {"talk", ActorAction::Talk},
      {"donothing", ActorAction::DoNothing},
  }};
  // Tested before the table so that a missing word stays distinct from a misspelt one, which gives
  // Unknown.
  if (word.empty()) return ActorAction::Empty;
  for (const auto& [name, action] : WORDS)
    if (name == word) return action;
  return ActorAction::Unknown;
}

const std::string& StoryAct::Text(size_t n) const {
  // Static because a reference is returned: the empty text must outlive the call. Otherwise the
  // reference points into params and lasts only as long as they are unchanged.
  static const std::string NONE;
  // Parameters count from 1, and n is unsigned, so without the lower check n = 0 would wrap to a
  // huge index.
  return n >= 1 && n <= params.size() ? params[n - 1] : NONE;
}

double StoryAct::Num(size_t n, double fallback) const {
  return Opt(n).value_or(fallback);
}

std::optional<double> StoryAct::Opt(size_t n) const {
  // Lets a caller tell a written "0" from an absent parameter, which Num with its default fallback
  // cannot.
  return ParseNumber(Text(n));
}

const StoryShow* StoryRecord::GetShow(int show_id) const {
  const auto found = shows.find(show_id);
  return found != shows.end() ? &found->second : nullptr;
}

StoryTable StoryTable::FromJson(const Json& table) {
  StoryTable result;
  for (const Json& row : table["story_list"].Items()) {
    StoryRecord story;
    story.id = row["id"].AsInt();
    story.trigger_type = TriggerType(row["trigger_type"].AsInt());
    story.trigger_param = row["trigger_param"].AsInt();
    if (story.id <= 0 || story.trigger_type == StoryTriggerType::None) {
      ErrorLog(fmt::format("[Story] story {} has no id or an unknown trigger kind {}", story.id,
                           row["trigger_type"].AsInt()));
      continue;
    }
    for (const auto& [key, show_row] : row["show_list"].Members()) {
      const std::optional<double> show_id = ParseNumber(key);
      // Keys that are not numbers or are below 1 are skipped without a log line. If two keys give
      // the same number, the emplace below keeps the first.
      if (!show_id || *show_id < 1) continue;
      if (std::optional<StoryShow> show = ParseShow(show_row, story.id, static_cast<int>(*show_id)))
        story.shows.emplace(show->show_id, std::move(*show));
    }
    result.stories.push_back(std::move(story));
  }
  return result;
}

StoryTable StoryTable::Load() {
  // Without a config manager the table is empty, so lookups answer null.
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetAutoConfig("story_auto"));
}

const StoryRecord* StoryTable::Find(StoryTriggerType type, int param) const {
  for (const StoryRecord& story : stories)
    if (story.trigger_type == type && story.trigger_param == param) return &story;
  return nullptr;
}

const StoryRecord* StoryTable::FindKind(StoryTriggerType type) const {
  for (const StoryRecord& story : stories)
    if (story.trigger_type == type) return &story;
  return nullptr;
}

std::string FilterContent(std::string_view content, int prof) {
  if (content.find(PROF_TAG) == std::string_view::npos) return std::string(content);
  std::map<int, std::string> elements = ProfElements(content);
  const auto found = elements.find(prof);
  return found != elements.end() ? std::move(found->second) : std::string();
}

StoryAct ParsePlainAct(std::string_view text) {
  StoryAct act;
  std::vector<std::string> fields = SplitPlain(text, FIELD_SEP);
  if (fields.empty()) return act;
  act.word = ActorActionFromWord(fields[0]);
  // "move##10##20" gives the word Move and the params "10" and "20", so Text(1) is "10".
  act.params.assign(std::make_move_iterator(fields.begin() + 1), std::make_move_iterator(fields.end()));
  return act;
}

ByProf<StoryAct> ParseAct(std::string_view text) {
  ByProf<StoryAct> act;
  if (text.find(PROF_TAG) == std::string_view::npos) {
    act.plain = ParsePlainAct(text);
    return act;
  }
  act.tagged = true;
  // Only the content of the elements is parsed; text around them is dropped. The action word
  // therefore belongs inside the tag, as in "<prof1>move##3</prof1>".
  for (const auto& [prof, content] : ProfElements(text)) act.variants[prof] = ParsePlainAct(content);
  return act;
}

std::vector<std::string> SplitPlain(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  while (true) {
    // The separator must not be empty, or the search would match at start forever. Neighbouring
    // and trailing separators yield empty parts, so "a####b" gives "a", "" and "b" and fields keep
    // their positions.
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

double AdaptPos(double value, double screen_extent) {
  // On a 960 wide screen 0.5 becomes 480 and -0.5 becomes -480, while 3 stays 3. Both ends count
  // as fractions, so 2 means 1920 and not two units.
  return value >= -2 && value <= 2 ? std::floor(screen_extent * value) : value;
}

double AdaptExtent(double value, double screen_extent) {
  // With an extent of 640, 0.25 becomes 160 and 1 the full 640. Zero, negative values and anything
  // above 1, such as 1.5, pass through unchanged.
  return value > 0 && value <= 1 ? std::floor(screen_extent * value) : value;
}

}  // namespace ostrel
