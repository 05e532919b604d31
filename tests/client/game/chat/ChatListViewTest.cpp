/*
 * Drives the chat's row list and single rows directly, with a deque of lines standing in for a
 * channel's history. Lines are appended and trimmed to a hundred, then handed to the list's update
 * together with the number of new ones, and the rows must end up matching the lines one for one.
 * The list tests check reuse of rows, scrolling and removal. The row tests build a row without a
 * list and check its markup, name links, voice bubble and height. Whose line it is depends on the
 * role name, which the fake port fixes as "Me".
 */
#include "client/game/chat/view/ChatListView.h"

#include <gmock/gmock.h>

#include <variant>

#include "client/core/RenderUnit.h"
#include "client/game/chat/record/ChatRecordMgr.h"
#include "client/game/chat/view/ChatMsgItemRecord.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

class Me : public RolePort {
 public:
  std::string GetRoleName() const override { return "Me"; }
  Binding binding{*this};
};

// The id has to be set by hand, since no channel hands it out here, and the rows are matched to
// their lines by it.
ChatLine Line(uint64_t id, std::string name, std::string content, int channel = CHANNEL_TYPE::WORLD) {
  return {.id = id, .channel_type = channel, .name = std::move(name), .content = std::move(content)};
}

class ChatListViewTest : public testing::Test {
 protected:
  ChatListViewTest() {
    list.Create(200, 150, 400, 300);
    // Create comes first, as the view added here is the one it makes.
    RenderUnit::Instance->AddUi(list.GetView());
  }
  // Appends lines, dropping the oldest past the cap as a channel does, and refreshes as the window does.
  void Add(int count) {
    for (int i = 0; i < count; ++i) {
      ++next_id;
      lines.push_back(Line(next_id, "Ann", "line " + std::to_string(next_id)));
      // Keeps the deque at a channel's size of a hundred, so the next update finds its first row
      // out of date.
      if (lines.size() > 100) lines.pop_front();
    }
    // The count tells the list how many lines are new; the last argument is the scroll lock, off
    // here.
    ChatListView::UpdateContentListView(&list, &lines, count, false);
  }
  // Checks rows against lines by id, then the order of the views on screen against the order of
  // the rows. Rows count from 1, lines and views from 0. A failed ASSERT leaves only this helper,
  // but that is enough to keep the loops within bounds.
  void ExpectRowsFollowLines() {
    ASSERT_EQ(list.GetCount(), static_cast<int>(lines.size()));
    ASSERT_EQ(list.GetView()->getItemCount(), list.GetCount());
    for (int i = 1; i <= list.GetCount(); ++i) EXPECT_EQ(list.GetItemAt(i)->GetMsgId(), lines[i - 1].id) << i;
    for (int i = 0; i < list.GetCount(); ++i)
      EXPECT_EQ(list.GetView()->getItems()[i], list.GetItemAt(i + 1)->GetView());
  }

  test::TestUi ui;
  Me me;
  ChatListView list;
  std::deque<ChatLine> lines;
  uint64_t next_id = 0;
};

TEST_F(ChatListViewTest, AtTheCapANewLineMovesTheDroppedRowToTheEndAndDrawsOnlyIt) {
  Add(100);
  ui.RunFor(0.2);
  ExpectRowsFollowLines();
  // The rows are remembered by address, so the test can tell a moved row from a rebuilt one.
  const ChatItemRender* second = list.GetItemAt(2);
  const int given = list.GetGivenRows();

  Add(1);
  ui.RunFor(0.1);
  ExpectRowsFollowLines();
  // Of a hundred rows just one was handed a new line.
  EXPECT_EQ(list.GetGivenRows() - given, 1);
  // The former second row is now first, with its object unchanged.
  EXPECT_EQ(list.GetItemAt(1), second);
  EXPECT_EQ(list.GetItemAt(100)->GetRichText()->getString(), "[世界] Ann：line 101");
  EXPECT_EQ(list.GetItemAt(100)->GetDrawCount(), 2);
}

TEST_F(ChatListViewTest, AnyRotationCountStillEndsWithTheChannelsLinesInOrder) {
  Add(100);
  // One line changes in each pass, but the count claims anything from none to far more than there
  // are rows. The result has to follow the lines whatever the count says.
  for (const int unread : {0, 1, 7, 99, 100, 500}) {
    lines.push_back(Line(++next_id, "Bo", "x"));
    lines.pop_front();
    ChatListView::UpdateContentListView(&list, &lines, unread, false);
    SCOPED_TRACE(unread);
    ExpectRowsFollowLines();
  }
  // With the history cut to three lines the spare rows must go, even though the count says nothing
  // is new.
  lines.resize(3);
  ChatListView::UpdateContentListView(&list, &lines, 0, false);
  ExpectRowsFollowLines();
  // A missing list or missing lines makes the update do nothing, so the three rows stay.
  ChatListView::UpdateContentListView(nullptr, &lines, 1, false);
  ChatListView::UpdateContentListView(&list, nullptr, 1, false);
  EXPECT_EQ(list.GetCount(), 3);
}

