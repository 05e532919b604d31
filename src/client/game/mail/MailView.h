#pragma once

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The mail window: the list of mails, the shown mail's title, body and eight attachment cells, and the buttons
// that delete all, delete the shown mail, take its attachments and take every mail's.
class MailView : public XuiBaseView {
 public:
  MailView();
};

}  // namespace ostrel
