/*
 * Holds the settings being edited together with the item lists of the current language, named
 * sections of other languages' lists, the device image and the list of target texts. Every setter
 * checks or clamps its input against the current lists and ranges, and replaceSettings is the path
 * by which whole settings arrive, admitting them and rebuilding the target list. Opening a file
 * works on a copy and takes it in only on success; encode, verify and the difference search hand
 * the image and the current state to the codec functions.
 */
#include "core/DialerDocument.h"

#include <algorithm>

#include "core/ImageDecoder.h"
#include "core/ImageEncoder.h"
#include "core/SettingsFile.h"

namespace daverar {

namespace {

// Only groups 6 to 9 have a list here; an entry of any other group still counts as a list entry
// but is stored nowhere.
std::vector<std::string>* listOfGroup(ItemLists& lists, int group) {
  switch (group) {
    case 6: return &lists.armingModes;
    case 7: return &lists.tabCaptions;
    case 8: return &lists.events;
    case 9: return &lists.reactions;
    default: return nullptr;
  }
}

// A list entry goes into its list: the first one empties it. False for any other entry.
bool applyListEntry(ItemLists& lists, const KeyEntry& entry, const std::string& value) {
  if (entry.kind != KeyKind::kListFirst && entry.kind != KeyKind::kListNext) return false;
  if (auto* list = listOfGroup(lists, entry.group)) {
    // A first entry clears the list, so loading a language again replaces its texts instead of
    // appending to them.
    if (entry.kind == KeyKind::kListFirst) list->clear();
    list->push_back(value);
  }
  return true;
}

// A list text in the current list. A text the current list holds is taken
// first, even when another section has it elsewhere; then the first section,
// in file order, that holds it gives its position.
std::string currentListText(const std::string& text, const std::vector<std::string>& current,
                            const std::vector<std::pair<std::string, ItemLists>>& sections,
                            std::vector<std::string> ItemLists::*list) {
  // An empty text is kept as is. If a section lists the text at position 2 and the current list
  // has at least three entries, current[2] is returned; a position past the current list's end
  // keeps the text unchanged.
  if (text.empty() || lookupListText(current, text) >= 0) return text;
  for (const auto& section : sections) {
    const int position = lookupListText(section.second.*list, text);
    if (position >= 0) return position < static_cast<int>(current.size()) ? current[static_cast<std::size_t>(position)] : text;
  }
  return text;
}

// The subscriber a target names by a prefix (its first characters, then the digit 1..8), or 0.
int subscriberOf(const std::string& target, const std::string& prefix) {
  // With prefix "P", "P3 +48..." gives 3; only the one character after the prefix is read.
  for (int k = 1; k <= kSubscriberCount; ++k)
    if (target.size() > prefix.size() && target.compare(0, prefix.size(), prefix) == 0 &&
        target[prefix.size()] == static_cast<char>('0' + k))
      return k;
  return 0;
}

// A list position, or -1 when the list has no such entry.
int positionIn(const std::vector<std::string>& list, int index) {
  // An index outside the list, and so any index into an empty list, becomes -1.
  return index >= 0 && index < static_cast<int>(list.size()) ? index : -1;
}

bool validSubscriber(int k) { return k >= 1 && k <= kSubscriberCount; }
bool validRow(int r) { return r >= 1 && r <= kReactionRowCount; }

}  // namespace

DialerDocument::DialerDocument() { rebuildTargetList(); }

void DialerDocument::applyLanguageEntry(const KeyEntry& entry, const std::string& value) {
  if (applyListEntry(lists_, entry, value)) return;
  // Any other non-list entry is ignored; PREFIX sets the number prefix passed to New settings,
  // checks, decode and verify.
  if (TextKey(entry) == "PREFIX") numberPrefix_ = value;
}

void DialerDocument::applySectionEntry(const std::string& section, const KeyEntry& entry, const std::string& value) {
  // Sections keep the order in which they first appear, which the first-section rule of
  // currentListText relies on; a repeated section name adds to the existing section.
  auto it = std::find_if(sections_.begin(), sections_.end(), [&section](const auto& s) { return s.first == section; });
  if (it == sections_.end()) it = sections_.insert(sections_.end(), {section, ItemLists()});
  applyListEntry(it->second, entry, value);
}

// Lists, sections and number prefix stay; only the settings and the file name are reset.
void DialerDocument::newSettings() {
  fileName_.clear();
  settings_.resetToDefaults(numberPrefix_);  // password untouched
  markUnmodified();
}

bool DialerDocument::modified() const {
  // The password is never written to a settings file, and New settings, an
  // open and a read all keep it: a new one typed is nothing a save could keep.
  DialerSettings unmodified = unmodifiedSettings_;
  unmodified.password = settings_.password;
  // A changed file name alone also counts as a modification.
  return !(settings_ == unmodified) || fileName_ != unmodifiedFileName_;
}

void DialerDocument::admit(DialerSettings& s) const {
  s.limitToRanges();
  // -1 stays -1; any other index the current list does not hold becomes -1, such as arming mode 3
  // with a three-entry list.
  if (s.armingMode != -1) s.armingMode = positionIn(lists_.armingModes, s.armingMode);
  if (s.phoneModel != -1) s.phoneModel = positionIn(lists_.phoneModels, s.phoneModel);
}

// ---- single values ---------------------------------------------------------

void DialerDocument::setPassword(std::string_view text) { settings_.password = text; }
void DialerDocument::setPin(std::string_view text) { settings_.pin = text; }
void DialerDocument::setSmsCentre(std::string_view text) { settings_.smsCentre = text; }

void DialerDocument::setTestTime(int j, std::string_view text) {
  if (j >= 0 && j < kTestTimeCount) settings_.testTimes[static_cast<std::size_t>(j)] = text;
}

void DialerDocument::setPhoneModel(int index) { settings_.phoneModel = positionIn(lists_.phoneModels, index); }
void DialerDocument::setArmingMode(int index) { settings_.armingMode = positionIn(lists_.armingModes, index); }
void DialerDocument::setLine7Delayed(bool on) { settings_.line7Delayed = on; }
void DialerDocument::setLine6AllDay(bool on) { settings_.line6AllDay = on; }
void DialerDocument::setLoudArming(bool on) { settings_.loudArming = on; }
void DialerDocument::setOut3Timed(bool on) { settings_.out3Timed = on; }
// Out-of-range values are clamped into the range, not refused.
void DialerDocument::setOut3Time(int seconds) { settings_.out3Time = kOut3TimeRange.clamp(seconds); }
void DialerDocument::setMaxEventsPerHour(int count) { settings_.maxEventsPerHour = kMaxEventsRange.clamp(count); }
void DialerDocument::setSignalTime(int seconds) { settings_.signalTime = kSignalTimeRange.clamp(seconds); }

void DialerDocument::setSubscriberNumber(int k, std::string_view number) {
  if (!validSubscriber(k)) return;
  // The prefix is taken afresh from the tab captions, as the language may have changed; then the
  // number is stored and the target list rebuilt, and last every row that refers to subscriber k
  // gets the new target text, so the rows follow the changed number.
  targetPrefix_ = targetPrefixFrom(lists_.tabCaptions);
  settings_.subscribers[static_cast<std::size_t>(k - 1)].number = number;
  rebuildTargetList();
  const std::string newTarget = targetText(targetPrefix_, k, number);
  for (ReactionRow& row : settings_.reactions)
    if (targetRefersTo(row.target, targetPrefix_, k)) row.target = newTarget;
}

void DialerDocument::setRingTime(int k, int seconds) {
  if (validSubscriber(k)) settings_.subscribers[static_cast<std::size_t>(k - 1)].ringTime = kRingTimeRange.clamp(seconds);
}

void DialerDocument::setPauseTime(int k, int seconds) {
  if (validSubscriber(k))
    settings_.subscribers[static_cast<std::size_t>(k - 1)].pauseTime = kPauseTimeRange.clamp(seconds);
}

void DialerDocument::setRepeatCount(int k, int count) {
  if (validSubscriber(k))
    settings_.subscribers[static_cast<std::size_t>(k - 1)].repeatCount = kRepeatCountRange.clamp(count);
}

void DialerDocument::setRowEvent(int r, std::string_view text) {
  if (validRow(r)) settings_.reactions[static_cast<std::size_t>(r - 1)].event = text;
}

void DialerDocument::setRowReaction(int r, int reactionIndex) {
  // An index the reaction list does not hold changes nothing. Position 0, no reaction, also clears
  // the row's target and SMS text; other reactions keep them.
  if (!validRow(r) || positionIn(lists_.reactions, reactionIndex) < 0) return;
  ReactionRow& row = settings_.reactions[static_cast<std::size_t>(r - 1)];
  row.reaction = lists_.reactions[static_cast<std::size_t>(reactionIndex)];
  if (reactionIndex == 0) {
    row.target.clear();
    row.smsText.clear();
  }
}

void DialerDocument::setRowTarget(int r, std::string_view text) {
  if (validRow(r)) settings_.reactions[static_cast<std::size_t>(r - 1)].target = text;
}

void DialerDocument::setRowSmsText(int r, std::string_view text) {
  if (validRow(r)) settings_.reactions[static_cast<std::size_t>(r - 1)].smsText = text;
}

void DialerDocument::deleteRow(int r) {
  if (!validRow(r)) return;
  // The rows after r move up one: deleteRow(3) copies row 4 into row 3 and so on until row 64 into
  // row 63, then row 64 is emptied; deleting row 64 only empties it.
  for (int i = r; i < kReactionRowCount; ++i)
    settings_.reactions[static_cast<std::size_t>(i - 1)] = settings_.reactions[static_cast<std::size_t>(i)];
  settings_.reactions[kReactionRowCount - 1] = ReactionRow{};
}

void DialerDocument::replaceSettings(DialerSettings settings) {
  // Neither the file name nor the unmodified state changes here; open and decodeImage mark the
  // document unmodified themselves.
  admit(settings);
  settings_ = std::move(settings);
  targetPrefix_ = targetPrefixFrom(lists_.tabCaptions);
  rebuildTargetList();
}

void DialerDocument::restore(DialerSettings settings, std::string fileName) {
  replaceSettings(std::move(settings));
  fileName_ = std::move(fileName);
}

// ---- the document as a whole -------------------------------------------------

std::optional<SettingsFileError> DialerDocument::open(std::string_view data, std::string path) {
  // Read into a copy first, so a broken file leaves the document as it was.
  DialerSettings opened = settings_;
  // On an error the copy is dropped, and the settings and file name are not touched.
  if (auto error = readSettingsFile(data, opened, lists_)) return error;
  // Texts the file wrote in another known language are mapped into the current lists before the
  // settings are taken in.
  takeInCurrentLanguage(opened);
  replaceSettings(std::move(opened));  // the rows name the file's numbers: so does the target list
  fileName_ = std::move(path);
  markUnmodified();
  return std::nullopt;
}

std::string DialerDocument::fileData() const { return writeSettingsFile(settings_, lists_); }

std::optional<OperatorMessage> DialerDocument::encode(const TextTable& texts) {
  return encodeImage(settings_, lists_, texts, image_);
}

std::vector<Finding> DialerDocument::checkSettings(const TextTable& texts) const {
  return daverar::checkSettings(settings_, lists_, texts, numberPrefix_);
}

std::optional<OperatorMessage> DialerDocument::decodeImage(const TextTable& texts) {
  // newSettings runs first, so even a failed decode leaves the document at defaults with no file
  // name; the decode starts from a copy of those defaults.
  newSettings();
  DialerSettings decoded = settings_;
  if (auto failure = daverar::decodeImage(image_, decoded, lists_, numberPrefix_, texts)) return failure;
  // The decoded rows name every subscriber's new number: the target list
  // must show them too, or a verify would look for the numbers from before the read.
  replaceSettings(std::move(decoded));
  markUnmodified();
  return std::nullopt;
}

VerifyResult DialerDocument::verify(const TextTable& texts) const {
  return verifyImage(image_, settings_, lists_, targetList_, numberPrefix_, texts);
}

std::vector<Finding> DialerDocument::allDifferences(const TextTable& texts) const {
  return findDifferences(image_, settings_, lists_, targetList_, numberPrefix_, texts);
}

void DialerDocument::takeInCurrentLanguage(DialerSettings& s) const {
  // Without sections there is nothing to map from.
  if (sections_.empty()) return;
  const std::string prefix = targetPrefixFrom(lists_.tabCaptions);
  for (ReactionRow& row : s.reactions) {
    row.event = currentListText(row.event, lists_.events, sections_, &ItemLists::events);
    row.reaction = currentListText(row.reaction, lists_.reactions, sections_, &ItemLists::reactions);
    // An empty target, or one that already carries the current prefix, is kept.
    if (row.target.empty() || subscriberOf(row.target, prefix) > 0) continue;
    for (const auto& section : sections_) {
      const std::string other = targetPrefixFrom(section.second.tabCaptions);
      // A section with an empty prefix is skipped, as it would match any target that begins with a
      // digit 1..8. With the current prefix "P" and a section prefix "Q", "Q2 ..." becomes "P2
      // ..."; the first matching section wins.
      if (!other.empty() && subscriberOf(row.target, other) > 0) {
        row.target = prefix + row.target.substr(other.size());
        break;
      }
    }
  }
}

void DialerDocument::rebuildTargetList() {
  targetList_.clear();
  // Entry k-1 is subscriber k, built from the current prefix and number; setSubscriberNumber and
  // replaceSettings rebuild it.
  for (int k = 1; k <= kSubscriberCount; ++k)
    targetList_.push_back(targetText(targetPrefix_, k, settings_.subscribers[static_cast<std::size_t>(k - 1)].number));
}

}  // namespace daverar
