#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "client/game/chat/view/ChatItemRender.h"
#include "client/ports/ChatPort.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

class XListView;

// A list of chat lines, oldest at the top and newest at the bottom. Rows are reused: a refresh draws only
// the rows whose line changed, and when the channel drops its oldest lines the rows that showed them move to
// the end, so that the surviving rows keep their lines.
class ChatListView {
 public:
  static constexpr double MARGIN = 5;
  static constexpr double ROW_GAP = 8;

  ChatListView() = default;
  ~ChatListView();
  ChatListView(const ChatListView&) = delete;
  ChatListView& operator=(const ChatListView&) = delete;

  // Builds the list centred at (x, y); a second call does nothing.
  void Create(double x, double y, double w, double h);
  const std::shared_ptr<XListView>& GetView() const { return list_view_; }

  // Shows the lines, which stay the caller's (a channel's own history) and must outlive the list or be
  // replaced first.
  void SetDataList(const std::deque<ChatLine>* data_list);
  const std::deque<ChatLine>* GetDataList() const { return data_list_; }
  // While locked a refresh neither lays the list out again nor jumps to the newest row, and rows draw at
  // once.
  void SetIsSuoping(bool is_suoping);
  bool IsSuoping() const { return is_suoping_; }
  bool IsPressed() const { return is_pressed_; }

  // Moves the first row to the end `move_count` times; nothing unless there are more rows than that.
  void MoveFrontToLast(int move_count);
  void RemoveAt(int index);                    // From 1; an index without a row is ignored.
  ChatItemRender* GetItemAt(int index) const;  // From 1; null without a row.
  const std::vector<std::unique_ptr<ChatItemRender>>& GetAllItems() const { return items_; }
  int GetCount() const { return static_cast<int>(items_.size()); }
  void RemoveAllItem();
  void OnItemHeightChange();
  // How many times a row was given a line other than its own, since the list was made.
  int GetGivenRows() const { return given_rows_; }

  // The refresh the chat window and the main screen's strip share: `unread_num` lines were appended to
  // `msg_list` since the list last showed it.
  static void UpdateContentListView(ChatListView* list_view, const std::deque<ChatLine>* msg_list,
                                    int unread_num, bool is_change);

 private:
  void RefreshRows();
  void OnListEvent(int type);

  std::shared_ptr<XListView> list_view_;
  std::vector<std::unique_ptr<ChatItemRender>> items_;
  double width_ = 0;
  const std::deque<ChatLine>* data_list_ = nullptr;
  bool is_pressed_ = false;
  bool is_suoping_ = false;
  bool is_step_ = true;
  int given_rows_ = 0;
  Lifetime lifetime_;
};

}  // namespace ostrel
