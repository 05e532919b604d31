#pragma once

// The month cards: the cards' states the server pushes, the window that buys, renews or buys all three, and
// the cards' expiries for the features that grant a card's privileges. It serves MonthCardPort.
//
//   Handlers   139/64 the cards' states
//   Senders    139/21 buy, renew or buy all

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/ports/MonthCardPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class MonthCardData;
class MonthCardView;
struct RoleAttrChange;
struct SCMonthCardState;

class MonthCardCtrl : public BaseController, public Singleton<MonthCardCtrl>, public MonthCardPort {
 public:
  static constexpr int OP_BUY = 1;
  static constexpr int OP_RENEW = 2;
  static constexpr int OP_BUY_ALL = 4;

  MonthCardCtrl();
  ~MonthCardCtrl() override;

  MonthCardData& Data() { return *data_; }
  MonthCardView& View() { return *view_; }

  // The client checks no balance: the server decides, and tells of lacking ingots itself.
  static void OnBuyCard(int month_type, int op_type);

  // MonthCardPort.
  double GetMonthCardTimeByType(int card) const override;

 private:
  void OnMonthCardState(const SCMonthCardState& message);
  void RoleDataChangeCallback(const RoleAttrChange& change);

  std::unique_ptr<MonthCardData> data_;
  std::unique_ptr<MonthCardView> view_;
  Subscription role_observer_;
  MonthCardPort::Binding month_card_port_{*this};
};

}  // namespace ostrel
