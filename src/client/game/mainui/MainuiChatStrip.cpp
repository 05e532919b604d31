/*
 * Lays out the chat area of the main screen and keeps it up to date. Init builds two groups at the
 * same place: strip_ carries the list, the record buttons, the switch button and the bag icon,
 * while fixed_ carries the horn banner, the notification row and the bag bubble. After that,
 * events drive it: chat messages fill the list or the banner, a bag change sets badge and bubble,
 * and touches on the record buttons go to the recorder, which reports back through
 * ShowRecordPanel. Several of these can arrive before Init, so their handlers first check that
 * their widgets exist.
 */
#include "client/game/mainui/MainuiChatStrip.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/RemindGroupName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiChatLines.h"
#include "client/game/mainui/MainuiLayoutTable.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiShellParts.h"
#include "client/game/mainui/MainuiView.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// Both side margins together: the text is 21 narrower than the banner and starts at half of that,
// 10.5.
constexpr double HORN_TEXT_INSET = 21;
constexpr double HORN_TEXT_TOP = 6;
constexpr double HORN_PADDING = 12;
constexpr double TIP_ROW_HEIGHT = 63;
constexpr Size RECORD_BUTTON{64, 64};
constexpr Size CONTROL_BUTTON{60, 60};
// The centre of the switch button and of the bag icon, from the strip's right edge.
constexpr double SIDE_COLUMN_X = 50;
constexpr double BAG_ICON_Y = 45;
constexpr double BAG_ICON_HALF = 45;  // The bag icon is of the icons' default size, 90 x 90.
// The switch button's centre stands this far above the strip's bottom edge: between the bag icon under it and
// the notification icons, whose row begins above the strip's top edge (TIP_ROW_HEIGHT less half an icon).
constexpr double CONTROL_BUTTON_Y = 128;
static_assert(CONTROL_BUTTON_Y + CONTROL_BUTTON.height / 2 <=
              MainuiChatStrip::HEIGHT + TIP_ROW_HEIGHT - MainuiTipRow::ICON_SIZE / 2);
// The button's lower edge is at 128 - 30 = 98, clear of the icon's top at 45 + 45 = 90.
static_assert(CONTROL_BUTTON_Y - CONTROL_BUTTON.height / 2 >= BAG_ICON_Y + BAG_ICON_HALF);

}  // namespace

// The subscription starts before Init has made the bag icon; RefreshBag ignores changes until
// then, and Init reads the free cells itself.
MainuiChatStrip::MainuiChatStrip(MainuiView* view) : view_(view) {
  if (ItemData::Instance != nullptr) {
    bag_change_ =
        ItemData::Instance->NotifyDataChangeCallBack([this](const ItemChange&) { RefreshBag(true); }, this);
  }
}

MainuiChatStrip::~MainuiChatStrip() {
  if (control_remind_) CommonFunc::RemonveRemindEffect(control_remind_.get());
}

void MainuiChatStrip::Init(MainuiMultiLayout& root) {
  const Size screen = root.GetContentSize();
  // A screen 1100 wide gives 350 and one of 1280 gives the cap of 450; below 750 the width is 0
  // instead of negative.
  width_ = std::max(0.0, std::min(screen.width - SCREEN_MARGIN, MAX_WIDTH));
  const MainuiLayoutTable table = MainuiLayoutTable::Load();
  const auto found = table.shells.find("chat");
  const MainuiLayoutTable::Shell shell =
      found != table.shells.end() ? found->second : MainuiLayoutTable::Shell{};
  const Vec2 at = ShellPosition(shell, screen);
  const Size size{width_, HEIGHT};
  strip_ = MainuiMultiLayout::CreateMultiLayout(at.x, at.y, {0.5, 0}, size, root);
  fixed_ = MainuiMultiLayout::CreateMultiLayout(at.x, at.y, {0.5, 0}, size, root, 1);
  if (auto bg =
          XUI::CreateImageViewScale9(width_ / 2, HEIGHT / 2, width_, HEIGHT, ResPath::GetMainui("chat_bg"))) {
    // A tap on the strip opens the chat window on the tab it last showed.
    XUI::AddClickEventListener(*bg, [] {
      if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Chat);
    });
    strip_->TextureLayout().addChild(bg);
  }

  list_.Create(width_ / 2, HEIGHT / 2, width_, HEIGHT);
  list_.GetView()->setTouchEnabled(false);  // A tap on the strip opens the chat window.
  strip_->TextLayout().addChild(list_.GetView());

  // The banner starts at the strip's top edge and has its anchor at the bottom, so a taller text
  // makes it grow upwards.
  horn_ = MainuiMultiLayout::CreateMultiLayout(0, HEIGHT, {0, 0}, {width_, HORN_MIN_HEIGHT}, *fixed_);
  horn_bg_ = XUI::CreateImageViewScale9(width_ / 2, HORN_MIN_HEIGHT / 2, width_, HORN_MIN_HEIGHT,
                                        ResPath::GetMainui("chat_bg"));
  if (horn_bg_) horn_->TextureLayout().addChild(horn_bg_);
  horn_text_ = XUI::CreateRichText(HORN_TEXT_INSET / 2, 0, width_ - HORN_TEXT_INSET, 0);
  // Anchored at its top left, so the text hangs down from the point OpenHorn sets once the
  // banner's height is known.
  horn_text_->setAnchorPoint({0, 1});
  horn_->TextLayout().addChild(horn_text_);
  horn_->SetVisible(false);

  tip_row_ = std::make_unique<MainuiTipRow>(*fixed_, Vec2{0, HEIGHT + TIP_ROW_HEIGHT});
  BuildRecording();
  BuildBagAndControl();
  // With false, a bag that is already full at the start gets its badge but does not open the
  // bubble.
  RefreshBag(false);
}

