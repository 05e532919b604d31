// Checks the server tables and language sheets against the rules their loading relies on: each module in one
// of its forms, every sheet that a text reference names loaded before the module, every named key present.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "client/config/ConfigRoot.h"
#include "client/config/LangSheets.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "client/config/SceneConfig.h"
#include "client/config/ServerModules.h"
#include "client/config/TextRefs.h"
#include "engine/base/Text.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

// References whose key a sheet may lack, "<sheet>/<key>": the field they fill is then absent.
const std::set<std::string> MISSING_KEYS_ALLOWED = {};

// Scenes that server tables name but the client's scene list does not hold, with why: they are reached only
// through the server's NPC services, whose scenes the client learns from the server when a role enters them.
const std::map<int, std::string_view> SCENES_NOT_LISTED = {
    {37, "the warrior arena"},
    {58, "boss home, floor 3 (an entry window)"},
    {62, "an activity scene"},
    {63, "an activity scene"},
    {64, "a quest-chain instance and an activity scene"},
    {65, "a quest-chain instance"},
    {66, "the camp battle"},
    {68, "a quest-chain instance"},
    {36, "the Maya temple"},
    {41, "reincarnation temple, floor 1"},
    {42, "reincarnation temple, floor 2"},
    {43, "reincarnation temple, floor 3"},
    {44, "reincarnation temple, floor 4"},
    {45, "reincarnation temple, floor 5"},
    {46, "reincarnation temple, floor 6"},
    {49, "the resource emperor, low band"},
    {51, "the resource emperor, high band"},
    {56, "boss home, floor 1"},
    {57, "boss home, floor 2"},
    {58, "boss home, floor 3"},
    {82, "materials dungeon 19"},
    {83, "materials dungeon 20"},
    {84, "materials dungeon 21"},
    {85, "materials dungeon 22"},
    {86, "materials dungeon 23"},
};

// The same path is also the name of a module that the start-up list holds (see
// TheAggregatesStayEmpty), so it stands for the folder only where ModulesIn walks it. Its length
// plus one, for the slash, is what the schedule fixture cuts off to get a short name.
constexpr std::string_view SCHEDULE_FOLDER = "config/server/config/activity/activity";

// Globals that the server spells with a lower-case first letter.
const std::set<std::string, std::less<>> LOWER_CASE_GLOBALS = {"mailInfoCfg", "activityAwards", "giftBag",
                                                               "warriorArenaConfig"};

// The module as the loader takes it: without its provenance note.
std::optional<Json> ParsedModule(const std::string& text) {
  // Text that does not parse gives an empty optional, and the caller decides what that means: the
  // form test fails on it, while RawSchedules puts a default Json in its place.
  auto parsed = Json::Parse(text);
  if (parsed) ServerModules::StripProvenance(*parsed);
  return parsed;
}

// Holds one copy of the start-up list per test, so that a test can ask both whether a module is
// listed and whether it comes before another. The tables themselves live in ModuleRegistry, which
// is reached through static calls and not through this fixture.
class TablesLintTest : public test::DataFixture {
 protected:
  TablesLintTest() : list_(StartupConfigList()) {}

  // Walks the folder and its subfolders and turns each .json file into the name the start-up list
  // uses, relative to data/ and without the extension:
  // data/config/server/config/office/ExploitCfg.json becomes
  // config/server/config/office/ExploitCfg. The folder must exist, as the iterator throws
  // otherwise.
  std::vector<std::string> ModulesIn(std::string_view folder) const {
    const std::filesystem::path root = files_.getPackageRoot() + "data/";
    std::vector<std::string> modules;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (file.path().extension() == ".json")
        modules.push_back(file.path().lexically_relative(root).replace_extension().generic_string());
    }
    // Directory iteration has no fixed order. Sorting keeps the run repeatable and lets the sheet
    // test compare this result directly with its own sorted list.
    std::ranges::sort(modules);
    return modules;
  }

  // The place of a module in the start-up list, or nothing.
  std::optional<size_t> PlaceOf(std::string_view module) const {
    // Gives the first occurrence. Place 0 is a valid answer, so callers must test the optional
    // itself and not the number in it.
    const auto found = std::ranges::find(list_, module);
    return found != list_.end() ? std::optional(static_cast<size_t>(found - list_.begin())) : std::nullopt;
  }

  // The module of the sheet, which must yield it.
  static std::string SheetModule(std::string_view sheet) {
    // Only builds the name. Whether that module is listed and really yields the sheet is left to
    // the reference test, which maps the name back and compares.
    return fmt::format("{}/{}", ModulePath::SERVER_LANGUAGE_FOLDER, LangSheets::ModuleOfSheet(sheet));
  }

  // The order is the loading order, and the tests compare places in it, so it must stay as
  // StartupConfigList() gives it. Tests that need another order sort a copy.
  std::vector<std::string> list_;
};

