#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Singleton.h"

namespace ostrel {

struct SCSuperMemberInfo;

// What the service-contact panel shows: the recharged amount that the server reports, and the contact number
// that the account's login verification delivered.
class SuperMemberData : public Singleton<SuperMemberData> {
 public:
  // The amount from which the number is shown and may be copied.
  static constexpr uint32_t SHOW_NUMBER_FROM = 300000;

  SuperMemberData() : Singleton(this, "SuperMemberData") {}

  void SetSuperMember(const SCSuperMemberInfo& message);
  uint32_t GetChargeMoney() const { return charge_money_; }
  // The contact number text of the account; empty when the verification carried none.
  static std::string GetSuperMember();
  static bool GetIsOpenSuperMember() { return !GetSuperMember().empty(); }
  bool IsNumberShown() const { return charge_money_ >= SHOW_NUMBER_FROM; }

 private:
  uint32_t super_member_ = 0;
  uint32_t charge_money_ = 0;
};

}  // namespace ostrel
