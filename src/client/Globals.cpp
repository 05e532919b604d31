/*
 * Puts the globals back to the start of a run and builds the list of search folders. MainEntry
 * resets before it starts, because InitSearchPath reads the platform flags set here.
 */
#include "client/Globals.h"

#include "client/game/common/GlobalData.h"
#include "client/systool/FrameClock.h"
#include "native/FileUtils.h"
#include "native/UtilEx.h"

namespace ostrel {

void ResetGlobals(Platform platform) {
  PLATFORM = platform;
  IS_IOS_OR_ANDROID = IsPhoneOrTablet(platform);
  CDN_RES_PLATFORM = IsIos(platform) ? 1 : 0;
  IS_ON_CROSSSERVER = false;
  IS_AUDIT_VERSION = false;
  AGENT_PATH.clear();
  GLOBAL_CONFIG = {};
  GlobalData = {};
  NOW_TIME = 1;
  HIGH_TIME_NOW = 0;
  Status = {};
}

void InitSearchPath(bool need_update_path) {
  const std::string& data_path = UtilEx::Instance->getDataPath();
  const std::string& package_root = FileUtils::Instance->getPackageRoot();
  // Paths are joined by plain concatenation, so the data path and the package root must end in a
  // separator.
  std::vector<std::string> folders = {data_path + "main/data"};
  const std::vector<std::string>& package_roots = FileUtils::Instance->getPackageRoots();
  folders.insert(folders.end(), package_roots.begin(), package_roots.end());
  folders.push_back(data_path + "ext/data");
  if (need_update_path) {
    folders.push_back(data_path + "main");
    // Phones, tablets and Mac get no version folder.
    if (!IS_IOS_OR_ANDROID && PLATFORM != Platform::MAC) folders.push_back(package_root + "version");
  }
  FileUtils::Instance->setSearchPaths(folders);
}

}  // namespace ostrel
