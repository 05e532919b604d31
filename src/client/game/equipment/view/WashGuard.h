#pragma once

#include <functional>
#include <memory>

namespace ostrel {

class Alert;

// The one question of the equipment window about paid wash results that wait for a decision: keep the new
// lines (the server answers with a report that clears them) or keep the old ones (cleared at once). Both
// answers name the item that the results were rolled for. Dismissing the dialog in any other way decides
// nothing: the results stay pending and the question comes again at the next close or page change.
class WashGuard {
 public:
  // `redraw_pending` redraws the wash page's new lines when that page is built; `close_window` closes the
  // window after a discard at closing.
  WashGuard(std::function<void()> redraw_pending, std::function<void()> close_window);
  ~WashGuard();

  static bool HasPending();
  // The selection guard: while results are pending it asks and answers false; otherwise true.
  bool isCanContinueSelect();
  // The close guard: while results are pending it asks and answers false; a discard then closes the window.
  bool CanClose();

  Alert* GetAlert() const { return alert_.get(); }
  void Release();  // Deletes the dialog with the window's layout.

 private:
  void Ask(bool close_after_discard);
  static void Keep();
  void Discard(bool close_window);

  std::function<void()> redraw_pending_;
  std::function<void()> close_window_;
  std::unique_ptr<Alert> alert_;
};

}  // namespace ostrel
