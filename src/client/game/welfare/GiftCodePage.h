#pragma once

#include <string_view>

#include "client/game/welfare/WelfarePage.h"

namespace ostrel {

// The gift code page: the typed code goes to the server, which checks it and grants what it gives.
class GiftCodePage : public WelfarePage {
 public:
  static constexpr size_t MAX_CODE = 32;

  void Build(WelfareView& view) override;
  void Refresh(WelfareView&, const FlushParams&) override {}
  void Release() override { built_ = false; }
  bool IsBuilt() const override { return built_; }

  // Sends a code of letters, digits, '_' and '-' of at most MAX_CODE bytes (an empty one too); anything else
  // is logged, tells the player and sends nothing. True when sent.
  static bool SendCode(std::string_view code);
  void OnClickGiftHandler();

 private:
  bool built_ = false;
  WelfareView* view_ = nullptr;
};

}  // namespace ostrel
