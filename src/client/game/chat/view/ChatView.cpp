#include "client/game/chat/view/ChatView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/game/chat/view/ChannelSelectView.h"
#include "client/game/chat/view/ChatPrivatePanel.h"
#include "client/game/chat/view/ChatSettingPanel.h"
#include "client/game/chat/view/ChatTransmitPopView.h"
#include "client/game/chat/view/ChatViewIcon.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XListView.h"

namespace ostrel {
namespace {

constexpr int SLIDE_TAG = 0x5c1a;
constexpr int LIST_ZORDER = 10;
constexpr int ICON_PANEL_ZORDER = 20;
constexpr double INNER_FRAME_INSET = 80;
constexpr double TAB_X = 10;
constexpr double SEND_WIDTH = 80;
constexpr double FACE_TOGGLE_WIDTH = 60;  // The face picture's own width.

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

ChatData* Data() {
  return ChatCtrl::Instance != nullptr ? &ChatCtrl::Instance->Data() : nullptr;
}

}  // namespace

ChatView::ChatView()
    : XuiBaseView(ViewName::Chat),
      curr_channel_(CHANNEL_TYPE::ALL),
      input_channel_(CHANNEL_TYPE::NEAR),
      transmit_(NewView<ChatTransmitPopView>()) {
  texture_path_list = {"res/xui/chat.png", "res/xui/face.png"};
  config_tab = {{"chat_ui_cfg", "layout_root"}};
  is_any_click_close = true;
  def_index = ChatViewIndex::All;
}

ChatView::~ChatView() = default;

int ChatView::ChannelOfTab(int tab) {
  switch (tab) {
    case ChatViewIndex::Near:
      return CHANNEL_TYPE::NEAR;
    case ChatViewIndex::World:
      return CHANNEL_TYPE::WORLD;
    case ChatViewIndex::Guild:
      return CHANNEL_TYPE::GUILD;
    case ChatViewIndex::Team:
      return CHANNEL_TYPE::TEAM;
    case ChatViewIndex::Private:
      return CHANNEL_TYPE::PRIVATE;
    default:
      return CHANNEL_TYPE::ALL;
  }
}

int ChatView::SendChannelOfTab(int tab) {
  const int channel = ChannelOfTab(tab);
  return channel == CHANNEL_TYPE::ALL ? CHANNEL_TYPE::NEAR : channel;
}

void ChatView::Open(std::optional<int> index) {
  if (!index && ChatCtrl::Instance != nullptr) index = ChatCtrl::Instance->GetChatIndex();
  const bool is_sliding_out = IsOpen() && GetRealRootNode() != nullptr && !GetRealRootNode()->isEnabled();
  XuiBaseView::Open(index);
  if (is_sliding_out && IsOpen()) SlideIn();
}

ChatListView* ChatView::GetList(int tab) const {
  return tab >= 1 && tab <= ChatViewIndex::COUNT ? lists_[tab - 1].get() : nullptr;
}

bool ChatView::IsTransmitOpen() const {
  return transmit_->IsTransmitOpen();
}

EditBox* ChatView::GetTransmitInputEdit() const {
  return transmit_->GetEditText();
}

EditBox* ChatView::GetInputEdit() const {
  return input_ ? &input_->GetInputEdit() : nullptr;
}

XLayout* ChatView::GetIconPanel() const {
  return ui.Has("layout_icon") ? &ui.Layout("layout_icon") : nullptr;
}

void ChatView::LoadCallBack(int index, int loaded_times) {
  if (loaded_times != 1) return;
  if (XLayout* root = GetRootNode()) {
    // The tabs hang from the top of the inner frame that holds them.
    const double top = root->getContentSize().height - INNER_FRAME_INSET / 2;
    tabs_.emplace().CreateWithNameList(
        *root, TAB_X, top, [this](int tab) { ChangeToIndex(tab); }, Language::List("Chat", "TabGroup"), true,
        ResPath::GetChat("010"));
    tabs_->ChangeToIndex(index);
    tabbar = &*tabs_;
  }
  BuildLists();
  ui.OnClick("btn_chat_bag", [this] {
    if (ChatCtrl::Instance != nullptr) ChatCtrl::Instance->OpenItem();
    ToggleIconPanel();
  });
  ui.OnClick("btn_face", [this] {
    if (ChatCtrl::Instance != nullptr) ChatCtrl::Instance->OpenFace();
    ToggleIconPanel();
  });
  ui.OnClick("btn_pos", [this] {
    GetMainRolePos();
    ToggleIconPanel();
  });
  StretchFrames();
  BuildInput();
  if (tabs_ && ViewManager::Instance != nullptr)
    ViewManager::Instance->RegsiterTabFunUi(ViewName::Chat, &*tabs_);
  ui.OnClick("btn_close", [this] { SlideOut(); });
  if (XLayout* panel = GetIconPanel()) {
    panel->setLocalZOrder(ICON_PANEL_ZORDER);
    panel->setVisible(false);
  }
  SlideIn();
}

void ChatView::BuildLists() {
  const UiConfig area = ui.Ph("ph_chat_list");
  if (!area || !ui.Has("layout_chat")) return;
  for (auto& list : lists_) {
    list = std::make_unique<ChatListView>();
    list->Create(area->x + area->w / 2, area->y + area->h / 2, area->w, area->h);
    list->GetView()->setVisible(false);
    ui.Layout("layout_chat").addChild(list->GetView(), LIST_ZORDER);
  }
}

void ChatView::BuildInput() {
  input_ = std::make_unique<ChatMsgInput>([] {});
  const UiConfig area = ui.Ph("ph_chat_input");
  if (!area || !ui.Has("layout_chat")) return;
  XLayout& layout = ui.Layout("layout_chat");
  EditBox& edit = input_->GetInputEdit();
  edit.setFontSize(CHAT_FONT_SIZE);
  edit.setContentSize({area->w - SEND_WIDTH - FACE_TOGGLE_WIDTH, area->h});
  edit.setAnchorPoint({0, 0});
  edit.setPosition({area->x + FACE_TOGGLE_WIDTH, area->y});
  layout.addChild(edit.shared_from_this());
  // In voice mode the record button takes the text box's place; the indicator shows above the input bar.
  input_->CreateRecordBtn();
  XButton& record = *input_->GetRecordBtn();
  record.setContentSize({edit.getContentSize().width, ChatMsgInput::RECORD_BUTTON_HEIGHT});
  record.setPosition({area->x + FACE_TOGGLE_WIDTH + edit.getContentSize().width / 2, area->y + area->h / 2});
  layout.addChild(record.shared_from_this());
  input_->CreateRecordState();
  XLayout& state = *input_->GetRecordState();
  state.setPosition({area->x + area->w / 2 - state.getContentSize().width / 2, area->y + area->h + 40});
  layout.addChild(state.shared_from_this(), LIST_ZORDER + 1);

  face_toggle_ = XUI::CreateButton(area->x + FACE_TOGGLE_WIDTH / 2, area->y + area->h / 2, FACE_TOGGLE_WIDTH,
                                   FACE_TOGGLE_WIDTH, false, ResPath::GetChat("btn_face"));
  face_toggle_->addClickEventListener([this] { ToggleIconPanel(); });
  layout.addChild(face_toggle_);

  send_btn_ = XUI::CreateButton(area->x + area->w - SEND_WIDTH / 2, area->y + area->h / 2, SEND_WIDTH, 44,
                                false, ResPath::GetChat("btn_send"));
  send_btn_->setName("btn_send");
  send_btn_->setTitleText(Language::Text("Chat", "Send"));
  send_btn_->setTitleFontSize(CHAT_FONT_SIZE);
  send_btn_->addClickEventListener([this] {
    if (input_) input_->SendTextMsg();
  });
  layout.addChild(send_btn_);
}

void ChatView::StretchFrames() {
  if (HandleRenderUnit == nullptr) return;
  const double height = HandleRenderUnit->GetHeight();
  const auto stretch = [&](std::string_view name, double to) {
    if (!ui.Has(name)) return;
    XImage& image = ui.Image(name);
    image.setContentSize({image.getContentSize().width, to});
  };
  stretch("chat_border", height);
  stretch("left_border", height - INNER_FRAME_INSET);
  stretch("content_border", height - INNER_FRAME_INSET);
}

void ChatView::SlideIn() {
  XLayout* root = GetRootNode();
  if (root == nullptr || HandleRenderUnit == nullptr) return;
  const Size size = root->getContentSize();
  const double y = HandleRenderUnit->GetHeight() / 2;
  const double shown_x = size.width * root->getAnchorPoint().x;
  root->stopActionByTag(SLIDE_TAG);
  SetTakesTouches(true);
  root->setPosition({shown_x - size.width, y});
  const ActionPtr slide = MoveTo::create(SLIDE_TIME, Vec2{shown_x, y});
  slide->setTag(SLIDE_TAG);
  root->runAction(slide);
}

void ChatView::SlideOut() {
  XLayout* root = GetRootNode();
  if (root == nullptr) return Close();
  const Size size = root->getContentSize();
  const Vec2 hidden{size.width * root->getAnchorPoint().x - size.width, root->getPosition().y};
  root->stopActionByTag(SLIDE_TAG);
  // The layer that closes the window on a touch outside it would take the next tap meant for the screen.
  SetTakesTouches(false);
  const ActionPtr slide =
      Sequence::create({MoveTo::create(SLIDE_TIME, hidden), CallFunc::create([this] { Close(); })});
  slide->setTag(SLIDE_TAG);
  root->runAction(slide);
}

void ChatView::SetTakesTouches(bool takes) {
  if (XLayout* layer = GetRealRootNode()) layer->setEnabled(takes);
}

void ChatView::ToggleIconPanel() {
  if (XLayout* panel = GetIconPanel()) panel->setVisible(!panel->isVisible());
}

void ChatView::OpenCallBack() {
  PlayOpenCloseSound();
  if (!input_) return;  // The first build slides in once it is done.
  RefreshChannel();
  SlideIn();
}

void ChatView::CloseCallBack() {
  PlayOpenCloseSound();
}

void ChatView::ShowIndexCallBack(int index) {
  if (transmit_->IsOpen()) transmit_->CloseTransmitPop();
  if (ChatCtrl::Instance != nullptr) ChatCtrl::Instance->SetChatIndex(index);
  if (tabs_) tabs_->ChangeToIndex(index);
  curr_channel_ = ChannelOfTab(index);
  input_channel_ = SendChannelOfTab(index);
  if (input_) input_->SetChannel(input_channel_);
  if (index == ChatViewIndex::Private && MainuiCtrl::Instance != nullptr)
    MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::CHAT_PRIVATE, 0, [](MainUiIcon&) {});
  if (input_) input_->SetPrivateRoleName("");
  RefreshChannel();
  for (int tab = 1; tab <= ChatViewIndex::COUNT; ++tab) {
    if (ChatListView* list = GetList(tab); list != nullptr) list->GetView()->setVisible(tab == index);
  }
}

