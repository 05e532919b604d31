/*
 * Lays out teleport destinations from a page record and sends the request for the one tapped. A
 * new record arrives through SetPageRecord or as a flush value, and OnFlush then rebuilds the
 * whole list from it. BuildPage stores for every button its area and index in the record, which
 * Tap uses to find the button's data again. The kept record and the built destinations therefore
 * have to match.
 */
#include "client/game/task/view/TransmitNpcDialogView.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/task/TaskCtrl.h"
#include "client/gameui/XUI.h"
#include "client/ports/RolePort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr double LIST_H = 615;
constexpr double TITLE_H = 41;
constexpr double BUTTON_GAP = 8;  // Between two destination buttons.
constexpr double AREA_GAP = 10;
constexpr double LIST_W = TransmitNpcDialogView::BUTTON_W * TransmitNpcDialogView::PER_ROW;
constexpr double TITLE_INDENT = 12;
constexpr double TITLE_FONT_SIZE = 22;

Color3B ColorOf(TransmitNpcDialogView::Shade shade) {
  using S = TransmitNpcDialogView::Shade;
  return shade == S::Current ? COLOR3B::WHITE : shade == S::Reachable ? COLOR3B::YELLOW : COLOR3B::RED;
}

}  // namespace

TransmitNpcDialogView::TransmitNpcDialogView() : XuiBaseView(ViewName::TransmitNpcDialog) {
  config_tab = {{"common_ui_cfg", "layout_transmit_bg"},
                {"common_ui_cfg", "layout_areas"},
                {"common_ui_cfg", "layout_transmit_close"}};
}

TransmitNpcDialogView::~TransmitNpcDialogView() = default;

void TransmitNpcDialogView::SetPageRecord(TransmitPageRecord record) {
  record_ = std::move(record);
  Flush();
}

void TransmitNpcDialogView::ReleaseCallBack() {
  destinations_.clear();
  title_nodes_.clear();
}

void TransmitNpcDialogView::OnFlush(const FlushParams& param_list, int) {
  // A flush that carries no record rebuilds from the kept one, which brings the colours up to date
  // with the role's level and scene. If several entries carry a record, the last one wins.
  for (const auto& [key, values] : param_list) {
    if (const TransmitPageRecord* record = values.Find(TRANSMIT_PAGE)) record_ = *record;
  }
  BuildPage();
}

void TransmitNpcDialogView::BuildPage() {
  // The nodes leave the layout before the lists are cleared; dropping the pointers alone could
  // leave old buttons on screen, with listeners holding positions of the former list.
  for (Destination& destination : destinations_) {
    if (destination.node) destination.node->removeFromParent();
  }
  for (const std::shared_ptr<XText>& title : title_nodes_) title->removeFromParent();
  destinations_.clear();
  titles_.clear();
  title_nodes_.clear();
  const int level = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
  const int circle = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_CIRCLE));
  const int scene_id = ScenePort::Get().GetSceneId();
  XLayout& list = ui.Layout("layout_areas");
  // Heights run downwards from the list's top edge. For a first area with five buttons the title
  // is centred at 594.5, the two button rows at 547.5 and 494.5, and the next area starts at 615 -
  // 41 - 2 * 53 - 10 = 458.
  double top = LIST_H;
  for (size_t area = 0; area < record_.area_list.size(); ++area) {
    const TransmitArea& group = record_.area_list[area];
    const bool is_last = area + 1 == record_.area_list.size();
    titles_.push_back(group.title);
    // The area's name on the strip above its destinations, at the list's left edge.
    auto title =
        XUI::CreateText(LIST_W / 2, top - TITLE_H / 2, LIST_W - 2 * TITLE_INDENT, TITLE_H, group.title,
                        {.h_alignment = TextHAlignment::LEFT,
                         .font_size = TITLE_FONT_SIZE,
                         .color = COLOR3B::YELLOW,
                         .v_alignment = TextVAlignment::CENTER,
                         .is_outline = true});
    list.addChild(title);
    title_nodes_.push_back(std::move(title));
    top -= TITLE_H;
    for (size_t index = 0; index < group.btn_list.size(); ++index) {
      const TransmitButton& button = group.btn_list[index];
      Destination destination{.area = area, .index = index, .name = button.btn_name};
      // One requirement is printed: the level when it is above 0, otherwise the circle, even if
      // that is 0.
      destination.requirement =
          button.level > 0 ? "(" + std::to_string(button.level) + Language::Text("Common", "Ji") + ")"
                           : "(" + std::to_string(button.circle) + Language::Text("Common", "Zhuan") + ")";
      // The last area is exempt from the Current shade, so a destination there stays tappable even
      // when it lies in the scene the role is in. This test comes first, so Current does not
      // depend on the requirements.
      if (!is_last && button.scene_id == scene_id) {
        destination.shade = Shade::Current;
      } else if (level >= button.level && circle >= button.circle) {
        destination.shade = Shade::Reachable;
      }
      // Index 5 falls in column 1 of row 1, so its centre is at x = 245 * 1.5 = 367.5.
      const double x = BUTTON_W * (static_cast<double>(index % PER_ROW) + 0.5);
      const double y = top - ROW_H * (static_cast<double>(index / PER_ROW) + 0.5);
      destination.node = XUI::CreateButton(x, y, BUTTON_W - BUTTON_GAP, ROW_H - BUTTON_GAP, true,
                                           ResPath::GetNpcDialog("btn_option"));
      destination.node->setTitleText(destination.name + destination.requirement);
      destination.node->setTitleColor(ColorOf(destination.shade));
      // Taken before the push, this is the place the destination is about to get. The listener
      // captures the number because a reference could dangle when the vector grows.
      const size_t position = destinations_.size();
      XUI::AddClickEventListener(*destination.node, [this, position] { Tap(position); });
      list.addChild(destination.node);
      destinations_.push_back(std::move(destination));
    }
    // Rounds up: four buttons take one row, five take two, and an empty area takes none.
    const size_t rows = (group.btn_list.size() + PER_ROW - 1) / PER_ROW;
    top -= ROW_H * static_cast<double>(rows) + AREA_GAP;
  }
}

void TransmitNpcDialogView::Tap(size_t position) {
  if (position >= destinations_.size()) return;
  const Destination& destination = destinations_[position];
  // Current is the one shade that stops a tap; a Locked destination is still requested.
  if (destination.shade == Shade::Current) return;
  const TransmitButton& button = record_.area_list[destination.area].btn_list[destination.index];
  // Without an NPC object the request names the destination by area and index, and the window
  // closes. With one, the button's function name is sent as a talk to that NPC, and the window is
  // not closed here.
  if (record_.obj_id == 0) {
    TaskCtrl::SendTransmitStoneReq(button.area, button.index);
    Close();
  } else {
    TaskPort::Get().SendNpcTalkReq(record_.obj_id, button.func_name);
  }
}

}  // namespace ostrel
