/*
 * Keeps the edited text and mirrors it into a Text child. Each Update while focused appends typed
 * characters, then handles Backspace, then Return; edits go through SetText, which applies the
 * length limit and raises onValueChanged. Disabling the field ends a running edit too, so text
 * input is stopped and onEndEdit still comes.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng::ui {

namespace {
// Cuts UTF-8 text to at most n code points.
std::string CutTo(const std::string& s, size_t n) {
  // The cut falls before the lead byte of code point n + 1, so a multi-byte character is not
  // split.
  size_t count = 0, i = 0;
  for (; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
  return s.substr(0, i);
}
}  // namespace

size_t InputField::CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void InputField::SetText(const std::string& t) {
  std::string v = maxLength > 0 ? CutTo(t, size_t(maxLength)) : t;
  if (v == text_) return;
  text_ = v;
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Focus() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  Input::StartTextInput();
  Show();
}

void InputField::Unfocus() {
  if (!focused_) return;
  // Cleared before onEndEdit, so a handler that calls Unfocus again returns at once.
  focused_ = false;
  Input::StopTextInput();
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { Focus(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  Unfocus();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) {
    Show();
    return;
  }
  std::string typed;
  for (unsigned char c : Input::TextThisFrame())
    if (c >= 0x20 && c != 0x7F) typed += char(c);  // no control characters
  if (!typed.empty()) SetText(text_ + typed);
  if (Input::GetKeyDown(SDL_SCANCODE_BACKSPACE) && !text_.empty()) {
    // Steps back over continuation bytes, so a two-byte character is removed whole.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    SetText(text_.substr(0, i));
  }
  if (Input::GetKeyDown(SDL_SCANCODE_RETURN) || Input::GetKeyDown(SDL_SCANCODE_KP_ENTER)) Unfocus();
  Show();
}

void InputField::Show() {
  Text* t = textComponent.Get();
  if (!t) return;
  if (!colorKnown_) {
    // The authored colour is read once, before the placeholder branch fades the text's own colour.
    textColor_ = t->color;
    colorKnown_ = true;
  }
  bool caret = focused_ && std::fmod(Time::UnscaledTime(), 1.0) < 0.5;
  if (text_.empty() && !focused_) {
    t->text = placeholder;
    t->color = Color(textColor_.r, textColor_.g, textColor_.b, textColor_.a * placeholderColor.a);
  } else {
    t->text = text_ + (caret ? "|" : "");
    t->color = textColor_;
  }
  t->richText = false;  // typed text is shown as typed
}

}  // namespace eng::ui