void ChatView::OnFlush(const FlushParams& param_list, int /*index*/) {
  if (param_list.Has("add_private") && input_) {
    if (const std::string* name = param_list["add_private"].Find(CHAT_PRIVATE_NAME))
      input_->SetPrivateRoleName(*name);
  }
  if (param_list.Has("input_channel")) {
    if (const int* channel = param_list["input_channel"].Find(CHAT_INPUT_CHANNEL)) {
      input_channel_ = *channel;
      if (input_) input_->SetChannel(input_channel_);
    }
  }
  if (param_list.Has(FLUSH_ALL)) RefreshChannel();
}

void ChatView::OpenPrivate(int index) {
  private_index_ = index;
  if (IsPrivateOpen()) return RefreshChannel();
  if (IsOpen()) return ChangeToIndex(ChatViewIndex::Private);
  Open(ChatViewIndex::Private);
}

void ChatView::OpenChangeChannel() {
  if (ChannelSelectView::Instance == nullptr) return;
  ChannelSelectView::Instance->Open(
      [this](int channel) { Flush(0, "input_channel", {CHAT_INPUT_CHANNEL(channel)}); });
}

void ChatView::RefreshChannel() {
  ChatListView* list = GetList(GetShowIndex());
  ChatData* data = Data();
  if (!IsOpen() || list == nullptr || data == nullptr) return;
  ChatData::Channel* channel = data->GetChannel(curr_channel_);
  if (channel == nullptr) return;
  ChatListView::UpdateContentListView(list, &channel->msg_list, channel->unread_num, is_scroll_lock_);
  channel->unread_num = 0;
}

