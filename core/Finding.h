#pragma once
// One line of a list the operator works through: a difference between the
// window and the dialer, a problem that keeps the settings from the dialer,
// or a note on a setting that will not reach it. Each names the field it is
// about, so the window can bring that field into view.

#include <string>

#include "core/OperatorMessage.h"

namespace daverar {

struct Finding {
  enum class Kind { kProblem, kDifference, kNote };

  Kind kind = Kind::kProblem;
  // The message as its box shows it ("Niezgodny PIN", "Niezgodny czas
  // dzwonienia (CLIP) abonenta 3"), Windows-1250.
  std::string text;
  // Differences only: the value as the window shows it and as the dialer
  // holds it, as the installer reads them ("30 s", an event's text, a number).
  std::string windowValue;
  std::string dialerValue;
  // Empty, or why this is expected (a setting the dialer is not given).
  std::string note;
  FocusTarget focus;

  bool operator==(const Finding&) const = default;
};

// A finding as one line of text: its text, then for a difference the
// window's and the dialer's value, then the note, each after a tab. A
// difference always has four fields, a problem or note two, so lines stay
// aligned whatever is empty. Windows-1250, as the finding's texts.
inline std::string findingLine(const Finding& f) {
  std::string line = f.text;
  if (f.kind == Finding::Kind::kDifference) line += "\t" + f.windowValue + "\t" + f.dialerValue;
  line += "\t" + f.note;
  return line;
}

}  // namespace daverar
