// Checks the server tables and language sheets against the rules their loading relies on: each module in one
// of its forms, every sheet that a text reference names loaded before the module, every named key present.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "client/config/ConfigRoot.h"
#include "client/config/LangSheets.h"
#include "client/config/ModulePaths.h"
#include "client/config/SceneConfig.h"
#include "client/config/ServerModules.h"
#include "client/config/TextRefs.h"
#include "engine/base/Text.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

// References whose key a sheet may lack, "<sheet>/<key>": the field they fill is then absent.
const std::set<std::string> MISSING_KEYS_ALLOWED = {};

// Globals that the server spells with a lower-case first letter.
const std::set<std::string, std::less<>> LOWER_CASE_GLOBALS = {"mailInfoCfg"};

// The module as the loader takes it: without its provenance note.
std::optional<Json> ParsedModule(const std::string& text) {
  auto parsed = Json::Parse(text);
  if (parsed) ServerModules::StripProvenance(*parsed);
  return parsed;
}

class TablesLintTest : public test::DataFixture {
 protected:
  TablesLintTest() : list_(StartupConfigList()) {}

  std::vector<std::string> ModulesIn(std::string_view folder) const {
    const std::filesystem::path root = files_.getPackageRoot() + "data/";
    std::vector<std::string> modules;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (file.path().extension() == ".json")
        modules.push_back(file.path().lexically_relative(root).replace_extension().generic_string());
    }
    std::ranges::sort(modules);
    return modules;
  }

  // The place of a module in the start-up list, or nothing.
  std::optional<size_t> PlaceOf(std::string_view module) const {
    const auto found = std::ranges::find(list_, module);
    return found != list_.end() ? std::optional(static_cast<size_t>(found - list_.begin())) : std::nullopt;
  }

  // The module of the sheet, which must yield it.
  static std::string SheetModule(std::string_view sheet) {
    return fmt::format("{}/{}", ModulePath::SERVER_LANGUAGE_FOLDER, LangSheets::ModuleOfSheet(sheet));
  }

  std::vector<std::string> list_;
};

std::string ToLower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsSheetModule(std::string_view module) {
  return module.starts_with(fmt::format("{}/", ModulePath::SERVER_LANGUAGE_FOLDER));
}