std::string ToLower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsSheetModule(std::string_view module) {
  // The slash belongs to the prefix: without it a neighbouring folder whose name merely starts the
  // same way would count as sheets.
  return module.starts_with(fmt::format("{}/", ModulePath::SERVER_LANGUAGE_FOLDER));
}

TEST_F(TablesLintTest, EveryServerModuleTakesOneForm) {
  for (const std::string& module : ModulesIn(ModulePath::SERVER_FOLDER)) {
    SCOPED_TRACE(module);
    const auto text = files_.getStringFromFile(fmt::format("data/{}.json", module));
    const auto parsed = ParsedModule(text);
    // FormOf is asked only about an array or an object. As an ASSERT this ends the whole test at
    // the first module that fails it, so later modules are not reported until that one is mended.
    ASSERT_TRUE(parsed && (parsed->IsArray() || parsed->IsObject()));
    switch (ServerModules::FormOf(*parsed)) {
      case ServerModules::Form::RETURN:
        EXPECT_FALSE(PlaceOf(module)) << "a return-form module in the start-up list is loaded for nothing";
        break;
      case ServerModules::Form::GLOBAL:
        for (const auto& [name, table] : (*parsed)[ServerModules::GLOBALS].Members()) {
          // A new global with a lower-case first letter has to be entered in LOWER_CASE_GLOBALS
          // before this passes. The cast is there because std::isupper, like std::tolower, takes
          // no negative values.
          EXPECT_TRUE(!name.empty() && (std::isupper(static_cast<unsigned char>(name[0])) ||
                                        LOWER_CASE_GLOBALS.contains(name)))
              << name;
        }
        break;
      case ServerModules::Form::RECORD:
        EXPECT_FALSE(parsed->Has(ServerModules::GLOBALS)) << "globals beside other members";
        break;
    }
  }
}

TEST_F(TablesLintTest, SheetsLoadFirstAndEverySheetModuleIsListed) {
  const auto first_table = std::ranges::find_if(
      list_, [](const std::string& module) { return module.starts_with(ModulePath::SERVER_FOLDER); });
  const auto last_sheet = std::ranges::find_if(list_.rbegin(), list_.rend(), IsSheetModule);
  // Both searches must have found something, or the distances below would be measured from an end
  // iterator and mean nothing.
  ASSERT_NE(first_table, list_.end());
  ASSERT_NE(last_sheet, list_.rend());
  // The base() of a reverse iterator points one past its element, so both sides are a place plus
  // one. With the last sheet at place 40 and the first table at 41, this compares 41 < 42 and
  // passes; with that table at 39 it compares 41 < 40 and fails.
  EXPECT_LT(last_sheet.base() - list_.begin(), first_table - list_.begin() + 1);

  std::vector<std::string> listed;
  std::ranges::copy_if(list_, std::back_inserter(listed), IsSheetModule);
  std::vector<std::string> sorted = listed;
  std::ranges::sort(sorted);
  // Equality works in both directions: a sheet file that is not listed fails, and so does a listed
  // sheet without a file. A new sheet therefore needs its line in the start-up list.
  EXPECT_EQ(sorted, ModulesIn(ModulePath::SERVER_LANGUAGE_FOLDER));
  // A sheet listed twice already breaks the comparison above, since files have distinct names;
  // this check tells that case apart from a missing or surplus sheet.
  EXPECT_EQ(std::set(listed.begin(), listed.end()).size(), listed.size());

  // The first sheets, up to `Paopao`, in case-insensitive alphabetical order.
  const auto paopao = std::ranges::find(listed, SheetModule("Paopao"));
  ASSERT_NE(paopao, listed.end());
  // Place 34 means that 35 sheets, `Paopao` included, make up the ordered run. A sheet added or
  // removed before it moves this number. The sheets after it are held to no order.
  EXPECT_EQ(paopao - listed.begin(), 34);
  EXPECT_TRUE(std::is_sorted(listed.begin(), paopao + 1, [](const std::string& a, const std::string& b) {
    // Both sides are lowered because plain byte order puts every capital letter before every small
    // one, so that "Zb" would come before "aa".
    return ToLower(a) < ToLower(b);
  }));
}