// The button and the icon hang on strip_ and move with it, to the right of its edge: at a width of
// 450 their centres are at x 500. The bubble hangs on fixed_ instead.
void MainuiChatStrip::BuildBagAndControl() {
  control_btn_ = XUI::CreateButton(width_ + SIDE_COLUMN_X, CONTROL_BUTTON_Y, CONTROL_BUTTON.width,
                                   CONTROL_BUTTON.height, false, ResPath::GetMainui("btn_mainui_control"));
  control_btn_->setName("btn_mainui_control");
  control_btn_->addClickEventListener([this] { OnClickControlBtn(); });
  strip_->TextureLayout().addChild(control_btn_);

  bag_icon_ = std::make_unique<MainUiIcon>();
  bag_icon_->Create(*strip_);
  bag_icon_->SetIconPath(ResPath::GetMainui("icon_bag"));
  bag_icon_->SetPosition({width_ + SIDE_COLUMN_X, BAG_ICON_Y});
  bag_icon_->AddClickEventListener([] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Bag);
  });
  bag_tips_ =
      std::make_unique<MainuiBagTips>(fixed_->TextLayout(), Vec2{width_ + BAG_TIPS_AT.x, BAG_TIPS_AT.y});
}

void MainuiChatStrip::OnClickControlBtn() {
  if (view_ != nullptr) view_->OnClickChangeMainuiView();
}

// Every bag change that leaves no free cell opens the bubble again, even if the player has closed
// it in the meantime.
void MainuiChatStrip::RefreshBag(bool at_change) {
  if (!bag_icon_) return;
  const int free_cells = ItemData::Instance != nullptr ? ItemData::Instance->GetEmptyNum() : 0;
  if (free_cells <= 0) {
    bag_icon_->SetRemindNumTxt(Language::Text("Common", "Man"), BAG_BADGE_AT, 0);
    if (!at_change) return;
    bag_tips_->Open(Language::Text("Mainui", "BagMsg"));
    // The strip and the bag icon come back into view, as a press of the switch button would bring them.
    if (view_ != nullptr && view_->GetLayoutCurType() != CurViewType::NORMAL_VIEW) OnClickControlBtn();
    return;
  }
  // Four free cells show "4", while five pass 0, which hides the badge. The threshold must be 0
  // here, since the default of 1 would also hide the last free cell.
  bag_icon_->SetRemindNumTxt(free_cells <= BAG_BADGE_CELLS ? free_cells : 0, BAG_BADGE_AT, 0);
  if (at_change) CloseTipsView();
}

void MainuiChatStrip::CloseTipsView() {
  if (bag_tips_) bag_tips_->Close();
}

// The effect is made once however often a positive sum arrives. Resetting the pointer after
// removal lets the next positive sum make a new one.
void MainuiChatStrip::SetMainuiControlBtnRemaind(std::string_view group, int sum) {
  if (group != RemindGroupName::FuncControl || !control_btn_) return;
  if (sum > 0) {
    if (!control_remind_) control_remind_ = CommonFunc::CreateRemindEffect(*control_btn_, 1);
  } else if (control_remind_) {
    CommonFunc::RemonveRemindEffect(control_remind_.get());
    control_remind_.reset();
  }
}

// The node is returned even while the layout is moving or switched away; can_highlight then tells
// the caller to wait. Without a window the layout counts as settled.
GuideTarget MainuiChatStrip::OnGetUiNode(std::string_view node_name) {
  Node* node = nullptr;
  if (node_name == ViewName::Bag && bag_icon_) node = &bag_icon_->GetView()->TextureLayout();
  if (node_name == "chat_control") node = control_btn_.get();
  if (node == nullptr) return {};
  const bool settled = view_ == nullptr || view_->GetLayoutCurTypeMove() == CurViewType::NORMAL_VIEW;
  return {.node = node, .can_highlight = settled};
}

