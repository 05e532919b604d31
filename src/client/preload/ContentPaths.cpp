/*
 * Builds the remote addresses, local paths and time limits for content files. The same key is
 * appended to the host's base address, to temp/ and to main/, so one relative path names a file in
 * all three places.
 */
#include "client/preload/ContentPaths.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/utils/Url.h"
#include "native/FileUtils.h"
#include "native/UtilEx.h"

namespace ostrel {
namespace {

constexpr double SLOWEST_BYTES_PER_SECOND = 10000;
constexpr double SECONDS_PER_ATTEMPT = 5;

}  // namespace

std::string ContentUrl(const std::string& host, std::string_view key) {
  const PackageInfo& package = GLOBAL_CONFIG.package_info;
  return fmt::format("{}/{}/{}/{}/{}", host, UrlEncode(package.config.agent_id), UrlEncode(package.version),
                     CDN_RES_PLATFORM, UrlEncodePath(key));
}

std::string DownloadFolder() {
  return UtilEx::Instance->getDataPath() + "temp/";
}

std::string InstallFolder() {
  return UtilEx::Instance->getDataPath() + "main/";
}

std::string InstalledCopy(const std::string& key) {
  const std::string installed = InstallFolder() + key;
  return FileUtils::Instance->isFileExist(installed) ? installed : key;
}

double DownloadTimeout(int64_t size, int failed_attempts) {
  // For 1,000,000 bytes after two failures this gives 100 + 5 * 3 = 115 seconds; a negative size
  // counts as 0, leaving just the part per attempt.
  return static_cast<double>(std::max<int64_t>(size, 0)) / SLOWEST_BYTES_PER_SECOND +
         SECONDS_PER_ATTEMPT * (failed_attempts + 1);
}

}  // namespace ostrel
