#pragma once

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "client/config/ConfigManager.h"
#include "client/config/ModuleRegistry.h"
#include "native/FileUtils.h"
#include "support/LogCapture.h"
#include "support/PackagedFile.h"

namespace ostrel::test {

// The scene-object fixture with the packaged tables behind the test's own files, so that a test can lay a
// table over the packaged one, and with the art of the objects that do not act.
class ObjectFixture : public SceneObjFixture {
 protected:
  static constexpr int NPC_RES = 7;

  ObjectFixture() {
    files_.setSearchPaths(InFrontOfPackage(files.path(), files_));
    Sheet(fmt::format("res/npc/{}/stand_0", NPC_RES), fmt::format("npc_{}_stand_0", NPC_RES), 3);
    for (const int effect : {3002, 3003, 3016, 3156, 3166, 3167}) {
      Sheet(fmt::format("res/effect/{}", effect), fmt::format("effect_{}", effect), 3);
    }
  }

  void WriteTable(const std::string& module_path, const std::string& json) {
    files.Write(fmt::format("data/{}.json", module_path), json);
    ModuleRegistry::Remove(module_path);
  }

  // The nodes that the scene-object group of the model holds on a layer.
  static std::vector<NodePtr> NodesOn(SceneObj& obj, int layer) {
    std::vector<NodePtr> found;
    const Node* core = obj.GetModel().GetCoreNode(GRQ_SCENE_OBJ);
    if (core == nullptr) return found;
    for (const NodePtr& child : core->getChildren()) {
      if (child->getLocalZOrder() == layer) found.push_back(child);
    }
    return found;
  }

  LogCapture log_;
  FileUtils files_;
  ModuleRegistry registry_;
  ConfigManager manager_;
};

}  // namespace ostrel::test