void MainuiChatStrip::BuildRecording() {
  const auto button = [this](double y, const char* image, int channel) {
    auto made = XUI::CreateButton(-RECORD_BUTTON.width / 2, y, RECORD_BUTTON.width, RECORD_BUTTON.height,
                                  false, ResPath::GetMainui(image));
    made->addTouchEventListener([this, channel](Widget& sender, XuiTouchEventType type, const Touch& touch) {
      // Measured from the button's own lower edge, so the recorder gets a height that does not
      // depend on where the strip stands.
      const double y = sender.convertToNodeSpace(touch.getLocation()).y;
      recorder_.OnTouch(channel, type, y);
    });
    strip_->TextureLayout().addChild(made);
    return made;
  };
  record_world_ = button(HEIGHT - RECORD_BUTTON.height / 2, "record_world", CHANNEL_TYPE::WORLD);
  // Lowered by 8 so that the two buttons meet without overlapping: this one spans -8 to 56, the
  // world button 56 to 120.
  record_guild_ = button(RECORD_BUTTON.height / 2 - 8, "record_guild", CHANNEL_TYPE::GUILD);

  // Centred half its own height above the strip, so its lower edge rests on the strip's top; as a
  // child of strip_ it moves along.
  record_panel_ =
      MainuiMultiLayout::CreateMultiLayout(width_ / 2, HEIGHT + VoiceRecordIndicator::SIZE.height / 2,
                                           {0.5, 0.5}, VoiceRecordIndicator::SIZE, *strip_, 2);
  record_indicator_.Build(record_panel_->TextureLayout(), record_panel_->TextLayout());
  record_panel_->SetVisible(false);
}

// Channels other than world and guild have no button and give null.
XButton* MainuiChatStrip::GetRecordButton(int channel_type) const {
  if (channel_type == CHANNEL_TYPE::WORLD) return record_world_.get();
  return channel_type == CHANNEL_TYPE::GUILD ? record_guild_.get() : nullptr;
}

void MainuiChatStrip::ShowRecordPanel(const VoiceRecorder::Panel& panel) {
  // The recorder exists from construction on, but its panel only after Init.
  if (!record_panel_) return;
  record_panel_->SetVisible(panel.shown);
  record_indicator_.Show(panel);
}

bool MainuiChatStrip::IsHornShown() const {
  return horn_ && horn_->IsVisible();
}

void MainuiChatStrip::UpdateWorldChatContent(const AnyValue& /*chat_message*/) {
  if (!strip_) return;
  // The count of lines appended since the list last took them, so that at the channel's cap the rows of
  // surviving lines keep them and only the new lines are drawn.
  const std::deque<ChatLine>& lines = ChatPort::Get().GetChannelLines(CHANNEL_TYPE::ALL);
  const auto newer =
      std::ranges::find_if(lines, [this](const ChatLine& line) { return line.id > shown_id_; });
  const int unread = static_cast<int>(lines.end() - newer);
  // Set only after the count is taken, or nothing would ever be unread; an empty channel leaves
  // the old id in place.
  if (!lines.empty()) shown_id_ = lines.back().id;
  ChatListView::UpdateContentListView(&list_, &lines, unread, false);
  PlaceHorn();
}

// Places the whole fixed_ group, so the notification row and the bag bubble come along with the
// banner.
void MainuiChatStrip::PlaceHorn() {
  // The banner follows the strip's place, so after a layout switch it comes along with the next line.
  fixed_->SetPosition(strip_->GetPosition());
}

void MainuiChatStrip::OpenHorn(const AnyValue& chat_message) {
  const ChatLine* line = chat_message.As<ChatLine>();
  if (line == nullptr || !horn_) return;
  if (!horn_timer_.IsActive())
    horn_timer_ = GlobalTimerQuest->AddRunQuest([this] { CheckHorn(); }, HORN_CHECK_SECONDS);
  horn_time_ = Status.NowTime;

  RichTextUtil::ParseRichText(*horn_text_, MainuiChatLines::HornMarkup(*line), HORN_FONT_SIZE,
                              COLOR3B::YELLOW);
  // The text has to be parsed before it is measured. A text 30 high gives the minimum of 50, one
  // 60 high gives 72; background and text are then placed by that height.
  const double height = std::max(horn_text_->getInnerContainerSize().height + HORN_PADDING, HORN_MIN_HEIGHT);
  horn_->SetContentSize({width_, height});
  if (horn_bg_) {
    horn_bg_->setContentSize({width_, height});
    horn_bg_->setPosition({width_ / 2, height / 2});
  }
  horn_text_->setPosition({HORN_TEXT_INSET / 2, height - HORN_TEXT_TOP});
  horn_->SetVisible(true);
}

// Runs every 0.12 seconds, so the banner goes at the first check after its 5 seconds are up.
// Resetting the timer stops the checks and lets OpenHorn start a new one.
void MainuiChatStrip::CheckHorn() {
  if (Status.NowTime - horn_time_ < HORN_SECONDS) return;
  horn_->SetVisible(false);
  horn_timer_.Reset();
}

}  // namespace ostrel
