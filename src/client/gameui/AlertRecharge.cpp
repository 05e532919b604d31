/*
 * Shows three independent texts, each wrapped in a white font tag, on the shared confirm dialog.
 * The base class stores the first text and calls DrawTexts once the window is built; after that, a
 * changed text draws all three again.
 */
#include "client/gameui/AlertRecharge.h"

#include "client/gameui/XUI.h"
#include "client/gameui/richtext/HtmlTextUtil.h"

namespace ostrel {
namespace {

constexpr std::string_view LAYOUT_ROOT = "layout_recharge_dialog";
constexpr double FONT_SIZE = 26;
constexpr double NOTE_FONT_SIZE = 22;
constexpr Vec2 OK_ALONE{244, 62.5};

void Draw(XRichText& rich_text, std::string_view text, double font_size) {
  HtmlTextUtil::SetString(rich_text, HtmlTextUtil::WrapInFontTag(text, COLOR3B::WHITE, font_size));
}

}  // namespace

AlertRecharge::AlertRecharge() : AlertRecharge(Options{}) {}

AlertRecharge::AlertRecharge(Options options)
    : ConfirmDialog(LAYOUT_ROOT),
      ok_func_(std::move(options.ok_func)),
      content_str2_(std::move(options.text2)),
      content_str3_(std::move(options.text3)) {
  SetLableString(std::move(options.text));
  SetCancelFunc(std::move(options.cancel_func));
  SetCloseFunc(std::move(options.close_func));
}

// Assigns the field directly, since SetText would ignore an empty text and leave the old note
// standing.
void AlertRecharge::SetLableString3(std::string text) {
  content_str3_ = std::move(text);
  if (IsBuilt()) DrawTexts();
}

void AlertRecharge::UseOne() {
  // Needs a built window: PlaceButtons returns early without one, and nothing is stored here to
  // apply later.
  PlaceButtons(OK_ALONE, false);
}

void AlertRecharge::DrawTexts() {
  XRichText& message = ui.Rich("rich_dialog");
  message.setHorizontalAlignment(RichHAlignment::HA_CENTER);
  message.setVerticalAlignment(RichVAlignment::VA_CENTER);
  Draw(message, content_str_, FONT_SIZE);
  Draw(ui.Rich("rich_dialog2"), content_str2_, FONT_SIZE);
  Draw(ui.Rich("rich_double"), content_str3_, NOTE_FONT_SIZE);
}

}  // namespace ostrel
