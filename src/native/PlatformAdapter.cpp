/*
 * Answers the client's questions about the installation, stored values, host address and memory
 * from the disk and the operating system. For the asset version and the local configuration,
 * Windows and Mac answer from constants and Settings, while the other platform values, OTHER
 * included, read JSON files. Packaged files lie below FileUtils' package root and written ones
 * below UtilEx's data path, so both singletons must exist before the constructor runs. The unique
 * id is kept among the shared values.
 */
#include "native/PlatformAdapter.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <random>

#include "engine/base/Files.h"
#include "native/FileUtils.h"
#include "native/Settings.h"
#include "native/UtilEx.h"

namespace ostrel {
namespace {

constexpr const char* PACKAGE_INFO_FILE = "data/package_info.json";
constexpr const char* VERSION_FILE = "version.txt";
constexpr const char* LIST_FILE = "list.zip";
constexpr const char* UNIQUE_ID_KEY = "device_unique_id";
constexpr int DESKTOP_ASSET_VERSION = 58;
constexpr int DESKTOP_LIST_SIZE = 27812;

std::string InDataPath(const char* name) {
  return UtilEx::Instance->getDataPath() + name;
}

// The package's own copy of a file, whatever an update has installed.
std::string InPackage(const std::string& name) {
  return FileUtils::Instance->getPackageRoot() + name;
}

// An absent result becomes a null Json, so callers get a value to query and not an optional.
Json ReadJson(const std::string& path) {
  return FileUtils::Instance->getJsonFromFile(path).value_or(Json());
}

}  // namespace

PlatformAdapter::PlatformAdapter(Platform platform)
    : Singleton(this, "PlatformAdapter"), platform_(platform), shared_(InDataPath("shared_values.json")) {}

Json PlatformAdapter::GetPackageInfo() const {
  return ReadJson(InPackage(PACKAGE_INFO_FILE));
}

Json PlatformAdapter::GetAssetsInfo() const {
  if (!IsDesktop(platform_)) return ReadJson(InPackage(VERSION_FILE));
  return Json::Object({{"version", DESKTOP_ASSET_VERSION},
                       {"file_list", Json::Object({{"path", LIST_FILE}, {"size", DESKTOP_LIST_SIZE}})}});
}

Json PlatformAdapter::GetLocalConfig() const {
  if (IsDesktop(platform_)) return Json::Object({{"init_url", Settings::OperatorUrl() + "/init"}});
  return ReadJson(InDataPath("config.txt"));
}

// Desktops write nothing, because GetLocalConfig builds their answer from Settings and would not
// read the file.
void PlatformAdapter::SaveLocalConfig(const Json& local_cfg) const {
  if (!IsDesktop(platform_)) WriteFileAtomic(InDataPath("config.txt"), local_cfg.Dump());
}

// A package root of "app/" gives "app/version/list.zip" on a desktop and "app/list.zip" elsewhere.
std::string PlatformAdapter::GetListZipPath() const {
  return InPackage(IsDesktop(platform_) ? "version/" : "") + LIST_FILE;
}

std::string PlatformAdapter::GetCachePath() const {
  return InDataPath("cache/");
}

bool PlatformAdapter::MoveFile(const std::string& from, const std::string& to) const {
  return MoveFileAtomic(from, to);
}

bool PlatformAdapter::RemoveFile(const std::string& path) const {
  return RemovePath(path);
}

std::string PlatformAdapter::GetPhoneUniqueId() {
  if (GetShareValueByKey(UNIQUE_ID_KEY).empty()) {
    std::random_device random;
    // Each draw is padded to eight digits, so 0x2a becomes "0000002a" and the id's length does not
    // depend on the numbers drawn.
    SaveShareValue(UNIQUE_ID_KEY,
                   fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random()));
  }
  return GetShareValueByKey(UNIQUE_ID_KEY);
}

std::string PlatformAdapter::GetIpAddress() const {
  char name[HOST_NAME_MAX + 1] = {};
  const addrinfo hints{.ai_family = AF_INET};
  addrinfo* found = nullptr;
  if (gethostname(name, HOST_NAME_MAX) != 0 || getaddrinfo(name, nullptr, &hints, &found) != 0) return {};
  char address[INET_ADDRSTRLEN] = {};
  // The hints admit only IPv4, which makes this cast valid. The first address found is taken, and
  // copied as text before the list is freed.
  inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, address,
            sizeof address);
  freeaddrinfo(found);
  return address;
}

int64_t PlatformAdapter::GetDeviceMemSize() const {
  return sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE);
}

MemStatus PlatformAdapter::GetMemStatus() const {
  MemStatus status;
  std::ifstream totals("/proc/self/smaps_rollup");
  for (std::string word; totals >> word;) {
    // Private memory is spread over several lines that add up: Private_Clean at 100 and
    // Private_Dirty at 250 give a uss of 350. The names are matched with their colon, so a line
    // such as Pss_Anon does not count towards pss.
    int64_t* total = word == "Rss:"                 ? &status.rss
                     : word == "Pss:"               ? &status.pss
                     : word.starts_with("Private_") ? &status.uss
                                                    : nullptr;
    if (int64_t kilobytes = 0; total != nullptr && totals >> kilobytes) *total += kilobytes;
  }
  return status;
}

}  // namespace ostrel
