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
}

void MainWindowModel::applyLanguageEntry(const KeyEntry& entry, const std::string& value) {
  document_.applyLanguageEntry(entry, value);
  if (int column = headerColumnOf(entry); column >= 0) header[column] = value;
}

void MainWindowModel::newSettings() {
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

void MainWindowModel::fillOperatorCentre(int n, const TextTable& texts) {
  static constexpr TextKey kKeys[] = {"NR1_SET", "NR2_SET", "NR3_SET"};
  if (n >= 1 && n <= 3) document_.setSmsCentre(texts.text(kKeys[n - 1]));  // as it stands, unchecked
}

void MainWindowModel::showSubscriber(int k) {
  if (k < 1 || k > kSubscriberCount) return;
  currentSubscriber = k;
  const Subscriber& s = settings().subscribers[static_cast<std::size_t>(k - 1)];
  setNumberText(s.number);
  loadSpin(subscriberEditors.ringTime, s.ringTime, kRingTimeRange);
  loadSpin(subscriberEditors.pauseTime, s.pauseTime, kPauseTimeRange);
  loadSpin(subscriberEditors.repeatCount, s.repeatCount, kRepeatCountRange);
}

void MainWindowModel::loadSpin(int& shown, int value, IntRange range) { shown = range.clamp(value); }

void MainWindowModel::setNumberText(std::string_view text) {
  if (text == subscriberEditors.number) return;
  subscriberEditors.number = text;
  document_.setSubscriberNumber(currentSubscriber, text);
}

void MainWindowModel::selectRow(int r) {
  if (r < 1 || r > kReactionRowCount || r == currentRow) return;
  currentRow = r;
  reloadRowEditors();
}

void MainWindowModel::chooseEvent(int index) {
  if (index < 0 || index >= static_cast<int>(lists().events.size())) return;
  rowEditors.eventIndex = index;
  document_.setRowEvent(currentRow, lists().events[static_cast<std::size_t>(index)]);
}

void MainWindowModel::chooseReaction(int index) {
  if (index < 0 || index >= static_cast<int>(lists().reactions.size())) return;
  rowEditors.reactionIndex = index;
  document_.setRowReaction(currentRow, index);
}

void MainWindowModel::chooseTarget(int index) {
  if (index < 0 || index >= static_cast<int>(targetList().size())) return;
  rowEditors.targetIndex = index;
  document_.setRowTarget(currentRow, targetList()[static_cast<std::size_t>(index)]);
}

void MainWindowModel::setSmsText(std::string_view text) {
  rowEditors.smsText = text;
  if (rowSyncEnabled) document_.setRowSmsText(currentRow, text);
}

void MainWindowModel::setRingTime(int seconds) {
  subscriberEditors.ringTime = kRingTimeRange.clamp(seconds);
  document_.setRingTime(currentSubscriber, subscriberEditors.ringTime);
}

void MainWindowModel::setPauseTime(int seconds) {
  subscriberEditors.pauseTime = kPauseTimeRange.clamp(seconds);
  document_.setPauseTime(currentSubscriber, subscriberEditors.pauseTime);
}

void MainWindowModel::setRepeatCount(int count) {
  subscriberEditors.repeatCount = kRepeatCountRange.clamp(count);
  document_.setRepeatCount(currentSubscriber, subscriberEditors.repeatCount);
}

void MainWindowModel::deleteCurrentRow() {
  document_.deleteRow(currentRow);
  reloadRowEditors();
}

std::optional<OperatorMessage> MainWindowModel::readEnded(bool completed, const TextTable& texts) {
  std::optional<OperatorMessage> failure;
  if (completed) {
    newSettings();
    failure = document_.decodeImage(texts);
    if (!failure) showSubscriber(currentSubscriber);
    // Loading the number box may rename rows' targets to the numbers read:
    // what the window then holds is what was read.
    document_.markUnmodified();
  }
  reloadRowEditors();
  return failure;
}

std::optional<SettingsFileError> MainWindowModel::openSettings(std::string_view data, std::string path) {
  // The number box shows subscriber 1 of the settings before the file; it
  // loads the file's number below as a change only if that differs.
  const std::string shownNumber = settings().subscribers[0].number;
  if (auto error = document_.open(data, std::move(path))) return error;
  subscriberEditors.number = shownNumber;
  currentSubscriber = 1;
  currentRow = 0;  // so that row 1 below is a real change of row
  selectRow(1);
  showSubscriber(1);
  reloadRowEditors();
  document_.markUnmodified();  // the same holds for a file's rows
  return std::nullopt;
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
