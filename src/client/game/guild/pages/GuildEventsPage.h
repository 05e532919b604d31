#pragma once

// The guild's event log, twelve events a page and pages 1 to 9 by two arrows: each event is a line of the
// server's rich text and the date it happened on the server's calendar.

#include <optional>
#include <string>

#include "client/game/guild/GuildView.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"

namespace ostrel {

class EventsListItem : public RenderOf<GuildEvent> {
 public:
  // An event's mini time as the server's calendar writes it, whatever the device's zone.
  static std::string DateText(int32_t mini_time);

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

class GuildEventsPage : public GuildPagePart {
 public:
  enum Btn { PREV = 1, NEXT = 2 };

  explicit GuildEventsPage(GuildView& view);

  void InitEventsView();
  void OnFlushEventsView() { FlushEventsList(); }
  void DeleteEventsView();
  void CreateEventsList();
  void FlushEventsList();
  void OnClickGuildEventBtn(int index);
  void SetPageTxt();

 private:
  int Page() const { return view_.event_select_index.value_or(1); }

  GuildView& view_;
  std::optional<ListOf<EventsListItem>> events_list_;
};

}  // namespace ostrel
