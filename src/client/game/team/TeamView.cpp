#include "client/game/team/TeamView.h"

#include "client/game/common/ViewName.h"

namespace ostrel {

TeamView::TeamView() : XuiBaseView(ViewName::Team) {}

}  // namespace ostrel
