#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "client/game/guide/KeyEquipOffer.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

class BaseCell;
struct ItemConfig;

// What the two key-offer popups share: the offer, the item cell, the drawing of the item with its fixed text,
// description or attribute gains, and the close that slides out and fades before it really closes and tells
// the tutorial controller.
class KeyOfferPopup : public XuiBaseView {
 public:
  static constexpr const char* RICH_COLOR = "fff7d8";
  static constexpr double RICH_FONT_SIZE = 18;

  struct Look {
    std::string_view who;  // Names the popup in log lines.
    double slide = 0;      // Points slid right while fading out.
    double seconds = 0;    // Of the slide.
    double desc_font_size = RICH_FONT_SIZE;
    bool count_wash = true;  // Whether the gains count the wash attributes of both sides.
  };

  ~KeyOfferPopup() override;

  const std::optional<KeyEquipOffer>& Offer() const { return offer_; }
  bool IsClosing() const { return is_sliding_out_; }
  BaseCell* Cell() const { return cell_.get(); }

 protected:
  KeyOfferPopup(std::string_view view_name, std::string_view layout_root, Look look,
                std::function<void()> closed);

  // Takes the offer and opens; without its layout the offer is let go (logged) and the close reported, so
  // the offers behind it are not held up.
  bool OpenWith(KeyEquipOffer offer);
  // From the first build: the item cell at its placeholder.
  void MakeCell();
  // The cell, the name and the kind's content; null, with everything hidden, while the configuration is
  // missing.
  const ItemConfig* DrawOffer();
  // The animated close: nothing while closed or already sliding.
  void SlideOut();
  void FinishClose();
  // The close as the tutorial controller hears it, also for an offer that never showed.
  void ReportClosed() const {
    if (closed_) closed_();
  }

  std::optional<KeyEquipOffer> offer_;
  bool is_sliding_out_ = false;
  std::unique_ptr<BaseCell> cell_;
  Lifetime alive_;

 private:
  void DrawGains(const ItemConfig& config);

  Look look_;
  std::function<void()> closed_;
};

}  // namespace ostrel
