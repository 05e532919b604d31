/*
 * Builds the speech window once per load and afterwards only refreshes it from stored state.
 * DoDialog stores the speaker, the line and two callbacks, and Refresh writes them into the
 * widgets, provided these exist. A line can thus be set before the window is loaded, since
 * LoadCallBack ends with a refresh of its own. Taps lead to ClickHandler or SkipHandler, which
 * close the window and then hand control back through the stored callback.
 */
#include "client/game/story/StoryDialog.h"

#include <fmt/format.h>

#include "client/Globals.h"
#include "client/config/Language.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/Director.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

std::string StoryPic(std::string_view name) {
  return fmt::format("res/xui/story/{}.png", name);
}

// Without a director the layout falls back to 960 by 640, so the positions can still be computed.
Size Screen() {
  return Director::Instance != nullptr ? Director::Instance->getWinSize() : Size{960, 640};
}

}  // namespace

StoryDialog::StoryDialog()
    : Singleton(this, "StoryDialog", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !") {
  zorder = COMMON_CONSTS::ZORDER_GUIDE;
  is_async_load = false;
}

bool StoryDialog::IsPhonePlatform() {
  return IS_IOS_OR_ANDROID;
}

void StoryDialog::LoadCallBack(int, int loaded_times) {
  // A repeated load must not add a second set of widgets to the root.
  if (loaded_times > 1) return;
  XLayout* root = GetRootNode();
  if (root == nullptr) return;
  const Size screen = Screen();
  const double w = screen.width, h = screen.height;
  root->setContentSize(screen);
  root->setTouchEnabled(true);
  root->addClickEventListener(ui.GetLifetime().Guard([this] { ClickHandler(); }));

  auto band = XUI::CreateImageViewScale9(w / 2, BAR_HEIGHT + BAND_HEIGHT / 2, w, BAND_HEIGHT,
                                         StoryPic("dialog_bg"), false);
  root->addChild(band, 1);
  head_pic_ =
      XUI::CreateImageView(w * 5 / 6, BAR_HEIGHT + BAND_HEIGHT, ResPath::GetNpcPic(DEFAULT_HEAD), false);
  // Anchored at the middle of its lower edge, so the head stands on the band: its foot is at 50 +
  // 160 = 210 whatever the picture's height. Its order of 0 puts it behind the band.
  head_pic_->setAnchorPoint(0.5, 0);
  root->addChild(head_pic_, 0);

  text_ = XRichText::create();
  text_->setAnchorPoint(0, 1);
  text_->setContentSize({w / 2 - 100, 120});
  text_->setPosition(w / 6, BAR_HEIGHT + BAND_HEIGHT - 20);
  root->addChild(text_, 2);

  auto goon = XUI::CreateImageView(w * 3 / 4 + 80, BAR_HEIGHT + 40, StoryPic("goon_btn"), false);
  goon->setTouchEnabled(true);
  goon->addClickEventListener(ui.GetLifetime().Guard([this] { ClickHandler(); }));
  goon_btn_ = goon;
  root->addChild(goon, 3);
  auto prompt = XUI::CreateText(w * 3 / 4, BAR_HEIGHT + 40, 160, 30, Language::Text("Common", "ClickGoon"),
                                {.font_size = FONT});
  root->addChild(prompt, 3);

  auto skip = XUI::CreateImageView(w - 70, h - BAR_HEIGHT - 40, StoryPic("skip_btn"), false);
  skip->setTouchEnabled(true);
  skip->addClickEventListener(ui.GetLifetime().Guard([this] { SkipHandler(); }));
  skip_btn_ = skip;
  root->addChild(skip, 4);

  for (const double y : {0.0, h - BAR_HEIGHT}) {
    auto bar = LayerColor::create({0, 0, 0, 255}, {w, BAR_HEIGHT});
    bar->setAnchorPoint(0, 0);
    bar->setPosition(0, y);
    root->addChild(bar, 5);
  }
  Refresh();
}

void StoryDialog::DoDialog(int actor_id, std::string content, std::function<void()> dialog_end_callback,
                           std::function<void()> skip_call_back) {
  actor_id_ = actor_id;
  content_ = std::move(content);
  dialog_end_callback_ = std::move(dialog_end_callback);
  skip_call_back_ = std::move(skip_call_back);
  // The side flips only between two different nonzero speakers. From the right, the speakers 10,
  // 10, 20, 10 give right, right, left, right.
  if (old_actor_id_ != 0 && old_actor_id_ != actor_id_) head_pic_right_ = !head_pic_right_;
  old_actor_id_ = actor_id_;
  Refresh();
}

void StoryDialog::SetSkipBtnVisible(bool is_visible) {
  is_skip_visible_ = is_visible;
}

void StoryDialog::OnFlush(const FlushParams&, int) {
  Refresh();
}

void StoryDialog::Refresh() {
  // The widgets are missing before the first load and after ReleaseCallBack; the stored state then
  // waits for the next load.
  if (!text_ || !head_pic_) return;
  const Size screen = Screen();
  RichTextUtil::ParseRichText(*text_, content_, FONT);
  head_pic_->loadTexture(ResPath::GetNpcPic(actor_id_ != 0 ? actor_id_ : DEFAULT_HEAD), false);
  head_pic_->setPositionX(head_pic_right_ ? screen.width * 5 / 6 : screen.width / 6);
  if (skip_btn_) skip_btn_->setVisible(is_skip_visible_);
}

void StoryDialog::ReleaseCallBack() {
  head_pic_right_ = true;
  head_pic_.reset();
  text_.reset();
  goon_btn_.reset();
  skip_btn_.reset();
}

void StoryDialog::ClickHandler() {
  // Closing comes first because the callback may open this window again for the next line, which a
  // later Close would shut.
  Close();
  // Runs a copy, as the callback may lead to DoDialog, which replaces the stored function while it
  // is still running.
  if (const auto callback = dialog_end_callback_) callback();
}

void StoryDialog::SkipHandler() {
  Close();
  if (const auto callback = skip_call_back_) callback();
}

}  // namespace ostrel
