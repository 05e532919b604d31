#pragma once

#include <memory>

#include "client/game/scene/sceneobj/SceneObj.h"

namespace ostrel {

class NpcVo;

// A non-player character: it stands facing down, shows its name in green and the mark of the quest it
// offers, takes or is busy with.
class Npc : public SceneObj {
 public:
  // The quest states of an NPC's record, as the server numbers them (the quest's state plus 1); 0 is none.
  static constexpr int TASK_STATUS_CAN_ACCEPT = 1;
  static constexpr int TASK_STATUS_ACCEPT_PROCESS = 2;
  static constexpr int TASK_STATUS_COMMIT = 3;
  static constexpr double TASK_MARK_OFFY = 75;  // Pixels over the model's height.

  explicit Npc(std::unique_ptr<NpcVo> vo, GameScene* scene = nullptr);
  ~Npc() override;

  void SetTaskState(int task_state);
  // Draws the mark of the record's quest state, or stops it.
  void FlushTaskState();
  int GetNpcId() const;
  int GetResId() const { return res_id_; }

  void SetHeight(double height) override;
  void OnClick() override;

 protected:
  void LoadInfoFromVo() override;
  void InitAnimation() override;

 private:
  NpcVo& npc_vo_;
  int res_id_ = 0;
};

}  // namespace ostrel
