#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/celebrate/ConsumeRacePage.h"
#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/ClaimRow.h"
#include "client/game/eventkit/EventWindow.h"
#include "client/gameui/Alert.h"
#include "client/gameui/widgets/ButtonGlow.h"

namespace ostrel {

class AnimateSprite;

// A page of fixed reward slots (the login gift, the two recharge tiers, the two gift packs): each slot its
// award row, its button and its claimed mark, drawn by a ClaimRowLook from the slot's state.
class MerrySlotsPage : public EventPage {
 public:
  struct Slot {
    std::string list_place;
    std::string button;
    std::string mark;
  };
  struct Options {
    std::string parent;
    std::vector<Slot> slots;
    // Per slot (from 0): its awards and state.
    std::function<std::vector<Json>(size_t)> awards;
    std::function<ClaimState(size_t)> state;
    std::function<void(size_t)> press;
    // An unreached slot's button is greyed and takes no press; else it stays live and the server rules.
    bool grey_unreached = false;
  };

  explicit MerrySlotsPage(Options options) : options_(std::move(options)) {}

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;
  const ClaimRowLook* GetLook(size_t slot) const { return slot < looks_.size() ? &looks_[slot] : nullptr; }

 private:
  void Make(const UiNodes& ui);

  Options options_;
  std::vector<std::unique_ptr<AwardRow>> rows_;
  std::vector<ClaimRowLook> looks_;
};

// The egg smash: the shown prizes, the prices of one and ten smashes, and the two buttons. A smash checks
// the ingots against the free smashes left, plays the smash animation once and only then sends the
// request; a click while it plays sends nothing more.
class MerryEggPage : public EventPage {
 public:
  static constexpr double FRAME_SECONDS = 0.15;

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  // 1 smashes once, 2 ten times.
  void HitEggsEffect(const UiNodes& ui, int index);
  bool IsPlaying() const { return common_bg_effect != nullptr; }
  // The end of the animation: sends the smash.
  void OnHitEgggsEffectCallBack(int index);
  AwardRow* GetRow() { return smashegg_list ? &*smashegg_list : nullptr; }

 private:
  std::optional<AwardRow> smashegg_list;
  std::shared_ptr<AnimateSprite> common_bg_effect;
  ButtonGlow glow_;  // On the single smash while a free one is left.
};

// The monster refresh's prizes; it sends nothing.
class MerryMysticalPage : public EventPage {
 public:
  void Init(const UiNodes& ui) override { Make(ui); }
  void Flush(const UiNodes& ui) override;
  void Release() override { row_.reset(); }

 private:
  void Make(const UiNodes& ui);
  std::optional<AwardRow> row_;
};

// The New Year event's window: six tabs (login gift, recharge gift, gift packs, consumption race, egg smash,
// monster rewards), all shown, a tips line, the time left to the table's end (once it has run out the
// main screen lays its icons out again each second; the window stays open) and the red dots of four
// reminders. It draws MerryChristmasData and sends through MerryChristmasCtrl.
class MerryChristmasView : public EventWindow {
 public:
  MerryChristmasView();
  ~MerryChristmasView() override;

  MerrySlotsPage& LoginPage() { return *login_page_; }
  MerrySlotsPage& RechargePage() { return *recharge_page_; }
  MerrySlotsPage& GiftPage() { return *gift_page_; }
  ConsumeRacePage& RacePage() { return *race_page_; }
  MerryEggPage& EggPage() { return *egg_page_; }
  // The question a gift pack's button asks, with the pack's price, before it is bought; made on first use.
  Alert* GetBuyConfirm() const { return buy_confirm_.get(); }

 protected:
  void SendInfoRequest() override;
  double RemainingSeconds() const override;
  void DrawHeader(int index) override;
  void DrawSecond(double seconds_left) override;

 private:
  MerrySlotsPage* login_page_ = nullptr;
  MerrySlotsPage* recharge_page_ = nullptr;
  MerrySlotsPage* gift_page_ = nullptr;
  ConsumeRacePage* race_page_ = nullptr;
  MerryEggPage* egg_page_ = nullptr;
  std::unique_ptr<Alert> buy_confirm_;

  void ConfirmBuyPack(size_t slot);
};

}  // namespace ostrel