TEST_F(ChatListViewTest, RowsAreDrawnInTheFormOfTheirLine) {
  ChatLine own_private = Line(1, "Me", "hi", CHANNEL_TYPE::PRIVATE);
  own_private.to_name = "Bob";
  ChatLine vip = Line(2, "Ann", "yo");
  vip.vip_grade = 3;
  ChatLine voice = Line(3, "Bob", "sound_1700000000_7_85.amr");
  voice.is_voice = true;
  ChatLine own_voice = voice;
  // A new id makes this another line for the row, while the unchanged content still refers to the
  // same voice record.
  own_voice.id = 4;
  own_voice.name = "Me";
  struct Case {
    ChatLine line;
    std::string markup;
    std::string shown;
  } cases[] = {
      {Line(5, "", "{wordcolor;ff0000;boss} is up", CHANNEL_TYPE::SYSTEM),
       "[系统] {wordcolor;ff0000;boss} is up", "[系统] boss is up"},
      {own_private, "[私聊] {wordcolor;e6dfb9;您对}{rolename;00ff00;Bob}{wordcolor;e6dfb9;说}：hi",
       "[私聊] 您对Bob说：hi"},
      {vip, "[世界] {rolename;e6dfb9;Ann}{wordcolor;ffff00;(vip)}：yo", "[世界] Ann(vip)：yo"},
      {voice, "[世界] {rolename;e6dfb9;Bob}：", "[世界] Bob："},
  };
  for (const Case& c : cases) {
    // The markup is checked before drawing and the visible text after it, where the colour and
    // name marks leave only their words.
    EXPECT_EQ(ChatItemRender::RowMarkup(c.line), c.markup) << c.markup;
    ChatItemRender row(400, false);
    ASSERT_TRUE(row.SetLine(c.line));
    EXPECT_EQ(row.GetRichText()->getString(), c.shown);
    // Giving a row the line it already shows returns false and draws nothing, so the draw count
    // stays at 1.
    EXPECT_FALSE(row.SetLine(c.line));
    EXPECT_EQ(row.GetDrawCount(), 1);
  }

  // A player's unknown mark stays text, a known face is kept, and a name cannot close its mark.
  const ChatLine unsafe = Line(6, "a{b};c", "{openview;1} {face;05}");
  EXPECT_THAT(ChatItemRender::RowMarkup(unsafe), testing::HasSubstr("{face;05}"));
  ChatItemRender drawn(400, false);
  drawn.SetLine(unsafe);
  // The face adds no characters to the string, so the text ends with the blank before it.
  EXPECT_EQ(drawn.GetRichText()->getString(), "[世界] a(b)；c：{openview;1} ");
  EXPECT_EQ(std::ranges::count_if(
                drawn.GetRichText()->getElements(),
                [](const XRichElement& e) { return std::holds_alternative<XRichElementCustom>(e); }),
            2);  // The name link and the face.

  ChatRecordMgr records;
  // The record has to exist before the row gets the line, as the bubble takes a reference to it.
  records.AddMsg(voice);
  ChatItemRender row(400, false);
  row.SetLine(voice);
  ASSERT_NE(row.GetVoiceBubble(), nullptr);
  EXPECT_TRUE(row.IsBubbleShown());
  // The last number in the file name, 85, is shown as 8.
  EXPECT_EQ(row.GetVoiceBubble()->GetTimeText(), "8〃");
  EXPECT_EQ(records.GetRecord(voice.content)->GetRef(), 2);  // The histories' and the bubble's.
  // 1 is the direction for another player's message, 0 for the player's own.
  EXPECT_EQ(row.GetBubbleDirection(), 1);
  row.SetLine(own_voice);
  EXPECT_EQ(row.GetBubbleDirection(), 0);
  EXPECT_TRUE(row.IsAudio());
  EXPECT_TRUE(row.IsOwn());
  row.SetLine(vip);
  EXPECT_FALSE(row.IsBubbleShown());
  // A row reused for a text line holds the voice message no more.
  EXPECT_EQ(records.GetRecord(voice.content)->GetRef(), 1);
}

