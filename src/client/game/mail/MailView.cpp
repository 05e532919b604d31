#include "client/game/mail/MailView.h"

#include "client/game/common/ViewName.h"

namespace ostrel {

MailView::MailView() : XuiBaseView(ViewName::Mail) {}

}  // namespace ostrel
