/*
 * Draws the guild's event log one page at a time. The constructor hooks building, flushing and
 * release into the guild view, and the page number lives in that view's event_select_index, from
 * which Page() reads it. An arrow click stores the new number and asks the server for that page;
 * the rows change when a later flush finds the page's events in GuildData.
 */
#include "client/game/guild/pages/GuildEventsPage.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/game/time/ServerCalendar.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "protocolcommon/CommonReader.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ROW_INTERVAL = 1;
constexpr double CONTENT_FONT_SIZE = 20;

}  // namespace

std::string EventsListItem::DateText(int32_t mini_time) {
  // The event's time is an offset from MINI_TIME_BASE, widened to 64 bits first so that the sum
  // can't overflow 32 bits.
  const ServerCalendar at = ServerCalendar::At(static_cast<int64_t>(mini_time) + MINI_TIME_BASE);
  return Language::Format("Guild", "EventsTime", at.year, at.month, at.day, at.hour, at.minute);
}

void EventsListItem::CreateChild() {
  BaseRender::CreateChild();
}

void EventsListItem::OnFlush() {
  if (Node* grey = ui.Find("img_event_bg_grey")) grey->setVisible(GetIndex() % 2 != 0);
  const GuildEvent* event = Data();
  XRichText& content = ui.Rich("rich_info");
  // A row without an event is blanked, or it would keep the text and date drawn in it before.
  if (event == nullptr) {
    RichTextUtil::ParseRichText(content, "", CONTENT_FONT_SIZE);
    ui.Text("lbl_date").setString("");
    return;
  }
  // The server's marks stay; a link in them acts only through the parser's fixed link table.
  RichTextUtil::ParseRichText(content, event->content, CONTENT_FONT_SIZE, COLOR3B::LIGHT_BROWN);
  ui.Text("lbl_date").setString(DateText(event->time));
}

GuildEventsPage::GuildEventsPage(GuildView& view) : view_(view) {
  view_.AddPageHooks(TabIndex::guild_events, {.init = {[this] { InitEventsView(); }},
                                              .flush = {[this](const FlushParams&) { OnFlushEventsView(); }},
                                              .release = [this] { DeleteEventsView(); }});
}

void GuildEventsPage::InitEventsView() {
  view_.event_select_index = 1;
  CreateEventsList();
}

void GuildEventsPage::CreateEventsList() {
  // The list is built once and kept until DeleteEventsView resets it; the page number goes back to
  // 1 on every call.
  if (!events_list_ && view_.ui.Has("layout_guild_events")) {
    events_list_.emplace();
    auto list_view =
        events_list_->CreateView(view_.ui.Ph("ph_events_list"), {.ui_config = view_.ui.Ph("ph_events_item")});
    if (list_view) view_.ui.Layout("layout_guild_events").addChild(list_view);
    events_list_->SetItemsInterval(ROW_INTERVAL);
    events_list_->SetJumpDirection(ListView::Top);
    view_.ui.OnClick("img_left", [this] { OnClickGuildEventBtn(PREV); });
    view_.ui.OnClick("img_right", [this] { OnClickGuildEventBtn(NEXT); });
  }
  view_.event_select_index = 1;
  SetPageTxt();
}

void GuildEventsPage::DeleteEventsView() {
  events_list_.reset();
  view_.event_select_index = 1;
}

void GuildEventsPage::FlushEventsList() {
  if (!events_list_ || GuildData::Instance == nullptr) return;
  // A null result leaves the rows already drawn in place.
  if (const std::vector<GuildEvent>* events = GuildData::Instance->GetEventsList(Page())) {
    events_list_->SetDataList(*events);
  }
}

// An arrow at its end of the range does nothing: PREV on page 1 reaches the final else and returns
// before any request is sent.
void GuildEventsPage::OnClickGuildEventBtn(int index) {
  int page = Page();
  if (index == PREV && page > GuildData::MIN_EVENT_PAGE) {
    --page;
  } else if (index == NEXT && page < GuildData::MAX_EVENT_PAGE) {
    ++page;
  } else {
    return;
  }
  view_.event_select_index = page;
  GuildCtrl::GetGuildEvents(page);
  SetPageTxt();
}

void GuildEventsPage::SetPageTxt() {
  view_.ui.Text("lbl_events_page")
      .setString(std::to_string(Page()) + " / " + std::to_string(GuildData::MAX_EVENT_PAGE));
}

}  // namespace ostrel
