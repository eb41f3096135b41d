/*
 * Keeps undoable and redoable steps on two stacks: record() pushes or merges onto undo_, and
 * undo() and redo() move the top step across, closing any open merge.
 */
#include "core/EditHistory.h"

#include <utility>

namespace daverar {

void EditHistory::record(EditStep step, const std::string& mergeKey) {
  if (step.before == step.after) return;
  redo_.clear();
  // Merging keeps the first change's before and placeBefore and takes the newest after and
  // placeAfter.
  if (open_ && !mergeKey.empty() && mergeKey == lastKey_ && !undo_.empty()) {
    EditStep& last = undo_.back();
    last.after = std::move(step.after);
    last.placeAfter = step.placeAfter;
    if (last.before == last.after) {
      undo_.pop_back();  // typed and erased again: nothing to take back
      open_ = false;
    }
    return;
  }
  undo_.push_back(std::move(step));
  if (undo_.size() > limit_) undo_.pop_front();
  lastKey_ = mergeKey;
  open_ = !mergeKey.empty();
}

const EditStep* EditHistory::undo() {
  open_ = false;
  if (undo_.empty()) return nullptr;
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  // The pointer is into redo_ and holds only until the history changes again.
  return &redo_.back();
}

const EditStep* EditHistory::redo() {
  open_ = false;
  if (redo_.empty()) return nullptr;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  return &undo_.back();
}

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
  open_ = false;
}

}  // namespace daverar
