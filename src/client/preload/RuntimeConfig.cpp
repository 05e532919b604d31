#include "client/preload/RuntimeConfig.h"

#include "client/Globals.h"
#include "native/FileUtils.h"
#include "native/PlatformAdapter.h"
#include "native/Settings.h"

namespace ostrel {
namespace {

constexpr const char* CONFIG_FILE = "data/global_config.json";

constexpr std::pair<const char*, std::string LocalConfig::*> LOCAL_TEXTS[] = {
    {"channel_id", &LocalConfig::channel_id},   {"init_url", &LocalConfig::init_url},
    {"config_url", &LocalConfig::config_url},   {"report_url", &LocalConfig::report_url},
    {"report_url2", &LocalConfig::report_url2},
};

// Objects are merged member by member; any other value but null replaces the one below it.
Json Overlay(Json base, const Json& top) {
  if (!base.IsObject() || !top.IsObject()) return top.IsNull() ? base : top;
  for (const auto& [key, value] : top.Members()) base.Set(key, Overlay(base[key], value));
  return base;
}

Json WithOperatorUrls(Json record) {
  for (const auto& [key, value] : record.Members()) {
    const std::string text = value.AsString();
    if (text.starts_with('/')) record.Set(key, Settings::OperatorUrl() + text);
  }
  return record;
}

}  // namespace

AssetsInfo AssetsInfo::FromJson(const Json& json) {
  const Json list = json["file_list"];
  return {json["version"].AsInt(),
          {list["path"].AsString(), list["md5"].AsString(), list["size"].AsInt64(-1)}};
}

void LocalConfig::Merge(const Json& json) {
  for (const auto& [key, member] : LOCAL_TEXTS) this->*member = json[key].AsString(this->*member);
  if (json["switch_list"].IsObject()) switch_list = json["switch_list"];
}

Json LocalConfig::ToJson() const {
  Json json = Json::Object({{"switch_list", switch_list}});
  for (const auto& [key, member] : LOCAL_TEXTS) {
    if (!(this->*member).empty()) json.Set(key, this->*member);
  }
  return json;
}

void LoadGlobalConfig() {
  const PlatformAdapter& adapter = *PlatformAdapter::Instance;
  Json config = FileUtils::Instance->getJsonFromFile(CONFIG_FILE).value_or(Json());
  if (!config.IsObject()) ErrorLog("no initial configuration", CONFIG_FILE);
  config = Overlay(config, Json::Object({{"package_info", adapter.GetPackageInfo()},
                                         {"assets_info", adapter.GetAssetsInfo()},
                                         {"local_config", adapter.GetLocalConfig()}}));
  config = Overlay(config, Settings::Get(Settings::GLOBAL_CONFIG_OVERRIDES));

  AGENT_PATH = config["agent_path"].AsString();
  const Json package = config["package_info"];
  GLOBAL_CONFIG.package_info = {package["version"].AsString(), {package["config"]["agent_id"].AsString()}};
  GLOBAL_CONFIG.assets_info = AssetsInfo::FromJson(config["assets_info"]);
  GLOBAL_CONFIG.local_config.Merge(WithOperatorUrls(config["local_config"]));
  // Phones and tablets get these two from the operator.
  if (IS_IOS_OR_ANDROID) return;
  GLOBAL_CONFIG.param_list = WithOperatorUrls(config["param_list"]);
  GLOBAL_CONFIG.server_info = config["server_info"];
}

}  // namespace ostrel
