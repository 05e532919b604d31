#pragma once

#include <functional>

#include "client/game/guide/KeyOfferPopup.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The smaller card of the key-equipment offers: the item, its text or attribute gains, and one button that
// counts the five seconds down before acting by itself. The tutorial controller creates it beside the
// popup, but nothing in the client hands it an offer.
class KeyItemUseView : public KeyOfferPopup {
 public:
  static constexpr int COUNTDOWN = 5;
  static constexpr double FADE_SECONDS = 0.2;
  static constexpr double SLIDE = 100;
  static constexpr double RIGHT_OF_STRIP = 400;
  static constexpr double ABOVE_STRIP = 100;
  static constexpr double DESC_FONT_SIZE = 16;

  explicit KeyItemUseView(std::function<void()> closed);
  ~KeyItemUseView() override;

  void SetData(KeyEquipOffer offer);
  void OnClickUse();
  void OnAutoUse();
  void Close() override;

  int SecondsLeft() const { return seconds_left_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& params, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void Tick();
  void ShowCountdown();

  int seconds_left_ = COUNTDOWN;
  Subscription countdown_;
};

}  // namespace ostrel
