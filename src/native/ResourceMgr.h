#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Singleton.h"
#include "engine/resources/AssetCache.h"

namespace ostrel {

class HttpDownloader;

// The client's way to atlases and textures. It is a front for the engine's asset cache that counts who holds
// an atlas and downloads the files that the device lacks.
class ResourceMgr : public Singleton<ResourceMgr> {
 public:
  using LoadCallback = AssetCache::LoadCallback;

  explicit ResourceMgr(AssetCache& assets);
  ~ResourceMgr();

  // Each load that succeeds takes a reference to the atlas, which `releasePlist` gives back.
  bool loadPlist(const std::string& path) { return assets_.retainAtlas(path) != nullptr; }
  void releasePlist(const std::string& path, int count = 1) { assets_.releaseAtlas(path, count); }

  // These call back once in a later frame, also on failure, unless aborted by the id that they answer.
  int asyncLoadPlist(const std::string& path, LoadCallback callback);
  int asyncLoadTexture(const std::string& path, LoadCallback callback);
  void abortAsyncLoad(const std::string& /*path*/, int id) { assets_.abortAsyncLoad(id); }

  // Drops the atlases and textures that nobody holds or shows.
  void clearUnused();

  // Where background loads fetch missing files from: a file's address is `url` followed by its path.
  void setDownloadUrl(std::string url) { download_url_ = std::move(url); }
  const std::string& getDownloadUrl() const { return download_url_; }

  // Forgets the address and gives the downloads up, for a restart.
  void Reset();

 private:
  void Fetch(const std::string& path, std::function<void()> done);

  AssetCache& assets_;
  std::string download_url_;
  std::unique_ptr<HttpDownloader> downloader_;
  // Who waits for each address. One that failed stays listed, empty, and is not asked for again.
  std::map<std::string, std::vector<std::function<void()>>> waiting_;
};

}  // namespace ostrel
