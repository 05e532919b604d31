#pragma once

// The stories the cutscene engine plays, read once from story_auto into typed records. A story is a list of
// shows; a show names its actors ("id##kind##head picture", separated by "||") and gives each actor a group
// of actions ("word##p1##p2...", separated by "&&"; the groups by "||"). An action or a duration may carry
// profession tags (<prof2>...</prof2>): it then holds one variant per profession and is empty for the others.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

class Json;

// What starts a story. The quest kinds share the tutorial's numbers; the other two are the engine's own.
enum class StoryTriggerType { None = 0, AddTask = 1, FinishTask = 3, Opening = 101, Born = 102 };

enum class ActorType {
  Unknown,
  MainRole,
  Role,
  Monster,
  Npc,
  JingLing,
  Gather,
  Mount,
  Curtain,
  Patting,
  Subtitle,
  Effect,
  Camera,
};

enum class ActorAction {
  Empty,  // No word: the show ends at once.
  Unknown,
  Born,
  CloneMainRole,
  ChangeAppearance,
  Appear,
  Disappear,
  Move,
  MoveBack,
  Fly,
  FlyBack,
  Flying,
  Scale,
  TurnRound,
  ResetPos,
  ChangeBlood,
  Shake,
  Gathering,
  CreateScene,
  Dialog,
  Talk,
  DoNothing,
};

// The actor id that always names the main role.
inline constexpr int ACTOR_ID_MAIN_ROLE = 999;

ActorType ActorTypeFromWord(std::string_view word);
ActorAction ActorActionFromWord(std::string_view word);

struct StoryActor {
  std::optional<int> id;  // None for an empty or 0 id: an actor later actions cannot address.
  ActorType kind = ActorType::Unknown;
  int head_pic = 0;  // The dialog's NPC picture of a speaking actor.
};

struct StoryAct {
  ActorAction word = ActorAction::Empty;
  std::vector<std::string> params;  // p1 is params[0].

  // Parameter n (from 1) as given: empty when absent.
  const std::string& Text(size_t n) const;
  // Whether parameter n is present and not empty.
  bool Has(size_t n) const { return !Text(n).empty(); }
  // Parameter n as a number; the fallback when absent, empty or not a number.
  double Num(size_t n, double fallback = 0) const;
  std::optional<double> Opt(size_t n) const;
};

// A text parsed once that may hold one variant per profession.
template <class T>
struct ByProf {
  bool tagged = false;
  T plain{};
  std::map<int, T> variants;  // When tagged.

  // The value for the main role's profession; the empty value when tagged without one for it.
  T For(int prof) const {
    if (!tagged) return plain;
    const auto found = variants.find(prof);
    return found != variants.end() ? found->second : T{};
  }
};

// A duration: seconds, or none for a show that ends when one of its actions completes.
using ShowTime = std::optional<double>;

struct StoryShow {
  int show_id = 0;
  ByProf<ShowTime> next_time;
  std::optional<int> next_show;
  std::vector<StoryActor> actors;
  std::vector<std::vector<ByProf<StoryAct>>> groups;  // The k-th group belongs to the k-th actor.
  bool unuseful = false;
  std::string audio;  // Below "res/"; empty for none.
};

struct StoryRecord {
  int id = 0;
  StoryTriggerType trigger_type = StoryTriggerType::None;
  int trigger_param = 0;
  std::map<int, StoryShow> shows;  // By show id, from 1.

  const StoryShow* GetShow(int show_id) const;
};

struct StoryTable {
  std::vector<StoryRecord> stories;

  // Bad rows are logged and left out; a bad audio path is logged and dropped.
  static StoryTable FromJson(const Json& table);
  // From story_auto.
  static StoryTable Load();

  // The first story in table order of that kind and parameter.
  const StoryRecord* Find(StoryTriggerType type, int param) const;
  // The first story of that kind.
  const StoryRecord* FindKind(StoryTriggerType type) const;
};

// The profession filter: a text holding "<prof" becomes the content of its first <profN> element for the
// profession N, or the empty text when it has none; any other text passes unchanged.
std::string FilterContent(std::string_view content, int prof);
// Parses one action text (after the group and action splits) once, with its profession variants.
ByProf<StoryAct> ParseAct(std::string_view text);
StoryAct ParsePlainAct(std::string_view text);

// Splits on a plain separator; an empty text gives no parts.
std::vector<std::string> SplitPlain(std::string_view text, std::string_view separator);

// The screen-fraction rule: an x or y from -2 to 2, and a width or height above 0 up to 1, are fractions of
// the screen's size; other values stay.
double AdaptPos(double value, double screen_extent);
double AdaptExtent(double value, double screen_extent);

}  // namespace ostrel
