#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "testserver/Service.h"
#include "testserver/content/ScenePictures.h"

namespace ostrel::testserver {

// The content network, at /cdn/<agent id>/<package version>/<platform>/<key> and likewise at its alternate
// /cdn2. Every build gets the same files: those put here at run time, then those of the --content folder.
// A scene picture that is in neither place is painted. When the folder has no version file, a first version
// is published whose resource pack is every file of the folder (its list held here, the files read from the
// folder when asked for); without a folder, a pack of one small file.
//
//   content_publish {version, files: {key: text}}   the files, their zipped list and the version file
//   content_put {key, text | base64}                one file, whatever the list says of it
//   pack_publish {version, files: {key: text}}      the files of the full resource pack, and a version that
//                                                   installs their list, data/patchlist.zip
class ContentNetwork : public Service {
 public:
  explicit ContentNetwork(ServerContext& context);

  bool Start() override;

 private:
  // The private methods are called with `files_mutex_` held.
  void Put(const std::string& key, std::string content) { files_[key] = std::move(content); }
  std::string PutListed(const Json& files);
  void Publish(int version, const Json& files);
  void PublishPack(int version, const Json& files);
  std::optional<std::string> Find(const std::string& key) const;
  HttpResponse Serve(const HttpRequest& request);

  std::string folder_;
  // Downloads are served without the lock on the server's state, so that reading and painting files holds
  // up no turn of the game; this one guards what they read.
  std::mutex files_mutex_;
  std::map<std::string, std::string> files_;
  ScenePictures scene_pictures_;
};

}  // namespace ostrel::testserver
