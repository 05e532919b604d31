#pragma once

#include <functional>

#include "client/game/guide/KeyOfferPopup.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The popup above the chat strip that offers a better piece of equipment, a wing stone or a key item with
// one button. A tap on the button or the panel carries the offer out; left alone for five seconds it acts
// or goes away by the offer's kind. It rises in on opening and slides out on closing; only when the slide
// has ended is it closed and the tutorial controller told.
class KeyEquipView : public KeyOfferPopup {
 public:
  static constexpr double MOVE_SECONDS = 0.2;
  static constexpr double RISE = 100;   // Points risen while fading in.
  static constexpr double SLIDE = 200;  // Points slid right while fading out.
  static constexpr double RIGHT_OF_STRIP = 200;

  // One flag for the whole run of the program: items of the common key-item list are used on arrival.
  static inline bool IsNormalItemNotTips = false;

  struct Hooks {
    std::function<void()> closed;               // KeyEquipViewCloseCallBack of the tutorial controller.
    std::function<void(int item_id)> unparked;  // removeNewEquipCfg.
  };

  explicit KeyEquipView(Hooks hooks);
  ~KeyEquipView() override;

  // Takes an offer and opens; an item of the common list while the flag is on is used at once instead.
  void SetData(KeyEquipOffer offer);
  void OnClickEquip();
  void OnAutoEquip();
  // The animated close; the close button's.
  void Close() override;
  void OnClickNoTips();

  bool IsNormalItem() const { return isNormalItem; }
  bool HasAutoTimer() const { return delay_equip_.IsActive(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& params, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void PlaceAndRise();

  std::function<void(int item_id)> unparked_;
  bool isNormalItem = false;
  Subscription delay_equip_;
};

}  // namespace ostrel
