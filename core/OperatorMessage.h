#pragma once
// What the operator is told about the settings, from whichever rule speaks:
// an encoder refusal, a decoder refusal, a verification's outcome. The text
// and caption of one message box, and what the window must bring into view
// and focus.

#include <string>

namespace daverar {

struct FocusTarget {
  enum class Editor {
    kNone,
    kPassword,
    kPhoneModel,
    kPin,
    kSmsCentre,
    kLine7,
    kLine6,
    kArmingMode,
    kMaxEvents,
    kTestTime,          // the time editor `testTime` (0 = A .. 7 = H)
    kRow,               // the reaction table at `row`
    kRowEvent,          // row `row` shown, then its event list
    kSubscriberNumber,  // subscriber `subscriber` shown, its number box
    kRingTime,
    kPauseTime,
    kRepeatCount,
  };

  Editor editor = Editor::kNone;
  int row = 0;         // 1..64: the reaction row to show (columns 1..4 selected, row editors loaded)
  int subscriber = 0;  // 1..8: the subscriber to show in the subscriber editors
  int testTime = -1;   // 0..7 for kTestTime

  bool operator==(const FocusTarget&) const = default;
};

struct OperatorMessage {
  std::string text;     // Windows-1250
  std::string caption;  // Windows-1250
  FocusTarget focus;

  bool operator==(const OperatorMessage&) const = default;
};

}  // namespace daverar