TEST_F(TablesLintTest, EveryReferenceNamesASheetLoadedBeforeItAndAKeyTheSheetHolds) {
  int references = 0;
  // Covers all of config and not just the server folder, so modules outside the start-up list are
  // read too. The sheets are skipped, being the target of references here and not their source.
  for (const std::string& module : ModulesIn("config")) {
    if (IsSheetModule(module)) continue;
    const auto text = files_.getStringFromFile(fmt::format("data/{}.json", module));
    // A test on the raw text spares the parse for modules that cannot hold a reference.
    if (!MayHoldTextRefs(text)) continue;
    for (const std::string& ref : TextRefsOf(Json::Parse(text).value_or(Json()))) {
      SCOPED_TRACE(module + " names " + ref);
      ++references;
      // The first slash divides sheet from key: "EntityName/n12" gives the sheet "EntityName" and
      // the key "n12". Any later slash stays in the key.
      const std::string sheet = ref.substr(0, ref.find('/'));
      const std::string sheet_module = SheetModule(sheet);
      const auto sheet_place = PlaceOf(sheet_module);
      // The listed place alone is not enough: mapping the sheet to its module and back must give
      // the same name, or the module would be loaded under a sheet name that the reference does
      // not use.
      ASSERT_TRUE(sheet_place && LangSheets::SheetOfModule(LangSheets::ModuleOfSheet(sheet)) == sheet)
          << "no start-up module yields the sheet";
      // A module outside the start-up list has no place to compare, so only the order check is
      // left out for it; sheet and key are still checked.
      if (const auto place = PlaceOf(module)) EXPECT_LT(*sheet_place, *place);
      const Json entry = SheetEntry(ModuleRegistry::Load(sheet_module), ref.substr(sheet.size() + 1));
      EXPECT_TRUE(!entry.IsNull() || MISSING_KEYS_ALLOWED.contains(ref)) << "the sheet lacks the key";
    }
  }
  // Without this the test would also pass if no reference were recognised at all. The counters in
  // the other tests serve the same end.
  EXPECT_GT(references, 0);
}

TEST_F(TablesLintTest, EverySceneThatAServerTableNamesIsInTheSceneList) {
  std::vector<int> scenes;
  ModuleRegistry::Load("config/server/config/NpcMiscCfg/ChuanSongYuanCfg");
  for (const Json& area : ModuleRegistry::Global("ChuanSongYuanCfg")["mapdata"].Items()) {
    // The first element of a map row is its scene id. The areas are flattened, since only the ids
    // matter here.
    for (const Json& row : area.Items()) scenes.push_back(row.At(0).AsInt());
  }
  ModuleRegistry::Load("config/server/config/NpcMiscCfg/WeiZhiAnDianCfg");
  scenes.push_back(ModuleRegistry::Global("WeiZhiAnDianCfg")["SceneId"].AsInt());
  ModuleRegistry::Load("config/server/config/NpcMiscCfg/EMoLingShiZheCfg");
  scenes.push_back(ModuleRegistry::Global("EMoLingShiZheCfg")["SenceId"].AsInt());
  // The map rows supply 25 of the 27 and the two single tables one each. A teleport row added to
  // the data changes this number, and its scene must be in the list, as this test does not consult
  // SCENES_NOT_LISTED.
  ASSERT_EQ(scenes.size(), 27u);
  for (const int scene_id : scenes) EXPECT_TRUE(FindSceneListRow(scene_id)) << "scene " << scene_id;
}

// A provenance note lists JSON pointers, each to a value the module holds.
TEST_F(TablesLintTest, EveryProvenancePointerNamesAValueOfItsModule) {
  int pointers = 0;
  for (const std::string& module : ModulesIn(ModulePath::SERVER_FOLDER)) {
    // Parsed directly and not through ParsedModule, which would strip the very note whose pointers
    // are checked here.
    const auto parsed = Json::Parse(files_.getStringFromFile(fmt::format("data/{}.json", module)));
    if (!parsed || !parsed->IsObject() || !parsed->Has(ServerModules::PROVENANCE)) continue;
    for (const Json& pointer : (*parsed)[ServerModules::PROVENANCE].Items()) {
      SCOPED_TRACE(module + " " + pointer.AsString());
      ++pointers;
      const std::string path = pointer.AsString();
      // Each pointer must start at the root with a slash, which is why the walk below can begin at
      // position 1.
      ASSERT_TRUE(path.starts_with("/"));
      Json value = *parsed;
      // Takes one token per round. For "/a/0" the first round reads "a" from position 1 and the
      // second reads "0" from position 3; start is then 5, past the size of 4, and the loop ends.
      // A step that finds nothing leaves null, which stops the walk early and fails the check
      // after it.
      for (size_t start = 1; start <= path.size() && !value.IsNull();) {
        // For the last token find() returns npos, and min() turns that into the end of the path.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string token = path.substr(start, end - start);
        // In an array the token is a decimal index counted from 0; std::stoul throws if it is not
        // a number. In an object it is the member name.
        value = value.IsArray() ? value.At(static_cast<size_t>(std::stoul(token))) : value[token];
        start = end + 1;
      }
      EXPECT_FALSE(value.IsNull());
    }
  }
  EXPECT_GT(pointers, 0);
}

