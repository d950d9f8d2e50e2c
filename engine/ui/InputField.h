#pragma once
// A one-line text entry: a tap focuses it (and asks SDL for text input); typed text
// (Input::TextThisFrame) is appended up to maxLength code points, Backspace deletes the last
// one, Return ends the edit. A press anywhere else also ends it. The text child shows the
// text (or the placeholder when empty) and a caret while focused.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class InputField : public Selectable {
 public:
  UiEvent<const std::string&> onValueChanged, onEndEdit;
  /// Most code points the text may hold; 0 for no limit.
  int maxLength = 0;
  std::string placeholder;
  Handle<Text> textComponent;
  Color placeholderColor{1, 1, 1, 0.45f};

  const std::string& GetText() const { return text_; }
  /// Sets the text (cut to maxLength) and notifies onValueChanged when it changed.
  void SetText(const std::string& t);
  bool IsFocused() const { return focused_; }
  void Focus();
  /// Ends the edit: onEndEdit with the text.
  void Unfocus();

  uint32_t Wants() const override { return kPressEvents; }
  void OnPointerClick(PointerEventData&) override;
  void Update() override;
  void OnDisable() override;

  /// The number of code points of a UTF-8 string.
  static size_t CodePoints(const std::string& s);

 private:
  void Show();
  std::string text_;
  bool focused_ = false;
  Color textColor_ = Color::White();
  bool colorKnown_ = false;
};

}  // namespace eng::ui