void ChatView::GetMainRolePos() {
  ChatData* data = Data();
  const std::optional<Vec2> tile = ScenePort::Get().GetMainRoleTile();
  if (!tile || data == nullptr || !input_) return;
  const int x = static_cast<int>(tile->x);
  const int y = static_cast<int>(tile->y);
  const std::string scene_name = ScenePort::Get().GetSceneName();
  EditBox& edit = input_->GetInputEdit();
  if (!data->ExamineEditText(edit.getText(), 1)) return;
  edit.setText(edit.getText() +
               Language::Format("Chat", "PosFormat", scene_name, std::to_string(x), std::to_string(y)));
  data->InsertPointTab(scene_name, x, y, ScenePort::Get().GetSceneId());
}

void ChatView::AddPrivatePanelForTest() {
  config_tab.push_back({"chat_ui_cfg", "layout_private"});
}

void ChatView::InitPrivate() {
  if (private_panel_ || !ui.Has("layout_private")) return;
  private_panel_ = std::make_unique<ChatPrivatePanel>(*this, private_index_);
}

void ChatView::AddSettingPanelForTest() {
  config_tab.push_back({.module = "chat_ui_cfg", .root = "layout_setting", .visible = false});
}

void ChatView::InitSetting() {
  if (setting_panel_ || !ui.Has("layout_setting")) return;
  setting_panel_ = std::make_unique<ChatSettingPanel>(ui);
}