TEST_F(ChatListViewTest, OnlyAnotherPlayersNameIsALink) {
  // Counts the custom elements of a freshly drawn row; with plain text as content, only a name
  // link can add one.
  const auto custom_elements = [](const ChatLine& line) {
    ChatItemRender row(400, false);
    row.SetLine(line);
    return std::ranges::count_if(row.GetRichText()->getElements(), [](const XRichElement& e) {
      return std::holds_alternative<XRichElementCustom>(e);
    });
  };
  EXPECT_EQ(custom_elements(Line(1, "Me", "hi")), 0);
  EXPECT_EQ(custom_elements(Line(2, "Ann", "hi")), 1);
}

TEST_F(ChatListViewTest, AOneLineRowIsTwentyHighAndALongOneWrapsAndGrows) {
  int height_changes = 0;
  // The callback also gets a flag saying whether the height changed. Adding the flag counts real
  // changes only, not calls.
  ChatItemRender row(200, false, [&](ChatItemRender&, bool changed) { height_changes += changed; });
  row.SetLine(Line(1, "Ann", "hi"));
  EXPECT_EQ(row.GetHeight(), ChatItemRender::DefH);
  // A one-line row already has the default height, so drawing it changes nothing.
  EXPECT_EQ(height_changes, 0);
  row.SetLine(Line(2, "Ann", std::string(200, 'w')));
  EXPECT_GT(row.GetHeight(), 2 * ChatItemRender::DefH);
  // The text starts TEXT_X in from the left, so it has to wrap within what is left of the 200.
  EXPECT_LE(row.GetRichText()->getInnerContainerSize().width, 200 - ChatItemRender::TEXT_X);
  EXPECT_EQ(height_changes, 1);
}

TEST_F(ChatListViewTest, NewLinesKeepToTheBottomUnlessThePlayerHoldsTheListOrItIsLocked) {
  Add(40);
  ui.RunFor(0.2);
  // An inner position of 0 is the bottom. The position is read anew on each call.
  const auto at_bottom = [&] { return list.GetView()->getInnerPosition().y == 0; };
  EXPECT_TRUE(at_bottom());

  list.GetView()->jumpToTop();
  // Holding the list stands for a player reading older lines, whom a new line must not pull away.
  test::Press(test::ScreenCenterOf(*list.GetView()));
  ASSERT_TRUE(list.IsPressed());
  Add(1);
  ui.RunFor(0.1);
  EXPECT_FALSE(at_bottom());
  test::Release(test::ScreenCenterOf(*list.GetView()));
  EXPECT_FALSE(list.IsPressed());
  // Once the list is released, the next line takes it to the bottom again.
  Add(1);
  ui.RunFor(0.1);
  EXPECT_TRUE(at_bottom());

  list.GetView()->jumpToTop();
  lines.push_back(Line(++next_id, "Ann", "locked"));
  // The lock does what the held finger did, without a touch: the new row is added and the view
  // stays at the top.
  ChatListView::UpdateContentListView(&list, &lines, 1, true);
  EXPECT_TRUE(list.IsSuoping());
  EXPECT_EQ(list.GetItemAt(list.GetCount())->GetDrawCount(), 1);  // Drawn at once, not stepped.
  EXPECT_FALSE(at_bottom());
}

TEST_F(ChatListViewTest, RowsMoveAndGoAsAsked) {
  Add(3);
  ChatItemRender* first = list.GetItemAt(1);
  // Valid counts are 1 up to one less than the rows. Moving all 3 would only bring back the same
  // order, and the others are out of range.
  for (const int ignored : {0, -1, 3, 4}) list.MoveFrontToLast(ignored);
  EXPECT_EQ(list.GetItemAt(1), first);
  list.MoveFrontToLast(1);
  EXPECT_EQ(list.GetItemAt(3), first);
  // The view has to move along with the row, or the screen would keep the old order.
  EXPECT_EQ(list.GetView()->getItems()[2], first->GetView());
  // Positions count from 1, so with three rows 0 and 4 are outside and remove nothing.
  list.RemoveAt(0);
  list.RemoveAt(4);
  EXPECT_EQ(list.GetCount(), 3);
  list.RemoveAt(1);
  EXPECT_EQ(list.GetView()->getItemCount(), 2);
  list.RemoveAllItem();
  EXPECT_EQ(list.GetView()->getItemCount(), 0);
  // Asking for a row that is not there gives null.
  EXPECT_EQ(list.GetItemAt(1), nullptr);
}

}  // namespace
}  // namespace ostrel
