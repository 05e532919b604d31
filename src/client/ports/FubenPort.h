#pragma once

#include <optional>
#include <vector>

#include "client/ports/Port.h"
#include "engine/base/Json.h"

namespace ostrel {

// The dungeon feature, as the dungeon scene logics use it while the player is inside a dungeon.
class FubenPort : public Port<FubenPort> {
 public:
  // How the right-hand quest panel shows on entering and on leaving a dungeon of one type.
  struct GuideShowType {
    int enter = 0;
    int out = 0;
  };

  // The FubenType of the list of dungeon rows that holds the dungeon; 0 when none does.
  virtual int GetFubenTypeById(int /*fb_id*/) const { return 0; }
  // None when the guide table has no row for the type.
  virtual std::optional<GuideShowType> GetGuideShowType(int /*fuben_type*/) const { return std::nullopt; }

  // The scenes of the experience dungeon's left panel; none when the panel table has no such row.
  virtual std::optional<std::vector<int>> GetExpFbSceneIds() const { return std::nullopt; }

  // The dungeon's rows in the quest panel.
  virtual void SetTaskFollow() {}
  virtual void CloseTaskFollow() {}
  // Asks the server for the entry counts.
  virtual void GetFubenEnterInfo() {}
  // Asks to enter a dungeon by its id.
  virtual void EnterFuben(int /*fuben_id*/) {}

  // The checkpoint challenge: the checkpoints passed so far, and the result popup.
  virtual int GetCheckPointCount() const { return 0; }
  virtual void OpenStrengthRV() {}

  // Tower defence: the tower table's placement points and guide, and the item panel.
  virtual Json GetTafangPlacePosT() const { return Json(); }
  virtual Json GetTafangGuide() const { return Json(); }
  virtual void OpenTfOptView() {}
  virtual void CloseTfOptView() {}
};

}  // namespace ostrel
