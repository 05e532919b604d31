#pragma once

#include <string_view>

#include "client/game/welfare/WelfarePage.h"

namespace ostrel {

// The gift code page: the typed code goes to the server, which checks it and grants what it gives.
class GiftCodePage : public WelfarePage {
 public:
  void Build(WelfareView& view) override;
  void Refresh(WelfareView&, const FlushParams&) override {}
  void Release() override { built_ = false; }
  bool IsBuilt() const override { return built_; }

  // Sends the code as typed (an empty one too), which the server judges; a code with a comma is logged, tells
  // the player and sends nothing. True when sent.
  static bool SendCode(std::string_view code);
  void OnClickGiftHandler();

 private:
  bool built_ = false;
  WelfareView* view_ = nullptr;
};

}  // namespace ostrel
