#pragma once

#include <variant>

#include "engine/text/TextStyle.h"
#include "engine/widgets/Widget.h"

namespace ostrel {

enum class RichHAlignment { HA_LEFT = 0, HA_CENTER = 1, HA_RIGHT = 2 };
enum class RichVAlignment { VA_TOP = 0, VA_CENTER = 1, VA_BOTTOM = 2 };

// A run of text; it may wrap and may hold line breaks.
struct XRichElementText {
  std::string text;
  Color3B color;
  TextStyle style;
  int opacity = OPAQUE;
};

// Any node, set in the line as one piece. It becomes a child of the rich text and takes its own touches.
struct XRichElementCustom {
  NodePtr node;
};

using XRichElement = std::variant<XRichElementText, XRichElementCustom>;

// Texts and nodes set in lines that wrap at the box's width; anchored at its centre. Changes are laid out at
// the next tick, or at once by `refreshView` and `getInnerContainerSize`.
class XRichText : public Widget {
 public:
  static std::shared_ptr<XRichText> create() { return std::make_shared<XRichText>(); }

  XRichText() { setAnchorPoint(ANCHOR_CENTER); }

  void pushBackElement(XRichElement element);
  // False, with a logged error, when the picture is missing.
  bool pushBackImage(const std::string& path, bool is_plist = true);
  void removeAllElements();
  const std::vector<XRichElement>& getElements() const { return elements_; }
  // The runs, and the texts and titles of the custom elements, as one text.
  std::string getString() const;

  void setContentSize(Size size) override;
  // Lines end only at line breaks, and the box takes the content's size. Along an axis on which the content
  // is centred or set to the far side, the box keeps the size it was given unless the content needs more.
  void setIgnoreSize(bool ignore) { change(ignores_size_, ignore); }
  bool isIgnoreSize() const { return ignores_size_; }
  void setVerticalSpace(double space) { change(vertical_space_, space); }  // Between two lines.
  double getVerticalSpace() const { return vertical_space_; }
  void setHorizontalAlignment(RichHAlignment alignment) { change(horizontal_, alignment); }
  void setVerticalAlignment(RichVAlignment alignment) { change(vertical_, alignment); }
  RichHAlignment getHorizontalAlignment() const { return horizontal_; }
  RichVAlignment getVerticalAlignment() const { return vertical_; }

  void refreshView();
  // The size of the lines as they are laid out: the widest one's width, and their height.
  Size getInnerContainerSize();

  void visit(Canvas& canvas, const DrawState& parent) override;

 protected:
  void update(double dt) override;
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  // An element, or the part of a run that lies in one line.
  struct Piece {
    size_t element;
    std::string text;
    Rect box;
  };
  struct Line {
    std::vector<Piece> pieces;
    Size size;
  };

  template <class T>
  void change(T& setting, T value) {
    setting = value;
    invalidate();
  }
  void invalidate();
  void breakLines();
  void placeLines();

  std::vector<XRichElement> elements_;
  std::vector<Line> lines_;
  Size box_;
  Size inner_size_;
  double vertical_space_ = 0;
  RichHAlignment horizontal_ = RichHAlignment::HA_LEFT;
  RichVAlignment vertical_ = RichVAlignment::VA_TOP;
  bool ignores_size_ = false;
  bool needs_layout_ = false;
};

}  // namespace ostrel
