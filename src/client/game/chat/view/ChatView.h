#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/chat/view/ChatListView.h"
#include "client/gameui/FlushParams.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/Tabbar.h"

namespace ostrel {

class ChatMsgInput;
class ChatPrivatePanel;
class ChatSettingPanel;
class ChatViewIcon;
class ChatTransmitPopView;
class EditBox;
class XButton;

// The tabs of the chat window.
namespace ChatViewIndex {
inline constexpr int All = 1;
inline constexpr int Near = 2;
inline constexpr int World = 3;
inline constexpr int Guild = 4;
inline constexpr int Team = 5;
inline constexpr int Private = 6;
inline constexpr int COUNT = 6;
}  // namespace ChatViewIndex

inline constexpr FlushField<std::string> CHAT_PRIVATE_NAME{"name"};
inline constexpr FlushField<int> CHAT_INPUT_CHANNEL{"input_channel"};

// The chat window: docked at the screen's left edge, it slides in; six tabs, each with its own message list
// over one channel, the input bar that sends to the tab's channel, and a panel of three insert buttons (an
// item, the player's position, a face). It sends nothing itself: the input bar does.
class ChatView : public XuiBaseView {
 public:
  static constexpr double CHAT_FONT_SIZE = 20;
  static constexpr double SLIDE_TIME = 0.4;

  ChatView();
  ~ChatView() override;

  // Without a tab the window opens on the one last shown; opened while it slides out, it slides back in.
  void Open(std::optional<int> index = {}) override;
  // The close button: slides out, then closes. While it slides the window takes no touch, so that the
  // player's next tap reaches what lies beneath it.
  void SlideOut();

  // The channel a tab shows and the one it sends to.
  static int ChannelOfTab(int tab);
  static int SendChannelOfTab(int tab);

  // Brings up the Private tab: refreshes it when shown, switches to it when the window shows another tab,
  // opens the window on it when closed. `index` is the conversation to remember.
  void OpenPrivate(int index);
  bool IsPrivateIndex() const { return GetShowIndex() == ChatViewIndex::Private; }
  bool IsPrivateOpen() const { return IsOpen() && IsPrivateIndex(); }
  // Sets up the per-partner conversation panel over layout_private, at the remembered conversation. The
  // window's own layout has no such node and nothing calls it: AddPrivatePanelForTest gives the layout row.
  void InitPrivate();
  void AddPrivatePanelForTest();
  ChatPrivatePanel* GetPrivatePanel() const { return private_panel_.get(); }

  // The settings panel over layout_setting, in place of the lists; no tab opens it and nothing sets it up:
  // AddSettingPanelForTest gives the layout row, hidden.
  void InitSetting();
  void OpenSetting();
  void CloseSetting();
  void AddSettingPanelForTest();
  ChatSettingPanel* GetSettingPanel() const { return setting_panel_.get(); }

  // The row of three icons at the top (small horn, settings, blacklist), which nothing sets up. Only the
  // small horn does something: it opens the horn popup on the small horn.
  static constexpr int TOP_ICON_COUNT = 3;
  void InitTopIcon();
  void OnRightIconClick(int index);  // From 1.
  ChatViewIcon* GetTopIcon(int index) const;
  ChatViewIcon* GetLayoutBigHornBtn() const { return GetTopIcon(1); }
  // While locked, a refresh that brings lines keeps every list where it is.
  void SetScrollLock(bool is_lock);
  bool IsScrollLock() const { return is_scroll_lock_; }
  // Opens the channel chooser, whose choice becomes the send channel.
  void OpenChangeChannel();
  // Refreshes the shown tab's list from its channel, which then counts no unread line.
  void RefreshChannel();
  // Appends the player's position to the input box as a link, when the text may take one more.
  void GetMainRolePos();

  EditBox* GetInputEdit() const;
  ChatMsgInput* GetInput() const { return input_.get(); }
  XButton* GetSendButton() const { return send_btn_.get(); }
  int GetCurrChannel() const { return curr_channel_; }
  int GetInputChannel() const { return input_channel_; }
  // Null before the layout is built or for a tab out of range.
  ChatListView* GetList(int tab) const;
  XLayout* GetIconPanel() const;
  // The horn popup, which the window owns; the pickers ask which box takes their links.
  ChatTransmitPopView& GetTransmitPop() const { return *transmit_; }
  bool IsTransmitOpen() const;
  EditBox* GetTransmitInputEdit() const;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void BuildLists();
  void BuildInput();
  void StretchFrames();
  void SlideIn();
  void SetTakesTouches(bool takes);
  void ToggleIconPanel();

  int curr_channel_;
  int private_index_ = 0;
  int input_channel_;
  std::optional<Tabbar> tabs_;
  std::array<std::unique_ptr<ChatListView>, ChatViewIndex::COUNT> lists_;
  std::unique_ptr<ChatMsgInput> input_;
  std::shared_ptr<XButton> send_btn_;
  std::shared_ptr<XButton> face_toggle_;
  std::unique_ptr<ChatTransmitPopView> transmit_;
  std::unique_ptr<ChatPrivatePanel> private_panel_;
  std::unique_ptr<ChatSettingPanel> setting_panel_;
  std::vector<std::unique_ptr<ChatViewIcon>> top_icons_;
  bool is_scroll_lock_ = false;
};

}  // namespace ostrel