TEST_F(TablesLintTest, EveryServerModuleTakesOneForm) {
  for (const std::string& module : ModulesIn(ModulePath::SERVER_FOLDER)) {
    SCOPED_TRACE(module);
    const auto text = files_.getStringFromFile(fmt::format("data/{}.json", module));
    const auto parsed = ParsedModule(text);
    ASSERT_TRUE(parsed && (parsed->IsArray() || parsed->IsObject()));
    switch (ServerModules::FormOf(*parsed)) {
      case ServerModules::Form::RETURN:
        EXPECT_FALSE(PlaceOf(module)) << "a return-form module in the start-up list is loaded for nothing";
        break;
      case ServerModules::Form::GLOBAL:
        for (const auto& [name, table] : (*parsed)[ServerModules::GLOBALS].Members()) {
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
  ASSERT_NE(first_table, list_.end());
  ASSERT_NE(last_sheet, list_.rend());
  EXPECT_LT(last_sheet.base() - list_.begin(), first_table - list_.begin() + 1);

  std::vector<std::string> listed;
  std::ranges::copy_if(list_, std::back_inserter(listed), IsSheetModule);
  std::vector<std::string> sorted = listed;
  std::ranges::sort(sorted);
  EXPECT_EQ(sorted, ModulesIn(ModulePath::SERVER_LANGUAGE_FOLDER));
  EXPECT_EQ(std::set(listed.begin(), listed.end()).size(), listed.size());

  // The first sheets, up to `Paopao`, in case-insensitive alphabetical order.
  const auto paopao = std::ranges::find(listed, SheetModule("Paopao"));
  ASSERT_NE(paopao, listed.end());
  EXPECT_EQ(paopao - listed.begin(), 34);
  EXPECT_TRUE(std::is_sorted(listed.begin(), paopao + 1, [](const std::string& a, const std::string& b) {
    return ToLower(a) < ToLower(b);
  }));
}

TEST_F(TablesLintTest, EveryReferenceNamesASheetLoadedBeforeItAndAKeyTheSheetHolds) {
  int references = 0;
  for (const std::string& module : ModulesIn("config")) {
    if (IsSheetModule(module)) continue;
    const auto text = files_.getStringFromFile(fmt::format("data/{}.json", module));
    if (!MayHoldTextRefs(text)) continue;
    for (const std::string& ref : TextRefsOf(Json::Parse(text).value_or(Json()))) {
      SCOPED_TRACE(module + " names " + ref);
      ++references;
      const std::string sheet = ref.substr(0, ref.find('/'));
      const std::string sheet_module = SheetModule(sheet);
      const auto sheet_place = PlaceOf(sheet_module);
      ASSERT_TRUE(sheet_place && LangSheets::SheetOfModule(LangSheets::ModuleOfSheet(sheet)) == sheet)
          << "no start-up module yields the sheet";
      if (const auto place = PlaceOf(module)) EXPECT_LT(*sheet_place, *place);
      const Json entry = SheetEntry(ModuleRegistry::Load(sheet_module), ref.substr(sheet.size() + 1));
      EXPECT_TRUE(!entry.IsNull() || MISSING_KEYS_ALLOWED.contains(ref)) << "the sheet lacks the key";
    }
  }
  EXPECT_GT(references, 0);
}

TEST_F(TablesLintTest, EverySceneThatAServerTableNamesIsInTheSceneList) {
  std::vector<int> scenes;
  ModuleRegistry::Load("config/server/config/NpcMiscCfg/ChuanSongYuanCfg");
  for (const Json& area : ModuleRegistry::Global("ChuanSongYuanCfg")["mapdata"].Items()) {
    for (const Json& row : area.Items()) scenes.push_back(row.At(0).AsInt());
  }
  ModuleRegistry::Load("config/server/config/NpcMiscCfg/WeiZhiAnDianCfg");
  scenes.push_back(ModuleRegistry::Global("WeiZhiAnDianCfg")["SceneId"].AsInt());
  ModuleRegistry::Load("config/server/config/NpcMiscCfg/EMoLingShiZheCfg");
  scenes.push_back(ModuleRegistry::Global("EMoLingShiZheCfg")["SenceId"].AsInt());
  ASSERT_EQ(scenes.size(), 27u);
  for (const int scene_id : scenes) EXPECT_TRUE(FindSceneListRow(scene_id)) << "scene " << scene_id;
}

// A provenance note lists JSON pointers, each to a value the module holds.
TEST_F(TablesLintTest, EveryProvenancePointerNamesAValueOfItsModule) {
  int pointers = 0;
  for (const std::string& module : ModulesIn(ModulePath::SERVER_FOLDER)) {
    const auto parsed = Json::Parse(files_.getStringFromFile(fmt::format("data/{}.json", module)));
    if (!parsed || !parsed->IsObject() || !parsed->Has(ServerModules::PROVENANCE)) continue;
    for (const Json& pointer : (*parsed)[ServerModules::PROVENANCE].Items()) {
      SCOPED_TRACE(module + " " + pointer.AsString());
      ++pointers;
      const std::string path = pointer.AsString();
      ASSERT_TRUE(path.starts_with("/"));
      Json value = *parsed;
      for (size_t start = 1; start <= path.size() && !value.IsNull();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string token = path.substr(start, end - start);
        value = value.IsArray() ? value.At(static_cast<size_t>(std::stoul(token))) : value[token];
        start = end + 1;
      }
      EXPECT_FALSE(value.IsNull());
    }
  }
  EXPECT_GT(pointers, 0);
}

}  // namespace
}  // namespace ostrel