// Both guide forms assign the whole HappyWork and nothing merges them: the start-up list loads the
// one-category form first and the five-category form after it, so the five categories stand.
TEST_F(TablesLintTest, TheHappyWorkLoadedLastStands) {
  const auto first = PlaceOf("config/server/config/activity/XiaoZhuShou");
  const auto last = PlaceOf("config/server/config/activity/happywork");
  ASSERT_TRUE(first && last);
  EXPECT_LT(*first, *last);
  // Runs just these two modules, in the order the list gives them, so the result depends on the
  // list and not on an order written here.
  for (const std::string& module : list_) {
    if (module.ends_with("/XiaoZhuShou") || module.ends_with("/happywork")) ModuleRegistry::Run(module);
  }
  EXPECT_EQ(ModuleRegistry::Global("HappyWork").Size(), 5u);
  // Running the one-category form again drops the table from five entries to one, which shows that
  // an assignment replaces the whole table. If the two modules changed places in the list, this
  // smaller guide would be the one left standing.
  ModuleRegistry::Run("config/server/config/activity/XiaoZhuShou");
  const Json guide = ModuleRegistry::Global("HappyWork");
  ASSERT_EQ(guide.Size(), 1u);
  // The count alone could fit another table; a `showPlace` this deep in the first entry confirms
  // that the one-category content is in force.
  EXPECT_TRUE(guide.At(0)["content"].At(0)["context"].At(0).Has("showPlace"));
}

// Each aggregate is defined, empty, by the module of its own name in the start-up list.
TEST_F(TablesLintTest, TheAggregatesStayEmpty) {
  const struct {
    std::string_view module;
    const char* aggregate;
  } cases[] = {
      {"config/server/config/achieve/Achieves", "Achieves"},
      {"config/server/config/achieve/achieveEvent", "AchieveEvents"},
      {"config/server/config/activity/activity", "ActivityConfig"},
  };
  for (const auto& [module, aggregate] : cases) {
    SCOPED_TRACE(module);
    EXPECT_TRUE(PlaceOf(module));
    const Json record = ModuleRegistry::Run(module);
    // Looks at what the module itself defines, while the next two checks look at what the registry
    // holds afterwards. The object check is needed beside the size, as an empty array would have
    // size 0 too.
    ASSERT_TRUE(record[ServerModules::GLOBALS].Has(aggregate));
    EXPECT_TRUE(ModuleRegistry::Global(aggregate).IsObject());
    EXPECT_EQ(ModuleRegistry::Global(aggregate).Size(), 0u);
  }
}

// Minutes of the day of "H:MM" or "HH:MM", hours 0 to 24 and minutes 00 to 59 (24 only with 00), or nothing.
std::optional<int> MinuteOfDay(const std::string& text) {
  // Admits one or two hour digits but exactly two minute digits, so "9:05" fits and "12:0" does
  // not. It also keeps letters and long numbers away from std::stoi, which would throw on them.
  static const std::regex FORM("([0-9]{1,2}):([0-5][0-9])");
  std::smatch parts;
  if (!std::regex_match(text, parts, FORM)) return std::nullopt;
  const int hour = std::stoi(parts[1]);
  const int minute = std::stoi(parts[2]);
  // The pattern lets any two-digit hour through, so 25:00 and 24:30 are refused here, while 24:00
  // stays as the end of the day.
  if (hour > 24 || (hour == 24 && minute != 0)) return std::nullopt;
  // "9:05" gives 545, "0:00" gives 0 and "24:00" gives 1440, so the two spellings of midnight
  // remain different numbers for the window check.
  return hour * 60 + minute;
}

