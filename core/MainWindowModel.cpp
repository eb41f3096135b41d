#include "core/MainWindowModel.h"

#include "core/ImageDecoder.h"
#include "core/ImageEncoder.h"
#include "core/SettingsFile.h"

namespace daverar {

namespace {

// Header texts that New settings puts back when the SMS centre was empty.
constexpr std::array<std::string_view, kTableColumnCount> kBuiltinHeader{
    "LP", "Warunek", "Reakcja", "CLIP / SMS do", "Tre\x9C\xE6 SMS"};  // ... "Treść SMS"

std::vector<std::string>* listOfGroup(ItemLists& lists, int group) {
  switch (group) {
    case 6: return &lists.armingModes;
    case 7: return &lists.tabCaptions;
    case 8: return &lists.events;
    case 9: return &lists.reactions;
    default: return nullptr;
  }
}

int headerColumnOf(const KeyEntry& entry) {
  if (entry.key == "LP") return 0;
  if (entry.key == "EVENT") return 1;
  // REACTION has two entries; the one with the label's text also sets the header cell.
  if (entry.key == "REACTION" && entry.builtin == "Reakcja") return 2;
  if (entry.key == "CLIPSMS") return 3;
  if (entry.key == "SMS_MES") return 4;
  return -1;
}

}  // namespace

MainWindowModel::MainWindowModel(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {
  settings.smsCentre.clear();  // the SMS-centre box is empty until New settings fills it
  newSettings();
}

void MainWindowModel::applyLanguageEntry(const KeyEntry& entry, const std::string& value) {
  if (entry.kind == KeyKind::kListFirst || entry.kind == KeyKind::kListNext) {
    if (auto* list = listOfGroup(lists, entry.group)) {
      if (entry.kind == KeyKind::kListFirst) list->clear();
      list->push_back(value);
    }
    return;
  }
  if (entry.key == "PREFIX") {
    numberPrefix = value;
    return;
  }
  if (int column = headerColumnOf(entry); column >= 0) header[column] = value;
}

void MainWindowModel::newSettings() {
  settingsFileName.clear();
  currentSubscriber = 1;  // selecting the tab from here loads nothing by itself

  // An emptied SMS centre brings back the built-in prefix and header.
  const bool resetHeader = settings.smsCentre.empty();
  if (resetHeader) numberPrefix = kDefaultNumberPrefix;

  settings.resetToDefaults(numberPrefix);  // password untouched

  for (int c = 0; c < kTableColumnCount; ++c)
    columnWidths[c] = kColumnWidthsAt96Dpi[c] * pixelsPerInch_ / 96;
  if (resetHeader)
    for (int c = 0; c < kTableColumnCount; ++c) header[c] = kBuiltinHeader[c];

  showSubscriber(1);
  reloadRowEditors();
}

void MainWindowModel::showSubscriber(int k) {
  if (k < 1 || k > kSubscriberCount) return;
  currentSubscriber = k;
  Subscriber& s = settings.subscribers[k - 1];
  setNumberText(s.number);
  loadSpin(subscriberEditors.ringTime, s.ringTime, s.ringTime, kRingTimeRange);
  loadSpin(subscriberEditors.pauseTime, s.pauseTime, s.pauseTime, kPauseTimeRange);
  loadSpin(subscriberEditors.repeatCount, s.repeatCount, s.repeatCount, kRepeatCountRange);
}

void MainWindowModel::loadSpin(int& shown, int& field, int value, IntRange range) {
  const int clamped = range.clamp(value);
  if (clamped == shown) return;  // the box shows the same value: no change signal
  shown = clamped;
  field = clamped;
}

void MainWindowModel::setNumberText(std::string_view text) {
  if (text == subscriberEditors.number) return;
  subscriberEditors.number = text;

  targetPrefix = targetPrefixFrom(lists.tabCaptions);
  settings.subscribers[currentSubscriber - 1].number = text;
  rebuildTargetList();

  const std::string newTarget = targetText(targetPrefix, currentSubscriber, text);
  for (ReactionRow& row : settings.reactions)
    if (targetRefersTo(row.target, targetPrefix, currentSubscriber)) row.target = newTarget;
}

void MainWindowModel::rebuildTargetList() {
  const int selected = rowEditors.targetIndex;
  targetList.clear();
  for (int k = 1; k <= kSubscriberCount; ++k)
    targetList.push_back(targetText(targetPrefix, k, settings.subscribers[k - 1].number));
  rowEditors.targetIndex = selected < static_cast<int>(targetList.size()) ? selected : -1;
}

void MainWindowModel::selectRow(int r) {
  if (r < 1 || r > kReactionRowCount || r == currentRow) return;
  currentRow = r;
  reloadRowEditors();
}

void MainWindowModel::chooseEvent(int index) {
  if (index < 0 || index >= static_cast<int>(lists.events.size())) return;
  rowEditors.eventIndex = index;
  settings.reactions[currentRow - 1].event = lists.events[static_cast<std::size_t>(index)];
}

void MainWindowModel::chooseReaction(int index) {
  if (index < 0 || index >= static_cast<int>(lists.reactions.size())) return;
  rowEditors.reactionIndex = index;
  ReactionRow& row = settings.reactions[currentRow - 1];
  row.reaction = lists.reactions[static_cast<std::size_t>(index)];
  if (index == 0) {
    row.target.clear();
    row.smsText.clear();
  }
}

void MainWindowModel::chooseTarget(int index) {
  if (index < 0 || index >= static_cast<int>(targetList.size())) return;
  rowEditors.targetIndex = index;
  settings.reactions[currentRow - 1].target = targetList[static_cast<std::size_t>(index)];
}

void MainWindowModel::setSmsText(std::string_view text) {
  rowEditors.smsText = text;
  if (rowSyncEnabled) settings.reactions[currentRow - 1].smsText = text;
}

void MainWindowModel::setRingTime(int seconds) {
  subscriberEditors.ringTime = kRingTimeRange.clamp(seconds);
  settings.subscribers[currentSubscriber - 1].ringTime = subscriberEditors.ringTime;
}

void MainWindowModel::setPauseTime(int seconds) {
  subscriberEditors.pauseTime = kPauseTimeRange.clamp(seconds);
  settings.subscribers[currentSubscriber - 1].pauseTime = subscriberEditors.pauseTime;
}

void MainWindowModel::setRepeatCount(int count) {
  subscriberEditors.repeatCount = kRepeatCountRange.clamp(count);
  settings.subscribers[currentSubscriber - 1].repeatCount = subscriberEditors.repeatCount;
}

void MainWindowModel::deleteCurrentRow() {
  for (int r = currentRow; r < kReactionRowCount; ++r) settings.reactions[r - 1] = settings.reactions[r];
  settings.reactions[kReactionRowCount - 1] = ReactionRow{};
  reloadRowEditors();
}

std::optional<EncodeFailure> MainWindowModel::encode(const TextTable& texts) {
  return encodeImage(settings, lists, texts, image);
}

std::optional<EncodeFailure> MainWindowModel::loadReadImage(const TextTable& texts) {
  newSettings();
  auto failure = decodeImage(image, settings, lists, numberPrefix, texts);
  if (failure) return failure;
  // The decoded rows name every subscriber's new number: the target list
  // must show them too, or the row editors and a verify would look for the
  // numbers the window had before the read.
  targetPrefix = targetPrefixFrom(lists.tabCaptions);
  rebuildTargetList();
  showSubscriber(currentSubscriber);
  return std::nullopt;
}

std::optional<std::string> MainWindowModel::openSettings(std::string_view data, std::string path) {
  // Read into a copy first, so a broken file leaves the window as it was.
  DialerSettings opened = settings;
  if (auto error = readSettingsFile(data, opened, lists)) return error;

  selectRow(33);  // so that row 1 below is a real change of row
  showSubscriber(1);
  settings = std::move(opened);
  settingsFileName = std::move(path);
  selectRow(1);
  showSubscriber(1);
  // The rows name the file's numbers: the target list must show them too,
  // not the numbers the window had before.
  targetPrefix = targetPrefixFrom(lists.tabCaptions);
  rebuildTargetList();
  reloadRowEditors();
  return std::nullopt;
}

std::string MainWindowModel::settingsFileData() const { return writeSettingsFile(settings, lists); }

VerifyResult MainWindowModel::verify(const TextTable& texts) const {
  return verifyImage(image, settings, lists, targetList, numberPrefix, texts);
}

void MainWindowModel::showFailure(const FocusTarget& focus) {
  if (focus.row >= 1) showRow(focus.row);
  if (focus.subscriber >= 1) showSubscriber(focus.subscriber);
}

void MainWindowModel::reloadRowEditors() {
  rowSyncEnabled = false;
  const ReactionRow& row = settings.reactions[currentRow - 1];
  rowEditors.smsText = row.smsText;  // with rowSyncEnabled off this writes nothing back
  rowEditors.targetIndex = lookupListText(targetList, row.target);
  rowEditors.reactionIndex = lookupListText(lists.reactions, row.reaction);
  rowEditors.eventIndex = lookupListText(lists.events, row.event);
  rowSyncEnabled = true;
}

}  // namespace daverar
