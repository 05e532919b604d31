#include "client/game/rankinglist/RankingListView.h"

#include "client/game/common/ViewName.h"

namespace ostrel {

RankingListView::RankingListView() : XuiBaseView(ViewName::RankingList) {}

}  // namespace ostrel