// A window "start-end" within one day; an end of 0:00 after a later start is the midnight that ends the day.
bool IsWellFormedWindow(const std::string& window) {
  // Cuts at the first dash. A second dash would end up in the end time, which the pattern then
  // refuses.
  const size_t dash = window.find('-');
  if (dash == std::string::npos) return false;
  const auto start = MinuteOfDay(window.substr(0, dash));
  const auto end = MinuteOfDay(window.substr(dash + 1));
  // A start of 24:00 is refused because 1440 already belongs to the next day; 24:00 is good only
  // as an end.
  if (!start || !end || *start >= 24 * 60) return false;
  // "23:40-24:00" passes by the first half, 1440 > 1420, and "23:40-0:00" by the second, with an
  // end of 0 and a start of 1420. "0:00-0:00" fails both, and so does "23:00-1:00": a window may
  // touch midnight but not cross it.
  return *end > *start || (*end == 0 && *start > 0);
}

// The good examples include each spelling of an end at midnight. Each bad one breaks a rule of the
// form, the hour range or the order, so a change to MinuteOfDay or IsWellFormedWindow shows here
// before it shows in the tables.
TEST(OpenWindowTest, WellFormedWindowsAndTheirFaults) {
  for (const char* window :
       {"12:00-12:10", "0:00-23:00", "00:00-24:00", "23:40-00:00", "23:40-0:00", "9:05-10:00"})
    EXPECT_TRUE(IsWellFormedWindow(window)) << window;
  for (const char* window : {"12:00", "12:10-12:00", "12:00-12:00", "24:00-24:00", "0:00-0:00", "12:60-13:00",
                             "25:00-26:00", "24:30-1:00", "12:0-13:00", "a:00-b:00", "12:00-123:00"})
    EXPECT_FALSE(IsWellFormedWindow(window)) << window;
}

// Offers the schedules in two states. Tests on rows and values take the loaded ones; a test that
// must see the text references themselves takes the raw ones, as loading replaces them with their
// texts.
class ScheduleLintTest : public TablesLintTest {
 protected:
  // Every schedule module, by name, as the loader yields it.
  std::map<std::string, Json> Schedules() const {
    // Keyed by the path below the schedule folder, so a test can name a module such as
    // `TenDayAllGetawrads` without its folder.
    std::map<std::string, Json> schedules;
    for (const std::string& module : ModulesIn(SCHEDULE_FOLDER))
      schedules.emplace(module.substr(SCHEDULE_FOLDER.size() + 1), ModuleRegistry::Load(module));
    return schedules;
  }

  // The schedule modules as written, before their texts are resolved.
  std::map<std::string, Json> RawSchedules() const {
    std::map<std::string, Json> schedules;
    for (const std::string& module : ModulesIn(SCHEDULE_FOLDER)) {
      // Goes round the registry on purpose, and still strips the provenance note so that the rows
      // have the same shape as in Schedules().
      auto parsed = ParsedModule(files_.getStringFromFile(fmt::format("data/{}.json", module)));
      schedules.emplace(module.substr(SCHEDULE_FOLDER.size() + 1), parsed.value_or(Json()));
    }
    return schedules;
  }
};

TEST_F(ScheduleLintTest, SixtyFiveReturnFormModulesOfOneRowForm) {
  const auto schedules = Schedules();
  ASSERT_EQ(schedules.size(), 65u);
  size_t rows = 0;
  for (const auto& [name, module] : schedules) {
    SCOPED_TRACE(name);
    ASSERT_EQ(ServerModules::FormOf(module), ServerModules::Form::RETURN);
    // One module holds ten rows and the other 64 hold one each, which makes the 74 rows counted at
    // the end.
    EXPECT_EQ(module.Size(), name == "TenDayAllGetawrads" ? 10u : 1u);
    for (const Json& row : module.Items()) {
      ++rows;
      for (const char* field :
           {"name", "desc", "level", "icon", "type", "mainAwardDesc", "openTimes", "awards"})
        EXPECT_TRUE(row.Has(field)) << field;
      EXPECT_TRUE(row["name"].IsString() && row["mainAwardDesc"].IsString());
      EXPECT_GE(row["type"].AsInt(), 1);
      EXPECT_LE(row["type"].AsInt(), 5);
      // The open-time test relies on this: with one rule for each of the 74 rows, its window count
      // can be reasoned from the row count.
      EXPECT_EQ(row["openTimes"].Size(), 1u) << "one open-time rule";
    }
  }
  EXPECT_EQ(rows, 74u);
}

