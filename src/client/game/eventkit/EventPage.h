#pragma once

#include "client/gameui/UiNodes.h"

namespace ostrel {

// One page of an EventWindow, with the widgets it makes. The window calls:
//   Init     when the page's rows are first built in a layout while its type is open (what only a set-up
//            does, such as a button's action, is missing for a page first built while its type was closed);
//   Flush    at each "all" refresh of the page (a page must make its lists here too when Init has not run);
//   Tick     at each second of the window's countdown once the page's rows are built, whichever page shows;
//   Release  when the layout goes, in the window's release order.
// `ui` holds the window's built widgets.
class EventPage {
 public:
  virtual ~EventPage() = default;

  virtual void Init(const UiNodes& /*ui*/) {}
  virtual void Flush(const UiNodes& /*ui*/) {}
  virtual void Tick(const UiNodes& /*ui*/) {}
  virtual void Release() {}
};

}  // namespace ostrel
