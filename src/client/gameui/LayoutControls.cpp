// The widget that each type of layout node stands for.

#include <string_view>
#include <utility>

#include "client/gameui/XUI.h"
#include "engine/base/Log.h"
#include "engine/base/SafePath.h"

namespace ostrel::XUI {
namespace {

// Plain and rich text are anchored here, so their x and y give the top left corner.
constexpr Vec2 ANCHOR_TOP_LEFT{0, 1};

// The fields that name pictures, of whatever type.
constexpr std::string_view PICTURE_FIELDS[] = {"p",       "pn",       "ps",      "pd",       "normal1",
                                               "select1", "disable1", "normal2", "disable2", "progress",
                                               "bg",      "ball",     "bar"};

// Layouts come with updates, so a picture they name must lie below the resource roots: no absolute path and
// no climbing.
bool NamesSafePictures(const LayoutNode& config) {
  // Looks at every field instead of stopping at the first refusal, so each bad path gets its own
  // log line. The type does not matter: a refused `bar` also stops a node whose maker never reads
  // it. A maker that reads a new picture field needs that field in PICTURE_FIELDS, or its path
  // goes unchecked.
  bool is_safe = true;
  for (const std::string_view field : PICTURE_FIELDS) {
    const std::string path = config.fields[field].AsString();
    if (path.empty() || IsSafeRelativePath(path)) continue;
    ErrorLog("XUI:CreateControl refused the picture " + path);
    is_safe = false;
  }
  return is_safe;
}

std::string TextField(const LayoutNode& config, std::string_view field) {
  return config.fields[field].AsString();
}

// The fallback also stands for a number that is no member from `first` to `last`.
template <class Enum>
Enum EnumField(const LayoutNode& config, std::string_view field, Enum first, Enum last, Enum fallback) {
  // The fallback goes in as the default too, so an absent field passes the range test below. The
  // test compares numbers, so the members from `first` to `last` must be consecutive. For `ta`, a
  // number above RIGHT gives CENTER.
  const auto value = static_cast<Enum>(config.fields[field].AsInt(static_cast<int>(fallback)));
  return value < first || value > last ? fallback : value;
}

Rect CapRect(const LayoutNode& config) {
  const Json& fields = config.fields;
  return {fields["cx"].AsDouble(), fields["cy"].AsDouble(), fields["cw"].AsDouble(), fields["ch"].AsDouble()};
}

Color3B TextColor(const LayoutNode& config) {
  // Each channel falls back to OPAQUE on its own: with only `r` given, green and blue take that
  // value.
  const Json& fields = config.fields;
  return {fields["r"].AsInt(OPAQUE), fields["g"].AsInt(OPAQUE), fields["b"].AsInt(OPAQUE)};
}

void SetTitle(XButton& button, const LayoutNode& config) {
  button.setTitleFontName(COMMON_CONSTS::FONT);
  // Without a numeric `tfs` the button keeps the size it was created with.
  if (const auto font_size = config.fields["tfs"].ToNumber()) button.setTitleFontSize(*font_size);
  button.setTitleText(TextField(config, "txt"));
}

NodePtr MakeLayout(const LayoutNode& config) {
  // CreateLayout is given the centre, while the other makers pass x and y as they are. With x = 10
  // and w = 100 it gets 60.
  return CreateLayout(config.x + config.w / 2, config.y + config.h / 2, config.w, config.h);
}

// `STATES` of the normal, pressed and disabled state have a picture of their own.
template <int STATES>
NodePtr MakeButton(const LayoutNode& config) {
  // A state beyond STATES gets an empty path even when the layout names a picture for it, so `btn`
  // ignores `ps` and `pd`.
  auto button =
      CreateButton(config.x, config.y, config.w, config.h, false, TextField(config, "pn"),
                   STATES >= 2 ? TextField(config, "ps") : "", STATES >= 3 ? TextField(config, "pd") : "");
  if (!button) return nullptr;
  SetTitle(*button, config);
  setCommonTextNode(*button->getTitleLabel(), true, true);
  // All three channels must be there, so TextColor's fallbacks play no part here. The colour is
  // set after setCommonTextNode, so the layout has the last word.
  if (config.fields.Has("r") && config.fields.Has("g") && config.fields.Has("b")) {
    button->setTitleColor(TextColor(config));
  }
  return button;
}

NodePtr MakeToggle(const LayoutNode& config) {
  auto button = CreateToggleButton(config.x, config.y, config.w, config.h, false, TextField(config, "pn"),
                                   TextField(config, "ps"));
  if (!button) return nullptr;
  SetTitle(*button, config);
  // Unlike the buttons, a toggle reads no title colour and gets a black outline.
  EnableOutline(*button->getTitleLabel(), COLOR4B::BLACK);
  return button;
}

NodePtr MakeImage(const LayoutNode& config) {
  auto image = CreateImageView(config.x, config.y, TextField(config, "p"));
  // The layout's w and h are not read for a plain image; only these scales, 1 by default, change
  // its size.
  if (image) image->setScale(config.fields["sx"].AsDouble(1), config.fields["sy"].AsDouble(1));
  return image;
}

NodePtr MakeImage9(const LayoutNode& config) {
  return CreateImageViewScale9(config.x, config.y, config.w, config.h, TextField(config, "p"), true,
                               CapRect(config));
}

NodePtr MakeText(const LayoutNode& config) {
  using enum TextHAlignment;
  auto text = CreateText(config.x, config.y, config.w, config.h, TextField(config, "txt"),
                         {.h_alignment = EnumField(config, "ta", LEFT, RIGHT, CENTER),
                          .font_size = config.fields["tfs"].AsDouble(FONT_SIZE),
                          .color = TextColor(config)});
  text->setAnchorPoint(ANCHOR_TOP_LEFT);
  return text;
}

NodePtr MakeCheckBox(const LayoutNode& config) {
  return CreateCheckBox(config.x, config.y, TextField(config, "normal1"), TextField(config, "select1"),
                        TextField(config, "disable1"), TextField(config, "normal2"),
                        TextField(config, "disable2"));
}

NodePtr MakeScrollView(const LayoutNode& config) {
  using enum ScrollDir;
  return CreateScrollView(config.x, config.y, config.w, config.h,
                          EnumField(config, "dir", Vertical, Both, Vertical));
}

NodePtr MakeListView(const LayoutNode& config) {
  return CreateListView(config.x, config.y, config.w, config.h);
}

NodePtr MakePageView(const LayoutNode& config) {
  return CreatePageView(config.x, config.y, config.w, config.h);
}

NodePtr MakeProgress(const LayoutNode& config) {
  // No size is passed, so w and h of a `prog` node have no effect here; `prog9` hands them on.
  return CreateLoadingBar(config.x, config.y, TextField(config, "progress"), true, TextField(config, "bg"));
}

NodePtr MakeProgress9(const LayoutNode& config) {
  // No background is passed, so a `bg` field has its path checked but is not shown.
  return CreateLoadingBar(config.x, config.y, TextField(config, "progress"), true, {}, true, config.w,
                          config.h, CapRect(config));
}

NodePtr MakeSlider(const LayoutNode& config) {
  return CreateSlider(config.x, config.y, TextField(config, "ball"), TextField(config, "progress"),
                      TextField(config, "bar"));
}

NodePtr MakeRichText(const LayoutNode& config) {
  // The layout gives only the place and size; a `txt` field is not read, so code must supply the
  // text.
  auto rich = CreateRichText(config.x, config.y, config.w, config.h, false);
  rich->setAnchorPoint(ANCHOR_TOP_LEFT);
  return rich;
}

NodePtr MakeEditBox(const LayoutNode& config) {
  using enum EditBoxInputFlag;
  return CreateEditBox(
      config.x, config.y, config.w, config.h, TextField(config, "p"),
      EnumField(config, "ifg", PASSWORD, INITIAL_CAPS_ALL_CHARACTERS, INITIAL_CAPS_ALL_CHARACTERS));
}

// A new widget type needs a row here. `ph` has none because the builder handles placeholders
// before it calls CreateControl.
constexpr std::pair<std::string_view, NodePtr (*)(const LayoutNode&)> MAKERS[] = {
    {"layout", MakeLayout},  {"img", MakeImage},         {"img9", MakeImage9},    {"text", MakeText},
    {"btn", MakeButton<1>},  {"btn2", MakeButton<2>},    {"btn3", MakeButton<3>}, {"toggle", MakeToggle},
    {"check", MakeCheckBox}, {"scroll", MakeScrollView}, {"list", MakeListView},  {"page", MakePageView},
    {"prog", MakeProgress},  {"prog9", MakeProgress9},   {"slider", MakeSlider},  {"rich", MakeRichText},
    {"edit", MakeEditBox}};

}  // namespace

NodePtr CreateControl(const LayoutNode& config) {
  for (const auto& [type, make] : MAKERS) {
    if (type != config.t) continue;
    // A refused picture takes the same way out as an unknown type or a maker that returned null:
    // one log line and null, upon which the builder leaves out the subtree.
    NodePtr node = NamesSafePictures(config) ? make(config) : nullptr;
    if (!node) break;
    node->setName(config.n);
    return node;
  }
  ErrorLog(fmt::format("XUI:CreateControl node nil type:{} name:{}", config.t, config.n));
  return nullptr;
}

}  // namespace ostrel::XUI
