#pragma once

// The controller of the main role's skills: asks for the skill list on entering, turns the server's skill
// messages (system 5) into updates of SkillData, and sends casts.

#include <cstdint>
#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/skill/SkillData.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCSkillListInfoAck;
struct SCUpSkillResult;
struct SCSkillExpChange;
struct SCSkillSwitch;
struct SCDelSkillBook;
struct SCForgetSkill;
struct SCSetSkillCD;

class SkillCtrl : public Singleton<SkillCtrl>, public BaseController {
 public:
  SkillCtrl();
  ~SkillCtrl() override;

  static void SendSkillInfoReq();
  // Sends the cast and starts its cooldowns, as combat does once the role is in range.
  static void SendPerformSkillReq(int skill_id, int64_t target_obj_id, int x, int y, int dir);

 private:
  void OnSkillListInfoAck(const SCSkillListInfoAck& message);
  void OnUpSkillResult(const SCUpSkillResult& message);
  void OnSkillExpChange(const SCSkillExpChange& message);
  void OnSkillSwitch(const SCSkillSwitch& message);
  void OnDelSkillBook(const SCDelSkillBook& message);
  void OnForgetSkill(const SCForgetSkill& message);
  void OnSetSkillCD(const SCSetSkillCD& message);
  void OnRecvMainRoleInfo();

  std::unique_ptr<SkillData> skill_data_;
};

}  // namespace ostrel