TEST_F(ScheduleLintTest, EveryOpenTimeWindowIsWellFormed) {
  int windows = 0;
  for (const auto& [name, module] : Schedules()) {
    for (const Json& row : module.Items()) {
      for (const Json& rule : row["openTimes"].Items()) {
        // A rule without a window would slip through the loop below unchecked, so at least one is
        // demanded.
        EXPECT_GT(rule["minutes"].Size(), 0u) << name;
        for (const Json& window : rule["minutes"].Items()) {
          ++windows;
          EXPECT_TRUE(IsWellFormedWindow(window.AsString())) << name << " " << window.AsString();
        }
        for (const char* list : {"months", "days", "weeks"}) {
          for (const Json& number : rule[list].Items()) EXPECT_GE(number.AsInt(), 0) << name << " " << list;
        }
        // Weekdays run from 0 to 6; the lower bound comes from the loop above, which covers months
        // and days as well.
        for (const Json& weekday : rule["weeks"].Items()) EXPECT_LE(weekday.AsInt(), 6) << name;
      }
    }
  }
  // The 74 rules have at least one window each, so 76 leaves two windows beyond the first ones.
  EXPECT_EQ(windows, 76);
}

TEST_F(TablesLintTest, TheDayActivityWindowsAndTheEntryWindowsAreWellFormed) {
  ModuleRegistry::Load("config/server/config/activity/dayactivity");
  const Json days = ModuleRegistry::Global("DayActivity");
  ASSERT_EQ(days.Size(), 7u);
  for (const Json& day : days.Items()) {
    // No window is demanded here, unlike in the schedules: a day whose list is empty passes.
    for (const Json& window : day["condition"]["timeLimit"]["minutes"].Items())
      EXPECT_TRUE(IsWellFormedWindow(window.AsString())) << window.AsString();
  }
  ModuleRegistry::Load("config/server/config/activity/EnterActivitySceneCfg");
  for (const auto& [key, window] : ModuleRegistry::Global("EnterActivityScene").Members()) {
    // Builds the text form from the four numbers so that IsWellFormedWindow judges both kinds of
    // table. The minutes are padded because the pattern wants two digits: hour 9 and minute 5
    // become "9:05".
    const std::string text =
        fmt::format("{}:{:02d}-{}:{:02d}", window["startHour"].AsInt(), window["startMin"].AsInt(),
                    window["endHour"].AsInt(), window["endMin"].AsInt());
    EXPECT_TRUE(IsWellFormedWindow(text)) << key << " " << text;
    // Each pair is a lower and an upper bound; equal values are accepted and fix the coordinate to
    // one point.
    EXPECT_LE(window["posX"].At(0).AsInt(), window["posX"].At(1).AsInt()) << key;
    EXPECT_LE(window["posY"].At(0).AsInt(), window["posY"].At(1).AsInt()) << key;
  }
}

TEST_F(ScheduleLintTest, EveryNonZeroSecKillIdNamesTheSecKillRowAtThatPosition) {
  ModuleRegistry::Load("config/server/config/activity/seckill");
  const Json seckill = ModuleRegistry::Global("SecKill");
  int links = 0;
  for (const auto& [name, module] : Schedules()) {
    for (const Json& row : module.Items()) {
      const int id = row["seckillId"].AsInt();
      // An id of 0 means that the schedule has no SecKill row, so it is not counted as a link.
      if (id == 0) continue;
      ++links;
      // The lower bound is checked before the cast below, which would turn a negative id into a
      // huge size, and both bounds before At().
      ASSERT_GE(id, 1) << name;
      ASSERT_LE(static_cast<size_t>(id), seckill.Size()) << name;
      // Ids count from 1 and places from 0: id 3 must be found at place 2 and carry id 3 itself.
      // Inserting or reordering SecKill rows without renumbering them fails here.
      EXPECT_EQ(seckill.At(static_cast<size_t>(id - 1))["id"].AsInt(), id) << name;
    }
  }
  EXPECT_EQ(links, 11);
}

