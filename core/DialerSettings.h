#pragma once
// The configuration of one dialer as the operator edits it, the item lists
// behind its list-valued fields, and the texts by which reaction rows refer
// to list entries and subscribers. All texts are Windows-1250.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace daverar {

inline constexpr int kSubscriberCount = 8;
inline constexpr int kReactionRowCount = 64;
inline constexpr int kTestTimeCount = 8;

inline constexpr std::string_view kEmptyTime = "  :  ";
// The letter by which the operator knows test time j: 'A' for 0 .. 'H' for 7.
constexpr char testTimeLetter(int j) { return static_cast<char>('A' + j); }
inline constexpr std::string_view kDefaultNumberPrefix = "+48";
inline constexpr std::string_view kDefaultPassword = "58203";
inline constexpr std::string_view kDefaultPin = "????";

// Limits the editors enforce on typing; the model itself stores what it is given.
inline constexpr int kPinMaxLength = 8;  // the dialer keeps eight PIN digits
inline constexpr int kPasswordMaxLength = 16;
inline constexpr int kNumberMaxLength = 16;
inline constexpr int kSmsTextMaxLength = 56;

struct IntRange {
  int min;
  int max;
  int clamp(int v) const { return v < min ? min : (v > max ? max : v); }
};
inline constexpr IntRange kRingTimeRange{10, 60};
inline constexpr IntRange kPauseTimeRange{5, 60};
inline constexpr IntRange kRepeatCountRange{1, 8};
inline constexpr IntRange kMaxEventsRange{10, 255};
inline constexpr IntRange kOut3TimeRange{1, 255};
inline constexpr IntRange kSignalTimeRange{10, 255};

// What a text from the dialer or a file shows in place of a control byte
// (CR, LF, 0x1A and the rest below 0x20, and DEL): such a byte would break a
// line of the settings file and cannot be seen in the window.
inline constexpr char kReplacementCharacter = '?';
std::string replaceControlBytes(std::string_view text);

struct Subscriber {
  std::string number;
  int ringTime = 30;     // seconds, "CLIP przez"
  int pauseTime = 30;    // seconds, "Przerwa"
  int repeatCount = 3;   // "Ilość razy"
  bool endSignalling = false;  // carried between device, file and model; no editor

  bool operator==(const Subscriber&) const = default;
};

// One row of the reaction table. The list-valued fields hold display texts,
// not indices: that is what the table shows and the settings file stores.
struct ReactionRow {
  std::string event;
  std::string reaction;
  std::string target;
  std::string smsText;

  bool empty() const { return event.empty() && reaction.empty() && target.empty() && smsText.empty(); }
  bool operator==(const ReactionRow&) const = default;
};

struct DialerSettings {
  int phoneModel = 0;  // index into the phone-model list, -1 for none
  std::string password{kDefaultPassword};
  std::string pin{kDefaultPin};
  std::string smsCentre;
  std::array<std::string, kTestTimeCount> testTimes;  // A..H, "hh:mm" with spaces for empty places
  int armingMode = 0;
  bool line7Delayed = true;
  bool line6AllDay = false;
  bool loudArming = false;
  bool out3Timed = false;
  int out3Time = 20;
  int maxEventsPerHour = 30;
  int signalTime = 30;
  std::array<Subscriber, kSubscriberCount> subscribers;   // subscriber k is [k - 1]
  std::array<ReactionRow, kReactionRowCount> reactions;   // row r is [r - 1]

  DialerSettings();

  // The model's part of New settings: every field but the password back to
  // its default, numbers set to the given prefix.
  void resetToDefaults(std::string_view numberPrefix);

  // Every number an editor limits brought to the nearest end of its range,
  // as a spin box shows it, for all eight subscribers: applied where values
  // enter from a file or the dialer, so that the window, a saved file, the
  // report and the image all hold the same value.
  void limitToRanges();

  bool operator==(const DialerSettings&) const = default;
};

// The item lists of the list-valued fields, with their built-in texts; the
// language file can replace them.
struct ItemLists {
  std::vector<std::string> events;       // 24 EventKind entries
  std::vector<std::string> reactions;    // 5 ReactionKind entries; entry 0 is "no reaction"
  std::vector<std::string> armingModes;  // 3 entries
  std::vector<std::string> phoneModels;  // 1 entry
  std::vector<std::string> tabCaptions;  // the 8 subscriber tabs

  ItemLists();
};

// Position of the entry equal to the whole text, ignoring letter case
// (Windows-1250 letters included); the first match from the top, -1 for none.
int lookupListText(const std::vector<std::string>& list, std::string_view text);

// The first two characters of the second tab's caption ("Ab" by default).
std::string targetPrefixFrom(const std::vector<std::string>& tabCaptions);

// "Ab3: +48600100200": prefix, the subscriber's digit 1..8, ": ", its number.
std::string targetText(std::string_view targetPrefix, int subscriber, std::string_view number);

// True when a row's target refers to subscriber 1..8: its first three
// characters are the prefix and the subscriber's digit, case counting.
bool targetRefersTo(std::string_view target, std::string_view targetPrefix, int subscriber);

}  // namespace daverar
