/*
 * Puts a configuration back to its defaults and within the editors' ranges, derives the built-in
 * item lists from the key table, and builds and recognizes the target texts by which reaction rows
 * name a subscriber.
 */
#include "core/DialerSettings.h"

#include "core/Cp1250.h"
#include "core/TextTable.h"

namespace daverar {

DialerSettings::DialerSettings() { resetToDefaults(kDefaultNumberPrefix); }

void DialerSettings::resetToDefaults(std::string_view numberPrefix) {
  phoneModel = 0;
  pin = kDefaultPin;
  // The SMS centre and every subscriber number start as the bare prefix; the password is left as
  // it was.
  smsCentre = numberPrefix;
  for (ReactionRow& row : reactions) row = ReactionRow{};
  for (Subscriber& s : subscribers) s = Subscriber{std::string(numberPrefix), 30, 30, 3, false};
  for (std::string& t : testTimes) t = kEmptyTime;
  armingMode = 0;
  line7Delayed = true;
  line6AllDay = false;
  loudArming = false;
  out3Timed = false;
  maxEventsPerHour = 30;
  signalTime = 30;
  out3Time = 20;
}

void DialerSettings::limitToRanges() {
  maxEventsPerHour = kMaxEventsRange.clamp(maxEventsPerHour);
  signalTime = kSignalTimeRange.clamp(signalTime);
  out3Time = kOut3TimeRange.clamp(out3Time);
  for (Subscriber& s : subscribers) {
    s.ringTime = kRingTimeRange.clamp(s.ringTime);
    s.pauseTime = kPauseTimeRange.clamp(s.pauseTime);
    s.repeatCount = kRepeatCountRange.clamp(s.repeatCount);
  }
}

std::string replaceControlBytes(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = kReplacementCharacter;
  return out;
}

namespace {

// The built-in texts of a list are those of its keys in the key table, in order.
std::vector<std::string> builtinList(TextKey firstKey) {
  std::vector<std::string> list;
  bool inList = false;
  for (const KeyEntry& e : keyTable()) {
    // The list is the first key's entry and every kListNext entry right after it; the first entry
    // of another kind ends it, and a first key that is not in the table gives an empty list.
    if (TextKey(e) == firstKey) inList = true;
    else if (inList && e.kind != KeyKind::kListNext) break;
    if (inList) list.emplace_back(e.builtin);
  }
  return list;
}

}  // namespace

ItemLists::ItemLists()
    : events(builtinList("EVENT_ON")),
      reactions(builtinList("RE_NO")),
      armingModes(builtinList("UZB_GDY_I")),
      phoneModels{"Nokia 5110"},
      tabCaptions(builtinList("AB1")) {}

int lookupListText(const std::vector<std::string>& list, std::string_view text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (cp1250EqualsIgnoreCase(list[i], text)) return static_cast<int>(i);
  return -1;
}

std::string targetPrefixFrom(const std::vector<std::string>& tabCaptions) {
  if (tabCaptions.size() < 2) return {};
  // A second caption shorter than two characters gives a shorter prefix.
  return tabCaptions[1].substr(0, 2);
}

std::string targetText(std::string_view targetPrefix, int subscriber, std::string_view number) {
  std::string text(targetPrefix);
  // '0' + subscriber is a single digit for subscribers 1..8; prefix "Ab", subscriber 3 and number
  // "+48600100200" give "Ab3: +48600100200".
  text += static_cast<char>('0' + subscriber);
  text += ": ";
  text += number;
  return text;
}

bool targetRefersTo(std::string_view target, std::string_view targetPrefix, int subscriber) {
  std::string head(targetPrefix);
  head += static_cast<char>('0' + subscriber);
  // With prefix "Ab" and subscriber 3 the head is "Ab3", which matches "Ab3: +48..." but not "ab3:
  // ...".
  return target.substr(0, 3) == head;
}

}  // namespace daverar
