// Lays arbitrary text over one data module, as an update from the content network could, and has the client
// read it through its usual entry points: window layouts are built at once and over frames, tables are
// looked up, and scene routes are searched.
//
// The first byte picks the module (the order of Reader below); the rest is the file's text. Seed it with the
// files of data/, each behind its byte, and with a layout that has a node of every type, since the packaged
// layouts use only some of them.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/config/Config.h"
#include "client/config/ConfigManager.h"
#include "client/config/ConfigRoot.h"
#include "client/config/Exports.h"
#include "client/config/Language.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "client/config/SceneConfig.h"
#include "client/config/SceneRoute.h"
#include "client/config/TextTables.h"
#include "client/core/RenderUnit.h"
#include "client/gameui/LayoutBuilder.h"
#include "client/gameui/XuiBaseView.h"
#include "native/FileUtils.h"
#include "support/PackagedFile.h"
#include "support/TempDir.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr std::string_view LAYOUT_NAME = "fuzz_ui_cfg";
constexpr std::string_view LANGUAGE_GROUP = "Fuzz";
constexpr size_t MAX_ROOTS = 8;
constexpr int MAX_FRAMES = 20;
constexpr int MAX_LOOKUPS = 64;
constexpr int MAX_ROUTE_SEARCHES = 1;

enum class Reader {
  LAYOUT,
  CLIENT_CONSTANTS,
  DECORATIONS,
  LANGUAGE,
  SERVER_LANGUAGE,
  ERROR_CODES,
  ITEM_DESCRIPTIONS,
  ITEM_GET_WAYS,
  SCENE_LIST,
  SCENE,
  FUNOPEN,
  HELPER,
  RANDOM_NAME,
  SHOW_NEWS,
  UPDATE_NOTICE,
  AGENT_ADAPT,
  SERVER_CONSTANTS,
  STARTUP_LIST,
  COUNT
};

// The host, with a folder in front of the packaged data in which each input is laid.
struct Rig {
  Rig() { FileUtils::Instance->setSearchPaths(test::InFrontOfPackage(updates.path(), *FileUtils::Instance)); }

  test::TestUi ui;
  test::TempDir updates;
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

// The numbers that a record names, as keys or as values, for looking them up again.
std::vector<int> NumbersIn(const Json& record) {
  std::vector<int> numbers{0, 1, -1};
  for (const auto& [key, value] : record.Members()) {
    if (const auto number = Json(key).ToNumber()) numbers.push_back(Json(*number).AsInt());
    if (numbers.size() >= MAX_LOOKUPS) break;
  }
  for (const Json& item : record.Items()) {
    if (item.ToNumber()) numbers.push_back(item.AsInt());
    if (numbers.size() >= MAX_LOOKUPS) break;
  }
  return numbers;
}

// The name of the module's root at `index`, as the input gives it (empty when there is none).
std::string RootName(const Json& module, size_t index) {
  return index < module.Size() ? module.At(index)["n"].AsString() : std::string();
}

// A window of the first three roots by their names, one on every tab and one for each of the tabs 1 and 2.
class ProbeView : public XuiBaseView {
 public:
  ProbeView() {
    const std::string module(LAYOUT_NAME);
    const Json roots = ConfigManager::Instance->GetUiConfig(LAYOUT_NAME);
    config_tab = {{module, RootName(roots, 0), {0}},
                  {module, RootName(roots, 1), {1}},
                  {module, RootName(roots, 2), {2}, false}};
    def_index = 1;
  }

