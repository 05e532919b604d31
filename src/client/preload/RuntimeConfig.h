#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Json.h"

// The records of GLOBAL_CONFIG. An absent text is empty.
namespace ostrel {

// The installed package.
struct PackageInfo {
  std::string version;  // Numbers joined by dots.
  struct {
    std::string agent_id;
  } config;
};

// The content of a version file.
struct AssetsInfo {
  int version = 0;
  struct {
    std::string path;
    std::string md5;
    int64_t size = -1;
  } file_list;

  static AssetsInfo FromJson(const Json& json);
};

// What the device keeps from one start to the next.
struct LocalConfig {
  std::string channel_id;
  std::string init_url;
  std::string config_url;
  std::string report_url;
  std::string report_url2;
  Json switch_list = Json::Object();

  // Takes the members that `json` has and keeps the others.
  void Merge(const Json& json);
  Json ToJson() const;
};

// What the operator has published.
struct VersionInfo {
  struct {
    std::string version;
    std::string msg;  // Text of the new-package dialog.
    std::string url;  // Its download page.
  } package_info;
  AssetsInfo assets_info;  // The assets in force, once the asset update has run.
};

struct RuntimeConfig {
  PackageInfo package_info;
  AssetsInfo assets_info;  // The packaged assets.
  LocalConfig local_config;
  VersionInfo version_info;
  Json param_list;         // The operator's addresses and switches, an open set.
  Json server_info;        // The server list record, as the operator sent it and the data cache keeps it.
  double client_time = 0;  // NOW_TIME when the operator's parameters arrived.
};

// Sets AGENT_PATH and the initial GLOBAL_CONFIG from data/global_config.json, the platform adapter's records
// and the settings, the later winning. An address that starts with "/" is one of the operator's.
void LoadGlobalConfig();

}  // namespace ostrel
