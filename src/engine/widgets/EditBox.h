#pragma once

#include "engine/input/InputDispatcher.h"
#include "engine/render/Image.h"
#include "engine/text/TextStyle.h"

namespace ostrel {

// Editing that ends, by the return key or by a touch elsewhere, reports ENDED and then RETURN.
enum class EditBoxEvent { BEGAN, CHANGED, ENDED, RETURN };

// PASSWORD hides the text; the others are hints for an on-screen keyboard.
enum class EditBoxInputFlag {
  PASSWORD,
  SENSITIVE,
  INITIAL_CAPS_WORD,
  INITIAL_CAPS_SENTENCE,
  INITIAL_CAPS_ALL_CHARACTERS
};

// A single line of text that the player types, on a nine-slice background and anchored at its centre. A click
// gives it the keyboard.
class EditBox : public Widget, private TextInput {
 public:
  using Listener = std::function<void(EditBoxEvent event, EditBox& sender)>;

  // An empty path means no background; one that is missing is logged and gives null.
  static std::shared_ptr<EditBox> create(Size size, const std::string& background, bool is_plist = true,
                                         const Rect& caps = {});

  // Reports no event and is not held to the length limit.
  void setText(std::string text) { text_ = std::move(text); }
  const std::string& getText() const { return text_; }
  void setFontName(std::string font) { style_.font = std::move(font); }
  void setFontSize(double font_size) { style_.font_size = font_size; }
  void setFontColor(Color3B color) { font_color_ = color; }

  // What an empty box shows.
  void setPlaceHolder(std::string text) { placeholder_ = std::move(text); }
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setPlaceholderFontSize(double font_size) { placeholder_font_size_ = font_size; }
  void setPlaceholderFontColor(Color3B color) { placeholder_color_ = color; }

  void setMaxLength(int code_points) { max_length_ = code_points; }  // 0 or less for no limit.
  int getMaxLength() const { return max_length_; }
  void setInputFlag(EditBoxInputFlag flag) { input_flag_ = flag; }
  EditBoxInputFlag getInputFlag() const { return input_flag_; }

  void addEditBoxEventListener(Listener listener) { listener_ = std::move(listener); }
  void openKeyboard();
  bool isEditing() const;

 protected:
  void onClick() override { openKeyboard(); }
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  void onText(std::string_view text) override;
  void onKey(int key_code) override;
  void onFocusLost() override;

  Image background_;
  std::string text_;
  std::string placeholder_;
  TextStyle style_;
  std::optional<double> placeholder_font_size_;
  Color3B font_color_;
  Color3B placeholder_color_{140, 140, 140};
  Listener listener_;
  int max_length_ = 0;
  EditBoxInputFlag input_flag_ = EditBoxInputFlag::INITIAL_CAPS_ALL_CHARACTERS;
};

}  // namespace ostrel