// An NPC entry names its NPC by a text of EntityName, or by "" for none; a list of one empty record is no
// NPC.
TEST_F(ScheduleLintTest, EveryNpcNamedByASheetEntityNameOrByNothing) {
  int named = 0;
  // Takes the raw modules, since after loading a name would be a plain string and no longer show
  // which sheet it came from.
  for (const auto& [name, module] : RawSchedules()) {
    for (const Json& row : module.Items()) {
      for (const Json& npc : row["npc"].Items()) {
        SCOPED_TRACE(name);
        if (npc.Size() == 0) {
          EXPECT_EQ(row["npc"].Size(), 1u) << "an empty record stands alone";
          continue;
        }
        EXPECT_TRUE(npc["sceneId"].IsNumber());
        EXPECT_TRUE(npc["conds"].IsArray());
        // A name that is a plain string may only be empty; a name typed straight into the table
        // fails, because names have to come from the sheet.
        if (npc["name"].IsString()) {
          EXPECT_EQ(npc["name"].AsString(), "");
          continue;
        }
        ++named;
        // Checks sheet and prefix only. That the key exists is covered by the reference test,
        // which reads these modules as well.
        EXPECT_TRUE(npc["name"][TEXT_REF].AsString().starts_with("EntityName/n"));
      }
    }
  }
  EXPECT_GT(named, 0);
}

// The reward and cost entries of kind 0 in the server's table forms name an item id the wire can carry; the
// client holds no item table to look them up in (item configurations come from the server).
TEST_F(TablesLintTest, EveryItemEntryNamesAnItemIdTheWireCarries) {
  int items = 0;
  // A std::function because the lambda calls itself. The second argument grows into the path of
  // the value, so a failure names its place, such as the module name followed by "/awards/0/1".
  const std::function<void(const Json&, const std::string&)> walk = [&](const Json& value,
                                                                        const std::string& at) {
    if (value.IsObject()) {
      // An item entry is recognised by its shape: a numeric type of 0, a numeric id and a count.
      // An object that lacks one of these is not judged but is still searched.
      if (value["type"].IsNumber() && value["type"].AsInt() == 0 && value["id"].IsNumber() &&
          value.Has("count")) {
        ++items;
        EXPECT_GT(value["id"].AsInt(), 0) << at;
        // The id must fit in 16 bits and not be 0, so 1 to 65535 pass.
        EXPECT_LT(value["id"].AsInt(), 65536) << at;
      }
      for (const auto& [key, member] : value.Members()) walk(member, at + "/" + key);
    } else if (value.IsArray()) {
      for (size_t i = 0; i < value.Size(); ++i) walk(value.At(i), fmt::format("{}/{}", at, i));
    }
  };
  for (const std::string& module : ModulesIn(ModulePath::SERVER_FOLDER)) {
    const Json loaded = ModuleRegistry::Load(module);
    // The rank cost of the office table is a kind-0 entry without an item (id 0), read so by its feature.
    if (module == "config/server/config/office/ExploitCfg") continue;
    // Record-form modules are left out, so objects of the same shape there are neither counted nor
    // checked.
    if (ServerModules::FormOf(loaded) != ServerModules::Form::RECORD) walk(loaded, module);
  }
  EXPECT_GT(items, 100);
}

