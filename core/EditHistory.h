#pragma once
// The way back through the window's edits: every change of the settings is a
// step that can be undone and redone. A step keeps the settings before and
// after it, with the file they belong to, and where the window stood, so that
// undoing it shows the place it changed.
//
// Changes that carry the same merge key, one after the other with nothing in
// between, are one step: typing in one box, or clicking a spin box up a few
// times. A step whose changes cancel out (a letter typed and erased) is no
// step at all.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "core/DialerSettings.h"

namespace daverar {

// The settings and the file they were opened from or saved to.
struct EditState {
  DialerSettings settings;
  std::string fileName;
  bool operator==(const EditState&) const = default;
};

// Where the window stood: the subscriber tab (1..8) and the table's row (1..64).
struct EditPlace {
  int subscriber = 1;
  int row = 1;
};

struct EditStep {
  EditState before;
  EditState after;
  EditPlace placeBefore;
  EditPlace placeAfter;
};

class EditHistory {
 public:
  // The oldest steps are forgotten beyond this many.
  static constexpr std::size_t kDefaultLimit = 500;
  explicit EditHistory(std::size_t limit = kDefaultLimit) : limit_(limit) {}

  // A change was made. An empty merge key never joins the step before; a
  // change that changed nothing is not recorded. Any recorded change makes
  // the steps undone before it unreachable.
  void record(EditStep step, const std::string& mergeKey);
  // The next change starts a step of its own (the operator left the box).
  void closeStep() { open_ = false; }

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // The step to take back or to make again, moved to the other side; null
  // when there is none. The caller restores its `before` or `after`.
  const EditStep* undo();
  const EditStep* redo();

  void clear();

 private:
  std::size_t limit_;
  std::deque<EditStep> undo_;
  std::vector<EditStep> redo_;
  std::string lastKey_;
  bool open_ = false;  // the last undo step may still take changes of lastKey_
};

}  // namespace daverar
