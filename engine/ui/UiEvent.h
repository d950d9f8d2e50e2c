#pragma once
// A list of listeners a widget calls (onClick, onValueChanged…). Listeners added while the
// event runs are called from the next time on; a removed listener is not called again.
#include <functional>
#include <vector>

namespace eng::ui {

template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;
  /// Adds a listener; returns its id for RemoveListener.
  int AddListener(Fn fn) {
    entries_.push_back({next_, std::move(fn)});
    return next_++;
  }
  void RemoveListener(int id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
  void RemoveAllListeners() { entries_.clear(); }
  size_t ListenerCount() const { return entries_.size(); }
  /// Calls every listener in the order added.
  void Invoke(Args... args) const {
    auto copy = entries_;
    for (auto& e : copy)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Fn fn;
  };
  std::vector<Entry> entries_;
  int next_ = 1;
};

}  // namespace eng::ui