 private:
  void ReleaseCallBack() override {}
};

void OpenWindow(Rig& rig, bool is_async) {
  const auto view = NewView<ProbeView>();
  view->is_async_load = is_async;
  view->Open();
  for (int frame = 0; frame < MAX_FRAMES && view->IsLoading(); ++frame) rig.ui.Step();
  view->ChangeToIndex(2);
  for (int frame = 0; frame < MAX_FRAMES && view->IsLoading(); ++frame) rig.ui.Step();
  view->Close();
}

void BuildLayouts(Rig& rig) {
  OpenWindow(rig, true);
  OpenWindow(rig, false);

  const Json module = ConfigManager::Instance->GetUiConfig(LAYOUT_NAME);
  const size_t roots = std::min(module.Size() + 1, MAX_ROOTS);
  // Every root by its name, and one past the last, whose name is empty.
  for (size_t position = 0; position <= roots; ++position) {
    const UiConfig root = LoadLayout(LAYOUT_NAME, RootName(module, position));
    if (!root) continue;

    // On the stage, so that the frames lay out and draw what is built.
    const NodePtr parent = Node::create();
    RenderUnit::Instance->AddUi(parent);
    UiNodes nodes;
    XUI::GeneratorUI(root, parent.get(), 1, nodes);
    XUI::Parse(*root, *parent, nodes);
    nodes.Get(root->n);
    rig.ui.Step();

    const NodePtr async_parent = Node::create();
    RenderUnit::Instance->AddUi(async_parent);
    UiNodes async_nodes;
    bool is_done = false;
    XUI::AsyncGeneratorUI(root, async_parent, 1, async_nodes,
                          [&](const XUI::NodeEntryPtr&) { is_done = true; });
    for (int frame = 0; frame < MAX_FRAMES && !is_done; ++frame) rig.ui.Step();
    XUI::Delete();
    parent->removeFromParent();
    async_parent->removeFromParent();
  }
}

void ReadClientConstants() {
  const Json module = ModuleRegistry::Load(ModulePath::CLIENT_CONSTANTS);
  std::vector<int> ids{0, 1, -1};
  for (const auto& [name, table] : module.Members()) {
    for (const int id : NumbersIn(table)) ids.push_back(id);
  }
  for (const int id : ids) {
    Config::AutoUseItem(id);
    Config::AutoUseItemCommon(id);
    Config::GetItemUseItem(id);
    Config::FirstOpenEffect(id);
    Config::AutoFlyTask(id);
    Config::TaskFly(id);
    Config::TaskTips(id);
    Config::TaskSort(id);
    Config::NotAutoTaskFb(id);
    Config::NotPingbiGuild(id);
    Config::CanNotSelect(id);
  }
  Config::ChargeAmounts("");
  Config::ChargeAmounts("6,30");
  const Config::SettingDefaults defaults = Config::Setting();
  for (const Config::RecoveryLine& line : defaults.recovery_lines) line.ItemAt(line.item_index);
}

void ReadDecorations() {
  for (const int id : NumbersIn(ModuleRegistry::Load(ModulePath::DECORATIONS))) Config::decoration(id);
}

void ReadLanguage(std::string_view folder) {
  const Json module = ModuleRegistry::Load(fmt::format("{}/{}", folder, LANGUAGE_GROUP));
  std::vector<std::string> keys{"0", "1", "Confirm"};
  for (const auto& [key, value] : module.Members()) keys.push_back(key);
  for (const std::string& key : keys) {
    if (folder == ModulePath::SERVER_LANGUAGE_FOLDER) {
      Lang::Text(LANGUAGE_GROUP, key);
      continue;
    }
    Language::Text(LANGUAGE_GROUP, key);
    Language::Text(LANGUAGE_GROUP, key, 1);
    Language::Text(LANGUAGE_GROUP, key, "d");
    Language::List(LANGUAGE_GROUP, key);
    Language::Format(LANGUAGE_GROUP, key, 7, "text", 2.5);
  }
  for (int number = -1; number <= 3; ++number) Language::Text(LANGUAGE_GROUP, number);
}

template <class Read>
void ReadTextTable(std::string_view module_path, Read read) {
  for (const int id : NumbersIn(ModuleRegistry::Load(module_path))) read(id);
}

std::shared_ptr<const SceneConfig> LookUpScene(int scene_id) {
  return ConfigManager::Instance->GetSceneConfig(scene_id);
}

// The scene of the input is read afresh; the packaged ones are kept from one input to the next, since reading
// them all again would slow the search tenfold.
std::shared_ptr<const SceneConfig> LookUpSceneBeside(int fuzzed_id, int scene_id) {
  static std::map<int, std::shared_ptr<const SceneConfig>> packaged;
  if (scene_id == fuzzed_id) return LookUpScene(scene_id);
  auto& scene = packaged[scene_id];
  if (!scene) scene = LookUpScene(scene_id);
  return scene;
}

// Routes from the scene to every scene that its doors name, and to a few others, and back.
void FindRoutesFrom(int scene_id, const SceneLookup& lookup) {
  std::vector<int> targets{1, 2, 0, -1};
  if (const auto scene = lookup(scene_id)) {
    for (const SceneDoor& door : scene->doors.door_list) targets.push_back(door.to_scene_id.value_or(-2));
  }
  for (const int target : targets) {
    FindSceneRoute(scene_id, target, lookup);
    FindSceneRoute(target, scene_id, lookup);
  }
}

void ReadScene(std::string_view module_path) {
  const int scene_id = ModuleRegistry::Load(module_path)["id"].AsInt(1);
  FindRoutesFrom(scene_id, [scene_id](int id) { return LookUpSceneBeside(scene_id, id); });
}

// Every scene of the list is read afresh, so routes are searched from only a few.
void ReadSceneList() {
  int searches = 0;
  for (const int id : NumbersIn(ModuleRegistry::Load(ModulePath::SCENE_LIST))) {
    if (FindSceneListRow(id) && searches++ < MAX_ROUTE_SEARCHES) FindRoutesFrom(id, LookUpScene);
  }
}

// The text is laid over the file of the scene that it names, or of scene 1.
std::string ScenePathOf(std::string_view text) {
  const auto record = Json::Parse(text);
  const int scene_id = record ? (*record)["id"].AsInt(1) : 1;
  return fmt::format("{}/scene_{}", ModulePath::SCENE_FOLDER, FindSceneListRow(scene_id) ? scene_id : 1);
}

std::string ModulePathOf(Reader reader, std::string_view text) {
  switch (reader) {
    case Reader::LAYOUT:
      return fmt::format("{}/{}", ModulePath::UI_FOLDER, LAYOUT_NAME);
    case Reader::CLIENT_CONSTANTS:
      return std::string(ModulePath::CLIENT_CONSTANTS);
    case Reader::DECORATIONS:
      return std::string(ModulePath::DECORATIONS);
    case Reader::LANGUAGE:
      return fmt::format("{}/{}", ModulePath::LANGUAGE_FOLDER, LANGUAGE_GROUP);
    case Reader::SERVER_LANGUAGE:
      return fmt::format("{}/{}", ModulePath::SERVER_LANGUAGE_FOLDER, LANGUAGE_GROUP);
    case Reader::ERROR_CODES:
      return std::string(ModulePath::ERROR_CODES);
    case Reader::ITEM_DESCRIPTIONS:
      return std::string(ModulePath::ITEM_DESCRIPTIONS);
    case Reader::ITEM_GET_WAYS:
      return std::string(ModulePath::ITEM_GET_WAYS);
    case Reader::SCENE_LIST:
      return std::string(ModulePath::SCENE_LIST);
    case Reader::SCENE:
      return ScenePathOf(text);
    case Reader::FUNOPEN:
      return fmt::format("{}/funopen_auto", ModulePath::AUTO_FOLDER);
    case Reader::HELPER:
      return fmt::format("{}/helper_auto", ModulePath::AUTO_FOLDER);
    case Reader::RANDOM_NAME:
      return fmt::format("{}/randname_auto", ModulePath::AUTO_FOLDER);
    case Reader::SHOW_NEWS:
      return fmt::format("{}/show_news_auto", ModulePath::AUTO_FOLDER);
    case Reader::UPDATE_NOTICE:
      return fmt::format("{}/updatenotice_auto", ModulePath::AUTO_FOLDER);
    case Reader::AGENT_ADAPT:
      return fmt::format("{}/agent_adapt_auto", ModulePath::AUTO_FOLDER);
    case Reader::SERVER_CONSTANTS:
      return std::string(ModulePath::SERVER_CONSTANTS);
    case Reader::STARTUP_LIST:
      return std::string(ModulePath::STARTUP_LIST);
    case Reader::COUNT:
      break;
  }
  return {};
}

void Read(Reader reader, std::string_view module_path, Rig& rig) {
  switch (reader) {
    case Reader::LAYOUT:
      BuildLayouts(rig);
      break;
    case Reader::CLIENT_CONSTANTS:
      ReadClientConstants();
      break;
    case Reader::DECORATIONS:
      ReadDecorations();
      break;
    case Reader::LANGUAGE:
      ReadLanguage(ModulePath::LANGUAGE_FOLDER);
      break;
    case Reader::SERVER_LANGUAGE:
      ReadLanguage(ModulePath::SERVER_LANGUAGE_FOLDER);
      break;
    case Reader::ERROR_CODES:
      ReadTextTable(module_path, ErrorInfo);
      break;
    case Reader::ITEM_DESCRIPTIONS:
      ReadTextTable(module_path, ItemDesc);
      break;
    case Reader::ITEM_GET_WAYS:
      ReadTextTable(module_path, ItemGetWay);
      break;
    case Reader::SCENE_LIST:
      ReadSceneList();
      break;
    case Reader::SCENE:
      ReadScene(module_path);
      break;
    case Reader::FUNOPEN:
      for (const auto& [name, row] : LoadFunOpenList()) row.ClickCircle();
      break;
    case Reader::HELPER:
      LoadHelperTypes();
      LoadHelperList();
      break;
    case Reader::RANDOM_NAME:
      LoadRandomNameParts();
      break;
    case Reader::SHOW_NEWS:
      LoadShowNews();
      break;
    case Reader::UPDATE_NOTICE:
      LoadUpdateNotice();
      break;
    case Reader::AGENT_ADAPT:
      LoadAgentAdapt();
      break;
    case Reader::SERVER_CONSTANTS:
      ServerConstants::Load();
      break;
    case Reader::STARTUP_LIST:
      StartupConfigList();
      break;
    case Reader::COUNT:
      break;
  }
}

// Takes the input's file away again and lets every cache forget what it read.
void Forget(Rig& rig, const std::string& module_path, const std::string& file) {
  std::filesystem::remove(rig.updates.path() + file);
  ModuleRegistry::Remove(module_path);
  rig.ui.Step(ConfigManager::KEEP_TIME + ConfigManager::SWEEP_INTERVAL + 1);
  // FUZZ_DATAFILES_LOG=1 shows what the readers logged, to see how far an input got.
  static const bool is_log_shown = std::getenv("FUZZ_DATAFILES_LOG") != nullptr;
  if (is_log_shown) {
    for (const std::string& line : rig.ui.log.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
  }
  rig.ui.log.Clear();
}

void Fuzz(uint8_t selector, std::string_view text) {
  Rig& rig = TheRig();
  const auto reader = static_cast<Reader>(selector % static_cast<int>(Reader::COUNT));
  const std::string module_path = ModulePathOf(reader, text);
  const std::string file = fmt::format("data/{}.json", module_path);
  rig.updates.Write(file, text);
  ModuleRegistry::Remove(module_path);
  Read(reader, module_path, rig);
  Forget(rig, module_path, file);
}

}  // namespace
}  // namespace ostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ostrel::Fuzz(data[0], {reinterpret_cast<const char*>(data + 1), size - 1});
  return 0;
}
