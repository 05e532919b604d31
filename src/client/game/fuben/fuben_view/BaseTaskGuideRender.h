#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/game/fuben/fuben_view/TaskGuideRow.h"
#include "client/gameui/BaseRender.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class BaseCell;
class XButton;
class XImage;
class XRichText;
struct ItemConfigRecord;

// The tracker panel's size and the guide rows' line height, from which every place below is reckoned.
inline constexpr double TASK_PANEL_W = 255;
inline constexpr double TASK_PANEL_H = 182;
inline constexpr int FUBNE_MAX_LINE = 7;
inline constexpr double FUBEN_BASE_H = static_cast<int>((TASK_PANEL_H - 62) / FUBNE_MAX_LINE) + 1;

// Draws one guide row record (TaskGuideRow) in a slot of the tracker: up to seven lines, some of them
// countdowns on the server clock, up to three item cells with a coloured description, and buttons. Nodes are
// made once per line, item position and button name and only hidden, shown and refilled afterwards, so a
// rebuild of the rows creates nothing once they exist. An absent or empty record leaves what is shown.
//
// The slot key given by SetName goes into the countdown keys, so two slots never share one.
class BaseTaskGuideRender : public RenderOf<TaskGuideRow> {
 public:
  explicit BaseTaskGuideRender(double width = TASK_PANEL_W, double height = TASK_PANEL_H - 62);
  ~BaseTaskGuideRender() override;

  // The drawn nodes, for the tracker and for tests; null before first use.
  XRichText* GetLine(int line) const;
  BaseCell* GetItemCell(int position) const;
  XRichText* GetItemDesc(int position) const;
  XButton* GetButton(const std::string& name) const;
  bool IsListening() const { return config_listener_.IsActive(); }
  std::string CountDownKey(int line) const;

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

  virtual bool HasDividers() const { return true; }
  // The description of an item cell whose configuration is known.
  virtual std::string ItemDescText(const GuideRowItem& item, const ItemConfigRecord& config) const;
  // Called with every list of arrived configurations while some are awaited.
  virtual void ItemConfigCallBack();

  void ParseItemData();
  void ParseText();
  void ParseBtns();
  // Known configuration, or null after adding the id to the awaited set and listening.
  const ItemConfigRecord* AwaitConfig(int item_id);
  void FlushListener();
  XRichText& MakeLine(std::map<int, std::shared_ptr<XRichText>>& nodes, int line, std::optional<double> x,
                      std::optional<double> y, std::optional<double> w, std::optional<double> h);

  double width_;
  double height_;
  std::set<int> awaited_ids_;

 private:
  void ShowCountDown(int line, const std::string& content, double left);
  void StartCountDown(const GuideRowText& text);

  struct Cell {
    std::unique_ptr<BaseCell> cell;
    std::shared_ptr<XRichText> desc;
  };
  bool children_made_ = false;
  std::vector<std::shared_ptr<XImage>> dividers_;
  std::map<int, std::shared_ptr<XRichText>> lines_;
  std::map<int, std::string> countdown_keys_;  // By line.
  std::map<int, Cell> cells_;
  std::map<std::string, std::shared_ptr<XButton>> buttons_;
  Subscription config_listener_;
};

// The bottom strip: the same without divider lines.
class TaskBottomRender : public BaseTaskGuideRender {
 public:
  using BaseTaskGuideRender::BaseTaskGuideRender;

 protected:
  bool HasDividers() const override { return false; }
};

// Item descriptions are the coloured name alone, without count or format.
class ActJuMoRender : public BaseTaskGuideRender {
 public:
  using BaseTaskGuideRender::BaseTaskGuideRender;

 protected:
  std::string ItemDescText(const GuideRowItem& item, const ItemConfigRecord& config) const override;
};

// Adds lines that name items (`item_texts`), drawn after the rest and again when configurations arrive.
class ActWLZBRender : public BaseTaskGuideRender {
 public:
  using BaseTaskGuideRender::BaseTaskGuideRender;

  XRichText* GetItemLine(int line) const;

 protected:
  void OnFlush() override;
  void ItemConfigCallBack() override;
  // The line's text: the coloured name, " x " and the count.
  virtual std::string CreateContent(const GuideRowItemText& entry, const ItemConfigRecord& config) const;

 private:
  void ParseItemTexts();
  std::map<int, std::shared_ptr<XRichText>> item_lines_;
};

// Item lines name the item alone.
class ActWCWJRender : public ActWLZBRender {
 public:
  using ActWLZBRender::ActWLZBRender;

 protected:
  std::string CreateContent(const GuideRowItemText& entry, const ItemConfigRecord& config) const override;
};

// The colour of an item's quality as six lower-case hex digits.
std::string ItemColorHex(const ItemConfigRecord& config);

}  // namespace ostrel
