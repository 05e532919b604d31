/*
 * Keeps a short queue ordered by priority and scrolls its texts one after another through a
 * clipped window. Start builds the bar and begins a chain: the end of each scroll calls
 * ScrollNext, which takes the next text or, with none left, removes the bar. A non-null bar_
 * therefore means that the chain is running.
 */
#include "client/game/sysmsg/Marquee.h"

#include <algorithm>

#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "client/game/sysmsg/NoticeTypes.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr Size BAR_SIZE{826, 36};
constexpr double BACKGROUND_WIDTH = 700;
constexpr Rect BACKGROUND_CAPS{69.5, 15, 25, 7};
constexpr double WINDOW_WIDTH = 548;
constexpr double FONT_SIZE = 22;
constexpr double POINTS_PER_SECOND = 100;

}  // namespace

void Marquee::Add(std::string text, int priority, int msg_type) {
  if (text.empty()) return;
  waiting_.insert(std::ranges::upper_bound(waiting_, priority, {}, &Entry::priority),
                  {std::move(text), priority, msg_type});
  // The last entry goes, which may be the new one: added to a full queue of 0, 0, 0, 2000, 2000, a
  // 3000 becomes the sixth and is removed at once.
  if (waiting_.size() > GUNDONGYOUXIAN::TRUNCATION) waiting_.pop_back();
}

void Marquee::DropWaiting(int msg_type) {
  std::erase_if(waiting_, [msg_type](const Entry& entry) { return entry.msg_type == msg_type; });
}

void Marquee::Start() {
  if (bar_ || waiting_.empty()) return;
  BuildBar();
  ScrollNext();
}

void Marquee::BuildBar() {
  const Size screen = HandleRenderUnit->GetSize();
  // With a look_.y of -100 on a screen 640 high, the bar's centre is at 540.
  bar_ = XUI::CreateLayout(screen.width / 2, look_.y < 0 ? screen.height + look_.y : look_.y, BAR_SIZE.width,
                           BAR_SIZE.height);
  HandleRenderUnit->AddUi(bar_, COMMON_CONSTS::ZORDER_SYSTEM_HINT, COMMON_CONSTS::ZORDER_SYSTEM_HINT);

  const Vec2 center = BAR_SIZE.center();
  bar_->addChild(XUI::CreateImageViewScale9(center.x, center.y, BACKGROUND_WIDTH, BAR_SIZE.height,
                                            ResPath::GetCommon(look_.background), true, BACKGROUND_CAPS));
  const auto window = XUI::CreateLayout(center.x, center.y, WINDOW_WIDTH, BAR_SIZE.height);
  window->setClippingEnabled(true);
  bar_->addChild(window);

  rich_text_ = XUI::CreateRichText(0, center.y, 0, BAR_SIZE.height, true);
  rich_text_->setAnchorPoint(0, 0.5);
  rich_text_->setVerticalAlignment(RichVAlignment::VA_CENTER);
  window->addChild(rich_text_);
}

void Marquee::ScrollNext() {
  if (waiting_.empty()) {
    rich_text_ = nullptr;
    // Clearing bar_ lets a later Start build a new bar.
    std::exchange(bar_, nullptr)->removeFromParent();
    return;
  }
  RichTextUtil::ParseRichText(*rich_text_, waiting_.front().text, FONT_SIZE, COLOR3B::YELLOW,
                              {.ignored_link = true});
  // From here on the text is out of the queue, so DropWaiting no longer reaches it.
  waiting_.erase(waiting_.begin());

  // From just beyond the window's right edge until its end has passed the left one: a text 252
  // wide travels 800 and takes 8 seconds.
  const double distance = WINDOW_WIDTH + rich_text_->getInnerContainerSize().width;
  rich_text_->setPositionX(WINDOW_WIDTH);
  rich_text_->runAction(Sequence::create({MoveBy::create(distance / POINTS_PER_SECOND, {-distance, 0}),
                                          CallFunc::create(lifetime_.Guard([this] { ScrollNext(); }))}));
}

}  // namespace ostrel
