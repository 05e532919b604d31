#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "client/game/sysmsg/Marquee.h"
#include "client/game/sysmsg/NoticeTypes.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// Draws the short notices that appear outside windows. A notice never waits for a floating channel: a full
// one gives up its oldest. Texts are rich text, but for FloatingText. Most features call it through
// SysMsgCtrl.
class SystemHint : public Singleton<SystemHint> {
 public:
  SystemHint();

  // A plain label that rises from a point of `parent`.
  void FloatingText(Node* parent, std::string text, double x, double y);
  void FloatingLabel(std::string_view text);         // At the bottom left.
  void FloatingLayoutText(std::string_view text);    // In a box above the middle.
  void FloatingTopRightText(std::string_view text);  // On the right, below the top.
  void BroadCastTest(std::string_view text);         // One green line across the middle.
  // An icon and the picture of a number, from folders of "res/xui/".
  void FloatingRichText(int number, std::string_view icon_name, std::string_view number_folder,
                        std::string_view icon_folder);

  // The marquees only queue until the first loading screen has ended. An empty text starts what waits.
  void RollingEffect(std::string text = {}, int priority = GUNDONGYOUXIAN::SYSTEM_TYPE, int msg_type = 0);
  void RollingPlatformEffect(std::string text = {}, int priority = GUNDONGYOUXIAN::PLATFORM_TYPE,
                             int msg_type = 0);

  // Ignored while the bubble shows.
  void ShowNetUnstableTips();

  // The login's sign that the client waits for the server.
  static void SetLoadingEffectVisible(bool visible);

 private:
  static double BottomLeftClearOfChat(double left);
  using RichTextList = std::deque<std::shared_ptr<XRichText>>;  // Like the other lists, oldest first.
  struct LineChannel;

  // Draws the text into a new or reused node, which then is the last of the list.
  static XRichText& ShowLine(RichTextList& list, const LineChannel& channel, std::string_view text);

  void IsLodingFinish();
  void OnSceneChangeComplete();

  std::deque<NodePtr> text_quene_;
  std::deque<NodePtr> top_center_list_;
  std::deque<NodePtr> layout_rich_quene_;
  RichTextList bottom_right_list_;
  RichTextList top_right_list_;
  RichTextList broadcast_test_list_;
  Marquee marquee_;
  Marquee platform_marquee_;
  NodePtr layout_net_unstable_;  // Has a parent while it shows.
  bool is_loading_ = true;
  std::vector<Subscription> bindings_;
};

}  // namespace ostrel