void ChatView::OpenSetting() {
  if (!setting_panel_) return;
  setting_panel_->ShowIsPingbi();
  ui.Layout("layout_setting").setVisible(true);
  if (ui.Has("layout_chat")) ui.Layout("layout_chat").setVisible(false);
}

void ChatView::CloseSetting() {
  if (!setting_panel_) return;
  ui.Layout("layout_setting").setVisible(false);
  if (ui.Has("layout_chat")) ui.Layout("layout_chat").setVisible(true);
}

void ChatView::InitTopIcon() {
  XLayout* root = GetRootNode();
  if (!top_icons_.empty() || root == nullptr) return;
  const std::string names[TOP_ICON_COUNT] = {"small_horn", "chat_setting", "blacklist"};
  const Size size = root->getContentSize();
  for (int index = 1; index <= TOP_ICON_COUNT; ++index) {
    auto icon = std::make_unique<ChatViewIcon>();
    icon->SetBg(ResPath::GetChat("icon_bg"));
    icon->SetIcon(ResPath::GetChat("icon_" + names[index - 1]));
    icon->SetName(ResPath::GetChat("t_" + names[index - 1]));
    icon->SetClick([this, index] { OnRightIconClick(index); });
    icon->GetView()->setPosition(
        {size.width - index * ChatViewIcon::SIZE, size.height - ChatViewIcon::SIZE - ChatViewIcon::SIZE / 2});
    root->addChild(icon->GetView(), LIST_ZORDER);
    top_icons_.push_back(std::move(icon));
  }
}

ChatViewIcon* ChatView::GetTopIcon(int index) const {
  return index >= 1 && index <= static_cast<int>(top_icons_.size()) ? top_icons_[index - 1].get() : nullptr;
}

void ChatView::OnRightIconClick(int index) {
  // The settings icon does nothing, and the blacklist icon's window is never made.
  if (index == 1 && ChatCtrl::Instance != nullptr) ChatCtrl::Instance->OpenTransmitPopView();
}

void ChatView::SetScrollLock(bool is_lock) {
  is_scroll_lock_ = is_lock;
}

void ChatView::ReleaseCallBack() {
  private_panel_.reset();
  setting_panel_.reset();
  for (const auto& icon : top_icons_) icon->GetView()->removeFromParent();
  top_icons_.clear();
  if (tabs_ && ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Chat);
  tabbar = nullptr;
  tabs_.reset();
  input_.reset();
  send_btn_.reset();
  face_toggle_.reset();
  for (auto& list : lists_) list.reset();
}

}  // namespace ostrel