TEST_F(ScheduleLintTest, EverySceneOfAnNpcOrAServiceIsListedOrSaidWhyNot) {
  std::vector<std::pair<std::string, int>> scenes;
  for (const auto& [name, module] : Schedules()) {
    for (const Json& row : module.Items()) {
      for (const Json& npc : row["npc"].Items())
        if (npc.Has("sceneId")) scenes.emplace_back(name, npc["sceneId"].AsInt());
    }
  }
  // Loads a module and hands back one global of it. The two names are separate arguments because
  // they can differ: activity/boss defines `BossConfig`, and DemonInvadeCfg defines two globals
  // that are both read below.
  const auto global = [](std::string_view module, std::string_view name) {
    ModuleRegistry::Load(fmt::format("config/server/config/{}", module));
    return ModuleRegistry::Global(name);
  };
  for (const Json& floor : global("NpcMiscCfg/BossZhiJiaCfg", "BossZhiJiaCfg")["layer"].Items())
    scenes.emplace_back("BossZhiJiaCfg", floor["sceneId"].AsInt());
  // The scene key is spelled differently from table to table (`sceneId`, `senceid`, `SceneID`,
  // `nSceenId`). Each lookup has to repeat the spelling of its own table exactly.
  for (const Json& dungeon : global("NpcMiscCfg/FubenZongGuanCfg", "FubenZongGuanCfg")["fubens"].Items())
    scenes.emplace_back("FubenZongGuanCfg", dungeon["senceid"].AsInt());
  scenes.emplace_back("MayaShenDianCfg",
                      global("NpcMiscCfg/MayaShenDianCfg", "MayaShenDianCfg")["sceneId"].AsInt());
  for (const Json& floor :
       global("NpcMiscCfg/ZhuanShengShenDianCfg", "ZhuanShengShenDianCfg")["Scenes"].Items())
    scenes.emplace_back("ZhuanShengShenDianCfg", floor["sceneId"].AsInt());
  const Json demons = global("NpcMiscCfg/XiangYaoChuMoCfg", "XiangYaoChuMoCfg");
  scenes.emplace_back("XiangYaoChuMoCfg", demons["NpcMapId"].AsInt());
  for (const Json& band : demons["enterSence"].Items()) {
    // Here the scene id is the second element of the row, not the first as in the teleport table.
    for (const Json& scene : band["sence"].Items())
      scenes.emplace_back("XiangYaoChuMoCfg", scene.At(1).AsInt());
  }
  for (const Json& room : global("NpcMiscCfg/XiuXianGuaJiCfg", "XiuXianGuaJiCfg")["vip"].Items())
    scenes.emplace_back("XiuXianGuaJiCfg", room["sceneId"].AsInt());
  for (const Json& boss : global("activity/boss", "BossConfig")["Boss"].Items())
    scenes.emplace_back("BossConfig", boss["sceneId"].AsInt());
  for (const auto& [key, window] : global("activity/EnterActivitySceneCfg", "EnterActivityScene").Members()) {
    // Window 13 names scene 0: no scene.
    if (window["sceneId"].AsInt() != 0) scenes.emplace_back("EnterActivityScene", window["sceneId"].AsInt());
  }
  scenes.emplace_back("DemonInvadeCfg",
                      global("activity/DemonInvadeCfg", "DemonInvadeCfg")["sceneId"].AsInt());
  scenes.emplace_back("Activity_SWHJ_Cfg",
                      global("activity/DemonInvadeCfg", "Activity_SWHJ_Cfg")["sceneId"].AsInt());
  for (const Json& area : global("activity/RatherActivitityConfig", "Activities")["ActivitieArea"].Items())
    scenes.emplace_back("Activities", area["SceneID"].AsInt());
  for (const auto& [key, chain] : global("ActorEvent/AcceptQuestCfg", "AcceptQuestCfg").Members())
    scenes.emplace_back("AcceptQuestCfg", chain["SceneID"].AsInt());
  const Json guild_boss = global("GuildBoss/GuildBossCfg", "GuildBossCfg");
  scenes.emplace_back("GuildBossCfg", guild_boss["SceneId"].AsInt());
  scenes.emplace_back("GuildBossCfg", guild_boss["exitSceneId"].AsInt());
  const Json arena = global("activityconfig/Arena/warriorArena", "warriorArenaConfig");
  scenes.emplace_back("warriorArenaConfig", arena["nSceenId"].AsInt());
  scenes.emplace_back("warriorArenaConfig", arena["exitSceenId"].AsInt());
  scenes.emplace_back("BLZConfig", global("activityconfig/BLZConfig", "BLZConfig")["sceneId"].AsInt());
  scenes.emplace_back("AnswerConfig",
                      global("activityconfig/Answer/AnswerConfig", "AnswerConfig")["CityPos"].At(0).AsInt());
  // The guide entries place their NPC by scene; an empty place names none.
  const std::function<void(const Json&)> places = [&](const Json& value) {
    if (value.IsObject()) {
      if (value.Has("sceneid")) scenes.emplace_back("guide", value["sceneid"].AsInt());
      for (const auto& [key, child] : value.Members()) places(child);
    } else {
      for (const Json& child : value.Items()) places(child);
    }
  };
  for (const auto& [module, name] :
       {std::pair{"activity/XiaoZhuShou", "HappyWork"}, std::pair{"activity/secretary", "Secretary"},
        std::pair{"activity/dayactivity", "DayActivity"}})
    places(global(module, name));

  int checked = 0;
  // Repeated ids are kept, so each table that names a scene is reported under its own name.
  for (const auto& [table, scene_id] : scenes) {
    SCOPED_TRACE(fmt::format("{} scene {}", table, scene_id));
    // An exception is checked too: once the client's list gains such a scene, this fails until its
    // entry is taken out of SCENES_NOT_LISTED, so the exceptions cannot go stale.
    if (SCENES_NOT_LISTED.contains(scene_id)) {
      EXPECT_FALSE(FindSceneListRow(scene_id)) << "listed now: check it instead";
      continue;
    }
    ++checked;
    EXPECT_TRUE(FindSceneListRow(scene_id));
  }
  // Counts entries checked against the list, repeats included and exceptions left out; at least 60
  // are needed.
  EXPECT_GT(checked, 59);
}

}  // namespace
}  // namespace ostrel
