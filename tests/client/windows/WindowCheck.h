#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace ostrel::test {

// What a player would call broken in a built window, found from its widgets as they lie on the screen.
//
// The widgets that count are the texts (a text, rich text or edit box that shows something), the controls
// (buttons, check boxes, sliders) and the pictures. Whatever a clipping ancestor cuts away does not show.
// A fault is "<path>: <what>", the path being the widgets' names from the window's outermost node, an unnamed
// one as "#<its place among its parent's children>".
//
// Layout faults:
// - two texts that cross;
// - a text or a control that crosses another control, or a text that crosses a picture, unless the one lies
//   wholly inside the other (a label on its button, a name on its plate) or the text and the picture are
//   layers of one slot (a count over the corner of its icon);
// - two pictures of a slot's or an icon's size that cross, unless they are layers of one slot (children of
//   one parent), the one lies within the other or they cross only at their corners (slots along an arc);
// - a text that does not fit its box, or a button's title that reaches past its button;
// - a widget of the body that lies outside the body (but for its tab strips), or any widget outside the
// screen
//   (backdrops as wide or as high as the screen excepted);
// - a widget that a clipping ancestor cuts where no scrolling brings the rest into view (a slot cut at the
//   edge of its grid's page, a text cut at its panel's edge), rows cut at the edge of a list being fine;
// - a control or a picture that reaches across the edge of a title bar more than a quarter of its height (the
//   close button excepted): it stands half on the caption, half on the body, over the title's band.
//
// Text faults: a shown text that is a raw key ("GuildPosName", "lbl_name"), a placeholder ("index1",
// "desc2", "邮件说明11", "空!", "missing text", an unfilled "%d" or "$value$"), a slot left empty ("第天",
// "恭喜达到 级"), a button on a caption frame with an empty title (close buttons excepted), or a bare number
// ("40", "5/2", "00:00:00"), in letters or in a row of digit pictures, with nothing to say what it counts:
// no caption on its row before it or right above it, not on a button, a slot or a bar, and not between the
// two buttons that lower and raise it.
//
// Drawing faults, read from what the window draws, back to front: a text, an icon, a cell or a digit of which
// more than half lies under opaque pixels of a picture drawn after it; a row of a list that lies in the
// list's view and draws nothing of its own, an icon or a text of a row that reaches across the row's top or
// bottom edge or lies wholly beyond it (over the next row), or a list whose rows all lie outside its view; a title bar on
// which nothing is drawn after it (no title picture, no title text); an animated figure (a model, wings, an
// effect) whose opaque pixels lie across a title bar's edge.
struct WindowCheck {
  const Node* outermost = nullptr;  // The window's full-screen layer or its body.
  const Node* body = nullptr;       // Where the window's widgets belong.
  Size screen;
  std::vector<std::string> caption_frames;  // Button pictures that carry a title wherever they are used.
  std::vector<const Node*> edge_parts;      // The tab strips, which hang on the body's edge by design.
  std::vector<std::string> title_bars;      // Pictures of the bar that carries a window's or a panel's title.
};

std::vector<std::string> FindLayoutFaults(const WindowCheck& check);
std::vector<std::string> FindTextFaults(const WindowCheck& check);
// It draws the window alone, hiding the rest of the scene while it records.
std::vector<std::string> FindDrawingFaults(const WindowCheck& check);

// Mark faults: a button on a blank face (one that the placeholder art writes nothing on) without a title or
// a picture of its own; a text that lies across the edge of a list, whose rows then pass over it (a heading
// under the first row); a list whose rows show three texts or more side by side with no heading above one of
// those columns; a red dot, a badge or a flag whose centre lies on no larger picture or control of its
// parent or grandparent, so that it marks nothing (one beside its row's background).
std::vector<std::string> FindMarkFaults(const WindowCheck& check);

// Every shown widget with its kind, place on the screen and text, one a line: what a fault is read against.
std::string DescribeWidgets(const WindowCheck& check);

// Whether a text is a raw key or a placeholder name rather than what a player should read.
bool IsRawOrPlaceholder(const std::string& text);
// Whether a text shows a slot that its value never filled: "第天", "恭喜达到 级".
bool HasEmptySlot(const std::string& text);
// Whether a text is a number alone: "40", "100000/25", "00:00:00".
bool IsBareNumber(const std::string& text);

}  // namespace ostrel::test
