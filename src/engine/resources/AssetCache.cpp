/*
 * Keeps textures, atlases and sprite frames under their paths and loads them at once or through a
 * queue. The direct getters read the disk on a miss and store the result; an atlas also enters its
 * frames in a table that getSpriteFrame searches. Queued loads wait in loads_ until FinishLoads
 * takes them, has startFetch ask for what the disk lacks, and passes the result to the callback.
 * The removeUnused methods judge by shared_ptr counts, so a reference held elsewhere keeps an
 * asset cached.
 */
#include "engine/resources/AssetCache.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/base/SafePath.h"
#include "engine/resources/AssetFiles.h"

namespace ostrel {
namespace {

// Bounds the files that one frame opens. Loads of what is cached already are free.
constexpr int MAX_READS_PER_FRAME = 8;
constexpr int BYTES_PER_KB = 1024;
constexpr size_t SPARE_PATHS = 512;  // A crowd that turns at once.
constexpr size_t KEPT_PATH_CAPACITY = 96;
constexpr std::string_view ATLAS_IMAGE_EXTENSION = ".png";

// A picture of 1024 x 1024 gives 4,194,304 bytes. The cap comes before the cast, because casting a
// double too large for int64_t is undefined.
int64_t DecodedBytes(const Texture& texture) {
  constexpr double BYTES_PER_PIXEL = 4;
  constexpr double MAX_BYTES = 1e12;  // A file's header may state any size.
  return static_cast<int64_t>(
      std::min(texture.size.width * texture.size.height * BYTES_PER_PIXEL, MAX_BYTES));
}

// Looking for a dot and a slash together spares dots in folder names: "res/a.b/c" becomes
// "res/a.b/c.png", and "res/common.plist" becomes "res/common.png".
std::string WithExtension(const std::string& path, const char* extension) {
  const size_t dot = path.find_last_of("./");
  return (dot != std::string::npos && path[dot] == '.' ? path.substr(0, dot) : path) + extension;
}

std::string AtlasImagePath(const std::string& path) {
  return WithExtension(path, ".png");
}

std::string AtlasIndexPath(const std::string& path) {
  return WithExtension(path, ".json");
}

}  // namespace

SpriteFramePtr AssetCache::Picture(const std::string& path, bool is_plist) {
  if (path.empty()) return nullptr;
  SpriteFramePtr frame;
  if (Director::Instance != nullptr) {
    AssetCache& assets = Director::Instance->getAssets();
    if (is_plist) {
      frame = assets.getSpriteFrame(path);
    } else if (const TexturePtr texture = assets.getTexture(path)) {
      frame = std::make_shared<SpriteFrame>(path, texture, Rect{{}, texture->size});
    }
  }
  if (frame) return frame;
  // A widget may ask for its picture again and again; the log says it once.
  const std::string kind = is_plist ? "No such atlas frame:" : "No such image file:";
  // The key joins kind and path, so a path missing both as a frame and as a file is logged once
  // for each.
  if (Director::Instance == nullptr || Director::Instance->getAssets().unfound_.insert(kind + path).second)
    ErrorLog(kind, path);
  return nullptr;
}

// Only the file's header is read here. A failure is not stored, so the next direct call tries the
// disk again; missing_ serves the queued loads.
TexturePtr AssetCache::getTexture(const std::string& path) {
  if (const auto found = textures_.find(path); found != textures_.end()) return found->second;
  const std::string full_path = resolve(path);
  const std::optional<Size> size = full_path.empty() ? std::nullopt : ReadImageSize(full_path);
  if (!size) return nullptr;
  return textures_[path] = std::make_shared<Texture>(path, full_path, *size);
}

// Atlases are keyed by image path. A path ending in ".png" is its own key; for "res/common.plist"
// the key "res/common.png" is built in a scratch string that keeps its storage between calls. The
// answer points into the map and holds until that atlas is dropped.
const AssetCache::AtlasEntry* AssetCache::findAtlas(std::string_view path) const {
  const size_t dot = path.find_last_of("./");
  const std::string_view stem =
      dot != std::string_view::npos && path[dot] == '.' ? path.substr(0, dot) : path;
  std::string_view key = path;
  if (path.size() != stem.size() + ATLAS_IMAGE_EXTENSION.size() || !path.ends_with(ATLAS_IMAGE_EXTENSION)) {
    atlas_key_.assign(stem).append(ATLAS_IMAGE_EXTENSION);
    key = atlas_key_;
  }
  const auto found = atlases_.find(key);
  return found != atlases_.end() ? &found->second : nullptr;
}

AtlasPtr AssetCache::getAtlas(const std::string& path) {
  if (const AtlasEntry* cached = findAtlas(path)) return cached->atlas;
  const std::string image_path = AtlasImagePath(path);
  const std::string index_path = resolve(AtlasIndexPath(path));
  const TexturePtr texture = index_path.empty() ? nullptr : getTexture(image_path);
  if (!texture) return nullptr;
  const AtlasPtr atlas = ReadAtlas(index_path, texture);
  if (!atlas) {
    ErrorLog("Malformed atlas index:", index_path);
    return nullptr;
  }
  for (const auto& [name, frame] : atlas->frames) frames_[name] = frame;
  return atlases_[image_path].atlas = atlas;
}

SpriteFramePtr AssetCache::getSpriteFrame(const std::string& name) {
  auto found = frames_.find(name);
  // Loading the atlas fills frames_, hence the second search. If the atlas is cached but lacks the
  // frame, nothing is read.
  if (found == frames_.end() && getAtlas(name.substr(0, name.rfind('/')) + ".png"))
    found = frames_.find(name);
  return found == frames_.end() ? nullptr : found->second;
}

AtlasPtr AssetCache::retainAtlas(const std::string& path) {
  AtlasPtr atlas = getAtlas(path);
  if (atlas) ++atlases_[AtlasImagePath(path)].ref_count;
  return atlas;
}

// Releasing more than was retained drops the atlas too: from a count of 3, releasing 2 leaves 1,
// and releasing 5 drops it. Nodes that hold its frames do not delay this.
void AssetCache::releaseAtlas(const std::string& path, int count) {
  const auto entry = atlases_.find(AtlasImagePath(path));
  if (entry == atlases_.end() || count <= 0) return;
  entry->second.ref_count -= count;
  if (entry->second.ref_count <= 0) dropAtlas(entry);
}

int AssetCache::getAtlasRefCount(const std::string& path) const {
  const auto entry = atlases_.find(AtlasImagePath(path));
  return entry == atlases_.end() ? 0 : entry->second.ref_count;
}

bool AssetCache::isAtlasLoaded(const std::string& path) const {
  return findAtlas(path) != nullptr;
}

int AssetCache::asyncLoadTexture(std::string_view path, LoadCallback callback) {
  return queueLoad(path, false, std::move(callback), {}, false);
}

int AssetCache::asyncLoadAtlas(std::string_view path, LoadCallback callback) {
  return queueLoad(path, true, std::move(callback), {}, false);
}

int AssetCache::asyncLoadAtlas(std::string_view path, LoadCallback callback,
                               std::weak_ptr<const void> guard) {
  return queueLoad(path, true, std::move(callback), std::move(guard), true);
}

int AssetCache::queueLoad(std::string_view path, bool is_atlas, LoadCallback callback,
                          std::weak_ptr<const void> guard, bool is_guarded) {
  std::string kept;
  if (!spare_paths_.empty()) {
    kept = std::move(spare_paths_.back());
    spare_paths_.pop_back();
  }
  // Paths of sheets differ by a few letters: kept paths grow by a margin, so that any of them fits the next.
  if (kept.capacity() < path.size()) kept.reserve(std::max(path.size(), KEPT_PATH_CAPACITY));
  kept.assign(path);
  // Ids count up from 1, which leaves 0 for FINISHED, and their order tells FinishLoads which
  // loads are new.
  return loads_
      .emplace_back(Load{.id = ++last_load_id_,
                         .path = std::move(kept),
                         .is_atlas = is_atlas,
                         .callback = std::move(callback),
                         .guard = std::move(guard),
                         .is_guarded = is_guarded})
      .id;
}

void AssetCache::recycle(Load& load) {
  if (spare_paths_.size() < SPARE_PATHS) spare_paths_.push_back(std::move(load.path));
}

void AssetCache::abortAsyncLoad(int id) {
  const auto found = std::ranges::find(loads_, id, &Load::id);
  // An id of 0 must stop here, or it would match a place that FinishLoads has emptied.
  if (id == FINISHED || found == loads_.end()) return;
  // The callback may hold the last reference to a node that aborts its own load as it dies.
  Load aborted = std::move(*found);
  if (is_finishing_) {
    found->id = FINISHED;
  } else {
    loads_.erase(found);
  }
  recycle(aborted);
}

void AssetCache::removeUnusedAtlases() {
  // The atlas and the frame table hold a reference each; any further one is a node's.
  constexpr long OWN_REFERENCES = 2;
  for (auto entry = atlases_.begin(); entry != atlases_.end();) {
    const AtlasPtr& atlas = entry->second.atlas;
    // The frames are asked as well as the atlas, since a node may hold a single frame and not the
    // atlas.
    const bool is_used = entry->second.ref_count > 0 || atlas.use_count() > 1 ||
                         std::ranges::any_of(atlas->frames, [](const auto& named) {
                           return named.second.use_count() > OWN_REFERENCES;
                         });
    entry = is_used ? std::next(entry) : dropAtlas(entry);
  }
}

void AssetCache::removeUnusedTextures() {
  // A count of 1 is the table's own reference. Textures of loaded atlases stay, as the atlas
  // refers to them; those that dropAtlas left listed for nodes go here once the nodes let go.
  std::erase_if(textures_, [](const auto& named) { return named.second.use_count() == 1; });
}

void AssetCache::forgetTexture(const std::string& path) {
  missing_.erase(path);
  // The texture of a loaded atlas must stay listed, because dropAtlas looks it up there.
  if (!atlases_.contains(path)) textures_.erase(path);
}

int64_t AssetCache::getTextureBytes() const {
  int64_t bytes = 0;
  for (const auto& [path, texture] : textures_) bytes += DecodedBytes(*texture);
  return bytes;
}

std::string AssetCache::describeTextures() const {
  std::string text;
  for (const auto& [path, texture] : textures_) {
    text += fmt::format("{}\t{} x {}\t{} KB\n", path, texture->size.width, texture->size.height,
                        DecodedBytes(*texture) / BYTES_PER_KB);
  }
  return text + fmt::format("{} textures, {} KB", textures_.size(), getTextureBytes() / BYTES_PER_KB);
}

// Twenty uncached loads that lie on the disk take three calls: 8, 8 and 4. Cached and missing ones
// do not count, but those queued behind the eighth read wait for the next call as well.
void AssetCache::FinishLoads() {
  // Callbacks may start and abort loads, so each turn looks for its load afresh; new ones wait for a frame.
  // Finished and aborted loads leave their places empty until the end, which removes them all at once.
  const auto is_due = [last_id = last_load_id_](const Load& load) {
    // A load whose fetches still run is passed over, so it holds up none behind it.
    return load.id != FINISHED && load.id <= last_id && (!load.pending_fetches || *load.pending_fetches == 0);
  };
  is_finishing_ = true;
  for (int reads = 0; reads < MAX_READS_PER_FRAME;) {
    const auto next = std::ranges::find_if(loads_, is_due);
    if (next == loads_.end()) break;
    const bool is_cached = next->is_atlas ? isAtlasLoaded(next->path) : textures_.contains(next->path);
    if (!is_cached && !missing_.contains(next->path)) {
      ++reads;
      // A load that now waits for its fetches keeps its place. Once they are done it comes up
      // again and counts as another read.
      if (startFetch(*next)) continue;
    }
    // The load is moved out before its callback runs: a callback that queues another load may make
    // loads_ reallocate, which would leave `next` dangling.
    Load load = std::move(*next);
    next->id = FINISHED;
    finish(load);
    recycle(load);
  }
  is_finishing_ = false;
  std::erase_if(loads_, [](const Load& load) { return load.id == FINISHED; });
}

void AssetCache::Reset() {
  // The list is emptied first, so that a callback which aborts loads as it is destroyed finds
  // none. The old loads die at the end of the method, after the tables are cleared. Ids go on
  // counting, so an old id does not match a new load.
  const auto abandoned = std::exchange(loads_, {});
  missing_.clear();
  unfound_.clear();
  frames_.clear();
  atlases_.clear();
  textures_.clear();
}

std::string AssetCache::resolve(const std::string& path) const {
  // Pictures on the device (avatars) are named by an absolute path; no path may climb out of its folder.
  if (!IsSafeRelativePath(std::string_view(path).substr(path.starts_with('/') ? 1 : 0))) {
    ErrorLog("Refused resource path:", path);
    return "";
  }
  return resolver_ ? resolver_(path) : path;
}

AssetCache::Atlases::iterator AssetCache::dropAtlas(Atlases::iterator entry) {
  for (const auto& [name, frame] : entry->second.atlas->frames) frames_.erase(name);
  // The key is copied because erasing the entry destroys it. The texture's count is read after
  // that, when the atlas's own references are gone.
  const std::string image_path = entry->first;
  entry = atlases_.erase(entry);
  // A texture that nodes still show stays listed, so that a second copy is never uploaded.
  if (const auto texture = textures_.find(image_path); texture->second.use_count() == 1)
    textures_.erase(texture);
  return entry;
}

// Answers whether the load must wait. Setting pending_fetches marks the attempt, so each load asks
// the fetcher in one round at most.
bool AssetCache::startFetch(Load& load) {
  if (!fetcher_ || load.pending_fetches || !IsSafeRelativePath(load.path)) return false;
  std::vector<std::string> missing{load.path};
  if (load.is_atlas) missing = {AtlasImagePath(load.path), AtlasIndexPath(load.path)};
  std::erase_if(missing, [this](const std::string& path) { return !resolve(path).empty(); });
  // The full count is set before the first fetch, so a fetcher that calls `done` at once cannot
  // bring it to 0 early. For an atlas with its index on the disk but not its image, it is 1.
  load.pending_fetches = std::make_shared<int>(static_cast<int>(missing.size()));
  // The callback shares the counter and does not refer to the load, which may have moved or been
  // aborted by the time it runs.
  for (const std::string& path : missing) fetcher_(path, [pending = load.pending_fetches] { --*pending; });
  return *load.pending_fetches > 0;
}

void AssetCache::finish(const Load& load) {
  const bool is_missing = missing_.contains(load.path);
  const AtlasPtr atlas = load.is_atlas && !is_missing ? getAtlas(load.path) : nullptr;
  const TexturePtr texture = atlas                         ? atlas->texture
                             : load.is_atlas || is_missing ? nullptr
                                                           : getTexture(load.path);
  if (!texture && !is_missing) noteMissing(load.path);
  // The asset is cached even when the guard has died; only the callback is left out. is_guarded is
  // needed because a load without a guard locks to null too.
  const std::shared_ptr<const void> guarded = load.guard.lock();
  if (load.is_guarded && !guarded) return;
  if (load.callback) load.callback(load.path, texture != nullptr, texture);
}

void AssetCache::noteMissing(const std::string& path) {
  ErrorLog(fetcher_ ? "Missing picture, not on the device nor on the content network; not asked for again:"
                    : "Missing picture, not on the device; not asked for again:",
           path);
  missing_.insert(path);
}

}  // namespace ostrel
