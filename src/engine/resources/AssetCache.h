#pragma once

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "engine/resources/SpriteFrame.h"

namespace ostrel {

// The textures, atlases and sprite frames in use. An atlas is named by its image ("res/xui/common.png") or
// by the same path ending in ".plist". Nodes keep their frames alive, so dropping an atlas never harms them.
class AssetCache {
 public:
  // Answers where a resource lies on the disk, or "" when it is nowhere.
  using PathResolver = std::function<std::string(const std::string& path)>;
  // Tries to fetch a resource that is nowhere, and calls `done` afterwards, whatever came of it.
  using Fetcher = std::function<void(const std::string& path, std::function<void()> done)>;
  using LoadCallback = std::function<void(const std::string& path, bool success, const TexturePtr& texture)>;

  // The picture that a widget is given: an atlas frame with `is_plist`, else a whole file. A missing one is
  // logged and answers null; so does an empty path, silently.
  static SpriteFramePtr Picture(const std::string& path, bool is_plist);

  void setPathResolver(PathResolver resolver) { resolver_ = std::move(resolver); }
  void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }

  // These load what is not cached, and answer null for what cannot be loaded.
  TexturePtr getTexture(const std::string& path);
  AtlasPtr getAtlas(const std::string& path);
  // A frame of no loaded atlas is looked for in the atlas that its folder names: "res/xui/bag/x.png" in
  // "res/xui/bag.png".
  SpriteFramePtr getSpriteFrame(const std::string& name);

  // A retained atlas stays until it has been released as often.
  AtlasPtr retainAtlas(const std::string& path);
  void releaseAtlas(const std::string& path, int count = 1);
  int getAtlasRefCount(const std::string& path) const;
  bool isAtlasLoaded(const std::string& path) const;

  // These call back once, at a later tick, unless aborted by the id they answer. What could be had neither
  // from the disk nor from the fetcher is missing: it is logged once and not looked for again, so a load of
  // it fails at once, until it is forgotten. A load given a `guard` calls back only while the guard's object
  // lives, and keeps it alive through the call: a callback that needs nothing more than its owner then fits
  // the callback's own storage, so that loading what is cached allocates nothing.
  int asyncLoadTexture(std::string_view path, LoadCallback callback);
  int asyncLoadAtlas(std::string_view path, LoadCallback callback);
  int asyncLoadAtlas(std::string_view path, LoadCallback callback, std::weak_ptr<const void> guard);
  void abortAsyncLoad(int id);

  // These drop what nobody retains and no node shows.
  void removeUnusedAtlases();
  void removeUnusedTextures();
  // For a file that has changed or arrived: the next load reads it again. Nodes keep the picture that they
  // show.
  void forgetTexture(const std::string& path);
  bool isMissing(const std::string& path) const { return missing_.contains(path); }

  // The memory that the textures take once decoded, and a line on each of them.
  int64_t getTextureBytes() const;
  std::string describeTextures() const;

  // The director's: the per-frame step, and forgetting every load and asset.
  void FinishLoads();
  void Reset();

 private:
  struct AtlasEntry {
    AtlasPtr atlas;
    int ref_count = 0;
  };
  static constexpr int FINISHED = 0;  // The id of a load's empty place, while loads finish.
  struct Load {
    int id;
    std::string path;
    bool is_atlas;
    LoadCallback callback;
    std::weak_ptr<const void> guard;
    bool is_guarded = false;
    std::shared_ptr<int> pending_fetches;  // Null until the fetcher has been tried.
  };
  using Atlases = std::map<std::string, AtlasEntry, std::less<>>;

  int queueLoad(std::string_view path, bool is_atlas, LoadCallback callback, std::weak_ptr<const void> guard,
                bool is_guarded);
  // A finished or aborted load gives its path's storage back for the next one.
  void recycle(Load& load);
  // The cached atlas of a path, found without building its image path where the path names the image.
  const AtlasEntry* findAtlas(std::string_view path) const;
  std::string resolve(const std::string& path) const;
  Atlases::iterator dropAtlas(Atlases::iterator entry);
  bool startFetch(Load& load);
  void finish(const Load& load);
  void noteMissing(const std::string& path);

  PathResolver resolver_;
  Fetcher fetcher_;
  std::map<std::string, TexturePtr> textures_;
  Atlases atlases_;
  std::map<std::string, SpriteFramePtr> frames_;
  std::vector<Load> loads_;
  bool is_finishing_ = false;
  std::vector<std::string> spare_paths_;
  mutable std::string atlas_key_;  // Scratch of findAtlas.
  std::set<std::string> missing_;  // By the path that loads name.
  std::set<std::string> unfound_;  // The pictures that Picture has reported missing.
  int last_load_id_ = 0;
};

}  // namespace ostrel
