#include "core/MainWindowModel.h"

namespace daverar {

namespace {

// Header texts that New settings puts back when the SMS centre was empty.
constexpr std::array<std::string_view, kTableColumnCount> kBuiltinHeader{
    "LP", "Warunek", "Reakcja", "CLIP / SMS do", "Tre\x9C\xE6 SMS"};  // ... "Treść SMS"

int headerColumnOf(const KeyEntry& entry) {
  const TextKey key(entry);
  if (key == "LP") return 0;
  if (key == "EVENT") return 1;
  // REACTION has two entries; the second, the list label's, also sets the header cell.
  if (key == "REACTION" && entry.entry == KeyEntry::kSecondEntry) return 2;
  if (key == "CLIPSMS") return 3;
  if (key == "SMS_MES") return 4;
  return -1;
}

}  // namespace

MainWindowModel::MainWindowModel(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {
  document_.setSmsCentre("");  // the SMS-centre box is empty until New settings fills it
  newSettings();
  clearHistory();  // the settings the window starts with are no step to take back
}

void MainWindowModel::applyLanguageEntry(const KeyEntry& entry, const std::string& value) {
  document_.applyLanguageEntry(entry, value);
  if (int column = headerColumnOf(entry); column >= 0) header[column] = value;
}

void MainWindowModel::newSettings() {
  change("", [this] { newSettingsNow(); });
}

void MainWindowModel::newSettingsNow() {
  currentSubscriber = 1;  // selecting the tab from here loads nothing by itself

  // An emptied SMS centre brings back the built-in prefix and header.
  const bool resetHeader = settings().smsCentre.empty();
  if (resetHeader) document_.resetNumberPrefix();

  document_.newSettings();

  for (int c = 0; c < kTableColumnCount; ++c)
    columnWidths[c] = kColumnWidthsAt96Dpi[c] * pixelsPerInch_ / 96;
  if (resetHeader)
    for (int c = 0; c < kTableColumnCount; ++c) header[c] = kBuiltinHeader[c];

  showSubscriber(1);
  reloadRowEditors();
}

// ---- single values: each edit a step, typing in one box one step

void MainWindowModel::setPassword(std::string_view text) {
  change("password", [&] { document_.setPassword(text); });
}
void MainWindowModel::setPin(std::string_view text) {
  change("pin", [&] { document_.setPin(text); });
}
void MainWindowModel::setSmsCentre(std::string_view text) {
  change("centre", [&] { document_.setSmsCentre(text); });
}

void MainWindowModel::fillOperatorCentre(int n, const TextTable& texts) {
  static constexpr TextKey kKeys[] = {"NR1_SET", "NR2_SET", "NR3_SET"};
  if (n >= 1 && n <= 3)
    change("", [&] { document_.setSmsCentre(texts.text(kKeys[n - 1])); });  // as it stands, unchecked
}

void MainWindowModel::setTestTime(int j, std::string_view text) {
  change("time" + std::to_string(j), [&] { document_.setTestTime(j, text); });
}
void MainWindowModel::choosePhoneModel(int index) {
  change("", [&] { document_.setPhoneModel(index); });
}
void MainWindowModel::chooseArmingMode(int index) {
  change("", [&] { document_.setArmingMode(index); });
}
void MainWindowModel::setLine7Delayed(bool on) {
  change("", [&] { document_.setLine7Delayed(on); });
}
void MainWindowModel::setLine6AllDay(bool on) {
  change("", [&] { document_.setLine6AllDay(on); });
}
void MainWindowModel::setLoudArming(bool on) {
  change("", [&] { document_.setLoudArming(on); });
}
void MainWindowModel::setOut3Timed(bool on) {
  change("", [&] { document_.setOut3Timed(on); });
}
void MainWindowModel::setOut3Time(int seconds) {
  change("out3", [&] { document_.setOut3Time(seconds); });
}
void MainWindowModel::setMaxEventsPerHour(int count) {
  change("events", [&] { document_.setMaxEventsPerHour(count); });
}
void MainWindowModel::setSignalTime(int seconds) {
  change("signal", [&] { document_.setSignalTime(seconds); });
}

// ---- the shared editors ----------------------------------------------------

void MainWindowModel::showSubscriber(int k) {
  if (k < 1 || k > kSubscriberCount) return;
  closeStep();
  // Loading the number box renames the rows that name subscriber k by an
  // older number: a change like any other.
  change("", [&] {
    currentSubscriber = k;
    setNumberText(settings().subscribers[static_cast<std::size_t>(k - 1)].number);
    loadSubscriberEditors(k);
  });
}

void MainWindowModel::loadSubscriberEditors(int k) {
  const Subscriber& s = settings().subscribers[static_cast<std::size_t>(k - 1)];
  subscriberEditors.number = s.number;
  loadSpin(subscriberEditors.ringTime, s.ringTime, kRingTimeRange);
  loadSpin(subscriberEditors.pauseTime, s.pauseTime, kPauseTimeRange);
  loadSpin(subscriberEditors.repeatCount, s.repeatCount, kRepeatCountRange);
}

void MainWindowModel::loadSpin(int& shown, int value, IntRange range) { shown = range.clamp(value); }

void MainWindowModel::setNumberText(std::string_view text) {
  if (text == subscriberEditors.number) return;
  subscriberEditors.number = text;
  change("number" + std::to_string(currentSubscriber),
         [&] { document_.setSubscriberNumber(currentSubscriber, text); });
}

void MainWindowModel::selectRow(int r) {
  if (r < 1 || r > kReactionRowCount || r == currentRow) return;
  closeStep();
  currentRow = r;
  reloadRowEditors();
}

void MainWindowModel::chooseEvent(int index) {
  if (index < 0 || index >= static_cast<int>(lists().events.size())) return;
  rowEditors.eventIndex = index;
  change("", [&] { document_.setRowEvent(currentRow, lists().events[static_cast<std::size_t>(index)]); });
}

void MainWindowModel::chooseReaction(int index) {
  if (index < 0 || index >= static_cast<int>(lists().reactions.size())) return;
  rowEditors.reactionIndex = index;
  change("", [&] { document_.setRowReaction(currentRow, index); });
}

void MainWindowModel::chooseTarget(int index) {
  if (index < 0 || index >= static_cast<int>(targetList().size())) return;
  rowEditors.targetIndex = index;
  change("", [&] { document_.setRowTarget(currentRow, targetList()[static_cast<std::size_t>(index)]); });
}

void MainWindowModel::setSmsText(std::string_view text) {
  rowEditors.smsText = text;
  if (rowSyncEnabled) change("sms" + std::to_string(currentRow), [&] { document_.setRowSmsText(currentRow, text); });
}

void MainWindowModel::setRingTime(int seconds) {
  subscriberEditors.ringTime = kRingTimeRange.clamp(seconds);
  change("ring" + std::to_string(currentSubscriber),
         [&] { document_.setRingTime(currentSubscriber, subscriberEditors.ringTime); });
}

void MainWindowModel::setPauseTime(int seconds) {
  subscriberEditors.pauseTime = kPauseTimeRange.clamp(seconds);
  change("pause" + std::to_string(currentSubscriber),
         [&] { document_.setPauseTime(currentSubscriber, subscriberEditors.pauseTime); });
}

void MainWindowModel::setRepeatCount(int count) {
  subscriberEditors.repeatCount = kRepeatCountRange.clamp(count);
  change("repeat" + std::to_string(currentSubscriber),
         [&] { document_.setRepeatCount(currentSubscriber, subscriberEditors.repeatCount); });
}

void MainWindowModel::deleteCurrentRow() {
  change("", [this] { document_.deleteRow(currentRow); });
  reloadRowEditors();
}

std::optional<OperatorMessage> MainWindowModel::readEnded(bool completed, const TextTable& texts) {
  std::optional<OperatorMessage> failure;
  if (completed) {
    change("", [&] {  // the read is one step, back to the settings before it
      newSettings();
      failure = document_.decodeImage(texts);
      if (!failure) showSubscriber(currentSubscriber);
      // Loading the number box may rename rows' targets to the numbers read:
      // what the window then holds is what was read.
      document_.markUnmodified();
    });
  }
  reloadRowEditors();
  return failure;
}

std::optional<SettingsFileError> MainWindowModel::openSettings(std::string_view data, std::string path) {
  // The number box shows subscriber 1 of the settings before the file; it
  // loads the file's number below as a change only if that differs.
  const std::string shownNumber = settings().subscribers[0].number;
  std::optional<SettingsFileError> error;
  change("", [&] {  // the open is one step, back to the settings and file before it
    error = document_.open(data, std::move(path));
    if (error) return;
    subscriberEditors.number = shownNumber;
    currentSubscriber = 1;
    currentRow = 0;  // so that row 1 below is a real change of row
    selectRow(1);
    showSubscriber(1);
    reloadRowEditors();
    document_.markUnmodified();  // the same holds for a file's rows
  });
  return error;
}

VerifyResult MainWindowModel::verify(const TextTable& texts) {
  VerifyResult result = document_.verify(texts);
  showSubscriber(result.allEqual || result.focus.subscriber < 1 ? currentSubscriber : result.focus.subscriber);
  return result;
}

void MainWindowModel::showFailure(const FocusTarget& focus) {
  if (focus.row >= 1) selectRow(focus.row);
  if (focus.subscriber >= 1) showSubscriber(focus.subscriber);
}

// ---- undo and redo -----------------------------------------------------------

bool MainWindowModel::undo() {
  const EditStep* step = history_.undo();
  if (step) restore(*step, false);
  return step != nullptr;
}

bool MainWindowModel::redo() {
  const EditStep* step = history_.redo();
  if (step) restore(*step, true);
  return step != nullptr;
}

void MainWindowModel::restore(const EditStep& step, bool forward) {
  const EditState& state = forward ? step.after : step.before;
  const EditPlace& place = forward ? step.placeAfter : step.placeBefore;
  // Only a step that changed the file (New, open, read) takes the file back;
  // a file saved to since an edit stays the one a save writes to.
  const bool fileChanged = step.before.fileName != step.after.fileName;
  document_.restore(state.settings, fileChanged ? state.fileName : document_.fileName());
  // The editors show the state as it is, without the renaming a loaded number box runs.
  currentSubscriber = place.subscriber >= 1 && place.subscriber <= kSubscriberCount ? place.subscriber : 1;
  loadSubscriberEditors(currentSubscriber);
  currentRow = place.row >= 1 && place.row <= kReactionRowCount ? place.row : 1;
  reloadRowEditors();
}

void MainWindowModel::reloadRowEditors() {
  rowSyncEnabled = false;
  const ReactionRow& row = settings().reactions[static_cast<std::size_t>(currentRow - 1)];
  rowEditors.smsText = row.smsText;  // with rowSyncEnabled off this writes nothing back
  rowEditors.targetIndex = lookupListText(targetList(), row.target);
  rowEditors.reactionIndex = lookupListText(lists().reactions, row.reaction);
  rowEditors.eventIndex = lookupListText(lists().events, row.event);
  rowSyncEnabled = true;
}

}  // namespace daverar
