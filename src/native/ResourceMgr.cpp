/*
 * Puts a downloader behind the asset cache: the cache calls Fetch for a path, and Fetch either
 * starts a download, joins a running one or answers at once. Waiters are kept by full address, and
 * the downloader's callback releases them together, whether or not the file was stored.
 */
#include "native/ResourceMgr.h"

#include <utility>

#include "native/UtilEx.h"
#include "native/http/HttpDownloader.h"

namespace ostrel {
namespace {

constexpr double DOWNLOAD_TIMEOUT = 30;
// The first of the search paths, below the data path.
constexpr const char* DOWNLOAD_FOLDER = "main/data/";

}  // namespace

ResourceMgr::ResourceMgr(AssetCache& assets) : Singleton(this, "ResourceMgr"), assets_(assets) {
  assets_.setFetcher(
      [this](const std::string& path, std::function<void()> done) { Fetch(path, std::move(done)); });
  Reset();
}

ResourceMgr::~ResourceMgr() {
  // The fetcher holds `this`, and the cache is only referenced here and may live on, so it must
  // let go of it.
  assets_.setFetcher(nullptr);
}

int ResourceMgr::asyncLoadPlist(const std::string& path, LoadCallback callback) {
  return assets_.asyncLoadAtlas(
      path, [this, callback = std::move(callback)](const std::string& loaded, bool success,
                                                   const TexturePtr& texture) {
        // The reference is taken before the callback runs and even when there is none, so a
        // successful load is owed one releasePlist either way.
        if (success) assets_.retainAtlas(loaded);
        if (callback) callback(loaded, success, texture);
      });
}

int ResourceMgr::asyncLoadTexture(const std::string& path, LoadCallback callback) {
  return assets_.asyncLoadTexture(path, std::move(callback));
}

void ResourceMgr::clearUnused() {
  assets_.removeUnusedAtlases();
  assets_.removeUnusedTextures();
}

void ResourceMgr::Reset() {
  download_url_.clear();
  // Waiters are dropped without being called. Failed addresses are forgotten too, so they can be
  // tried again.
  waiting_.clear();
  downloader_ = std::make_unique<HttpDownloader>();
  downloader_->setCallback([this](const DownloadResult& result) {
    // The list is taken out before its functions run, so one that calls Fetch again cannot change
    // the list being walked.
    for (const auto& done : std::exchange(waiting_[result.url], {})) done();
    if (result.stored) waiting_.erase(result.url);
  });
}

void ResourceMgr::Fetch(const std::string& path, std::function<void()> done) {
  if (download_url_.empty() || HttpService::Instance == nullptr) return done();
  const std::string url = download_url_ + path;
  // A new address starts a download. A known one with waiters is already running, and a known one
  // without any has failed, so the caller is answered at once.
  const auto [entry, is_new] = waiting_.try_emplace(url);
  const bool is_running =
      is_new ? downloader_->addRequest(url, UtilEx::Instance->getDataPath() + DOWNLOAD_FOLDER + path,
                                       DOWNLOAD_TIMEOUT)
             : !entry->second.empty();
  if (!is_running) return done();
  entry->second.push_back(std::move(done));
}

}  // namespace ostrel
