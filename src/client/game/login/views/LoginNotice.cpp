/*
 * Fetches the operator's notice over HTTP and shows it in a panel of the login window. The JSON
 * reply is checked and kept as plain strings, and the widgets are filled from them whenever the
 * panel is opened, so the data may arrive before a widget exists. ReleaseWidgets lets go of the
 * widgets with the layout, while the strings stay for the next one.
 */
#include "client/game/login/views/LoginNotice.h"

#include <algorithm>
#include <utility>

#include "client/Globals.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/sdk/SdkManager.h"
#include "client/utils/HttpClient.h"
#include "client/utils/Signer.h"

namespace ostrel {
namespace {

constexpr std::string_view PANEL = "layout_notice_view";
constexpr Color3B TEXT_COLOR{255, 225, 153};
constexpr double TITLE_FONT_SIZE = 20;
constexpr double BODY_FONT_SIZE = 16;
constexpr double BODY_LINE_GAP = 6;
constexpr Size BODY_SIZE{605, 265};
constexpr int BODY_ZORDER = 99;
constexpr Vec2 TOP_LEFT{0, 1};

}  // namespace

void LoginNotice::InitNoticeData() {
  const std::string endpoint = GLOBAL_CONFIG.param_list["notice_url"].AsString();
  if (endpoint.empty()) return;
  lifetime_.Revoke();  // A reply to an earlier login, coming late, would replace a newer notice.
  const std::string& spid = GLOBAL_CONFIG.local_config.channel_id;
  const std::string url = UrlBuilder(endpoint)
                              .Add("spid", spid)
                              .Add("sign", Signer::Operator().Sign(spid))
                              .Add("appid", SdkManager::Instance->GetAppId())
                              .Build();
  HttpClient::Instance->Request(
      url, "", lifetime_.Guard([this](const auto&, const auto&, const std::string& body, int64_t size) {
        if (size > 0) TakeReply(body);
      }));
}

void LoginNotice::TakeReply(const std::string& body) {
  // A body that is not JSON becomes an empty value, which then fails the field check like a reply
  // that lacks a part.
  const Json notice = Json::Parse(body).value_or(Json())["notice"];
  if (!notice.Has("gametitle") || !notice.Has("title") || !notice.Has("desc")) return;
  SetNoticeData(notice["gametitle"].AsString(), notice["title"].AsString(), notice["desc"].AsString());
}

void LoginNotice::SetNoticeData(std::string game_title, std::string title, std::string desc) {
  notice_ = Notice{std::move(game_title), std::move(title), std::move(desc)};
}

void LoginNotice::OnOpenNoticeView() {
  XLayout& panel = ui_.Layout(PANEL);
  panel.setVisible(!panel.isVisible());
  // Filled on opening, so a notice that arrives while the panel is up appears when it is next
  // opened.
  if (panel.isVisible() && notice_) Fill(*notice_);
}

void LoginNotice::OnClickIKnow() {
  ui_.Layout(PANEL).setVisible(false);
}

bool LoginNotice::IsShown() const {
  const auto* panel = ui_.Find<XLayout>(PANEL);
  return panel != nullptr && panel->isVisibleInTree();
}

void LoginNotice::ReleaseWidgets() {
  // Fill builds a new body only when this pointer is null. If it were kept, the text would go into
  // a widget of the layout that is gone.
  scroll_view_ = nullptr;
  notice_list_txt_ = nullptr;
}

void LoginNotice::CreateBody() {
  const UiConfig place = ui_.Ph("ph_notice_body");
  scroll_view_ = XUI::CreateScrollView(place->x, place->y, BODY_SIZE.width, BODY_SIZE.height);
  ui_.Layout(PANEL).addChild(scroll_view_, BODY_ZORDER);
  notice_list_txt_ = XUI::CreateRichText(0, 0, BODY_SIZE.width, 0, false);
  notice_list_txt_->setAnchorPoint(TOP_LEFT);
  notice_list_txt_->setVerticalSpace(BODY_LINE_GAP);
  scroll_view_->addChild(notice_list_txt_);
}

void LoginNotice::Fill(const Notice& notice) {
  RichTextUtil::ParseRichText(ui_.Rich("rich_title"), notice.title, TITLE_FONT_SIZE, TEXT_COLOR);
  ui_.Text("txt_game_title").setString(notice.game_title);

  if (!scroll_view_) CreateBody();
  RichTextUtil::ParseRichText(*notice_list_txt_, notice.desc, BODY_FONT_SIZE, TEXT_COLOR);
  // At least as high as the visible box: text 100 high gets 265, text 400 high keeps 400 and
  // scrolls.
  const double height = std::max(notice_list_txt_->getInnerContainerSize().height, BODY_SIZE.height);
  notice_list_txt_->setContentWH(BODY_SIZE.width, height);
  // The anchor is the top left corner, so y equal to the height puts the first line at the
  // container's top; short text would otherwise sit low in the box.
  notice_list_txt_->setPosition(0, height);
  scroll_view_->setInnerContainerSize({BODY_SIZE.width, height});
  scroll_view_->jumpToTop();
}

}  // namespace ostrel
