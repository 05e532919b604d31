#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/game/mainui/MainUiIcon.h"

namespace ostrel {

// The kinds of notification icon that features post on the main screen.
enum class MAINUI_TIP_TYPE {
  TEAM = 1,
  SOCIETY = 2,
  EXCHANGE = 3,
  MAIL = 4,
  EXPBALL = 5,
  GUILD_LEAGUE = 6,
  CALL_GUILD_MEMBER = 7,
  GUILD_APPLY = 8,
  GUILD_INVITE = 9,
  REQUEST_MARRY = 10,
  GODPACKET = 11,
  CHAT_PRIVATE = 12,
  CHAT_GUILDE = 13,
};

// The row of notification icons above the chat strip: one icon per kind at most, made once and afterwards only
// shown, hidden and re-counted, so a poster may post after every change of its list.
class MainuiTipRow {
 public:
  using Callback = std::function<void(MainUiIcon& icon)>;

  // What an icon carries for its poster.
  struct TipData {
    MAINUI_TIP_TYPE kind = MAINUI_TIP_TYPE::TEAM;
    Callback callback;
    int index = 0;  // The number of icons in the row when it was posted.
    AnyValue param;
  };

  static constexpr double ICON_SIZE = 46;
  static constexpr int DEFAULT_EFFECT = 25;

  // The row lies in the parent group, its first icon centred at the origin.
  MainuiTipRow(MainuiMultiLayout& parent, Vec2 origin);
  MainuiTipRow(const MainuiTipRow&) = delete;
  MainuiTipRow& operator=(const MainuiTipRow&) = delete;
  ~MainuiTipRow();

  // Shows, re-counts or (for a count of 0 or less) hides the icon of the kind; answers it when it shows.
  MainUiIcon* InvateTip(MAINUI_TIP_TYPE kind, int count, Callback callback, AnyValue param = {},
                        int effect_id = DEFAULT_EFFECT);

  const std::vector<std::unique_ptr<MainUiIcon>>& GetIcons() const { return icons_; }
  static const TipData* DataOf(const MainUiIcon& icon);

  // Lays the visible icons out from the origin, left to right.
  void Layout();

 private:
  MainUiIcon* Find(MAINUI_TIP_TYPE kind) const;
  MainUiIcon& Make(MAINUI_TIP_TYPE kind);
  static void OnClick(MainUiIcon& icon);

  MainuiMultiLayout& parent_;
  Vec2 origin_;
  std::vector<std::unique_ptr<MainUiIcon>> icons_;
};

}  // namespace ostrel
