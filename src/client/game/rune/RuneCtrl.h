#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/rune/RuneData.h"
#include "client/game/rune/RuneView.h"
#include "client/ports/ItemOperationPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct BagChange;
struct RoleAttrChange;

// The controller of the rune vessels: asks for them at every entry into the world, keeps the store up to date
// from the server's replies, sends the wear, upgrade and cut requests and counts the wear reminder. It serves
// the item detail windows' buttons that pick runes for cutting.
class RuneCtrl : public BaseController, public Singleton<RuneCtrl>, public ItemOperationChain {
 public:
  explicit RuneCtrl(RuneConfig config = RuneConfig::Load());
  ~RuneCtrl() override;

  RuneData& Data() { return *data_; }
  RuneView& View() { return *view_; }

  static void GetRuneInfo();
  static void WearOneRune(Identity series);
  // The vessel from 0.
  static void UpgradeOneRune(int op_type, int vessel_index);
  static void CutOutOneRune(const ItemRecord& record);

  void PutOneRuneDataInCutUpList(const ItemRecord& record) override;
  void PutOneRuneDataOutOffList(const ItemRecord& record) override;
  // The item windows reach the experience jade through the same port, which one provider serves.
  void SetExpJadeCellData(const ItemRecord& record) override;

  int GetRemindNum(std::string_view remind_name);

 private:
  void OnGetRuneInfo(const SCGetRuneInfo& message);
  void OnWearRuneInfo(const SCRuneWear& message);
  void OnSCUpGradeRuneVessel(const SCUpGradeRuneVessel& message);
  void OnSCShowrRuneEffect(const SCShowrRuneEffect& message);
  void ItemDataChangeCallback(const BagChange& change);
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void DoRemind();

  std::unique_ptr<RuneData> data_;
  std::unique_ptr<RuneView> view_;
  std::vector<Subscription> subscriptions_;
  ItemOperationPort::Binding operation_binding_{*this};
};

}  // namespace ostrel
