#pragma once
// The main window as a presentation model: the document it edits, what its
// shared editors show (current subscriber and row, the row editors, the table
// header), and the editing rules that tie editors and document together, one
// setter per operator action. It is the only writer of the settings: the
// window forwards its widgets' signals here and mirrors the state back.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "core/DialerDocument.h"
#include "core/EditHistory.h"

namespace daverar {

inline constexpr int kTableColumnCount = 5;
// Reaction-table column widths in pixels at 96 dots per inch. The row
// numbers need little room; the event, reaction and subscriber columns (and
// the boxes above them) are wide enough for their longest items, "Pobudzenie
// We 1", "CLIP + SMS" and a subscriber with a 16-character number, so that
// they are read whole; the SMS column gives up what they take, the SMS box
// scrolling its text as before.
inline constexpr std::array<int, kTableColumnCount> kColumnWidthsAt96Dpi{24, 116, 90, 153, 132};

// What the subscriber editors show: number box and the three spin boxes.
struct SubscriberEditors {
  std::string number;
  int ringTime = 60;  // the spin boxes' own start values, before New settings runs
  int pauseTime = 30;
  int repeatCount = 3;
};

// What the row editors above the reaction table show.
struct RowEditors {
  int eventIndex = -1;     // into lists.events, -1 = no selection
  int reactionIndex = -1;  // into lists.reactions
  int targetIndex = -1;    // into targetList
  std::string smsText;
};

class MainWindowModel {
 public:
  // Creating the main window runs New settings once, with the SMS centre
  // still empty, so the prefix and the header start from their built-in texts.
  explicit MainWindowModel(int pixelsPerInch = 96);

  // The settings edited, and what is done to them as a whole.
  DialerDocument& document() { return document_; }
  const DialerDocument& document() const { return document_; }
  const DialerSettings& settings() const { return document_.settings(); }
  const ItemLists& lists() const { return document_.lists(); }
  const std::vector<std::string>& targetList() const { return document_.targetList(); }  // ComboBoxTelSMS entries
  // Edits not yet saved to the settings file (see DialerDocument::modified).
  bool modified() const { return document_.modified(); }

  std::array<std::string, kTableColumnCount> header;  // row 0 of the reaction table
  std::array<int, kTableColumnCount> columnWidths{};

  // Editors' state.
  int currentSubscriber = 1;  // 1..8, the selected tab
  int currentRow = 1;         // 1..64, the reaction table's current row
  SubscriberEditors subscriberEditors;
  RowEditors rowEditors;
  bool rowSyncEnabled = false;

  // Applies a language-file entry: list items, tab captions, the number
  // prefix (the document's) and the table header cells.
  void applyLanguageEntry(const KeyEntry& entry, const std::string& value);

  // "Nowe ustawienia": every setting back to its default (the password
  // stays), the file name forgotten, subscriber 1 and the current row shown.
  void newSettings();

  // ---- the operator's edits of single values
  void setPassword(std::string_view text);
  void setPin(std::string_view text);
  void setSmsCentre(std::string_view text);
  // The operator button n (1..3) puts that operator's SMS centre in, as it stands.
  void fillOperatorCentre(int n, const TextTable& texts);
  void setTestTime(int j, std::string_view text);
  void choosePhoneModel(int index);
  void chooseArmingMode(int index);
  void setLine7Delayed(bool on);
  void setLine6AllDay(bool on);
  void setLoudArming(bool on);
  void setOut3Timed(bool on);
  void setOut3Time(int seconds);
  void setMaxEventsPerHour(int count);
  void setSignalTime(int seconds);

  // The tab strip now shows subscriber k (1..8): the editors load it.
  void showSubscriber(int k);

  // The number box's text changed (typed, or loaded by showSubscriber). A
  // text equal to the box's current one is no change and runs nothing.
  void setNumberText(std::string_view text);

  // The reaction table's current row becomes r (1..64); selecting the row
  // that is already current reloads nothing.
  void selectRow(int r);

  // Loads the row editors from the current row with rowSyncEnabled off.
  void reloadRowEditors();

  // The operator's choices in the row editors. Choosing the first reaction
  // ("no reaction") also empties the row's target and SMS text; the editors
  // keep showing theirs until another row is loaded.
  void chooseEvent(int index);
  void chooseReaction(int index);
  void chooseTarget(int index);
  // The SMS box's text changed; written to the row only while rowSyncEnabled.
  void setSmsText(std::string_view text);

  // Spin boxes of the current subscriber; a value is kept inside the box's range.
  void setRingTime(int seconds);
  void setPauseTime(int seconds);
  void setRepeatCount(int count);

  // Delete in the reaction table: the rows below the current one move up one
  // place, row 64 becomes empty, the current row's editors are reloaded.
  void deleteCurrentRow();

  // ---- the document as a whole, with the editors following
  // Checks the settings and rebuilds the image; the first failure otherwise.
  std::optional<OperatorMessage> encode(const TextTable& texts) { return document_.encode(texts); }
  // Every problem encode() would refuse, then notes on settings that will not reach the dialer.
  std::vector<Finding> checkSettings(const TextTable& texts) const { return document_.checkSettings(texts); }

  // A read from the dialer ended. Only a read that brought every block is
  // loaded (New settings, then the image); anything else would load whatever
  // the image held before. The row editors are reloaded either way.
  std::optional<OperatorMessage> readEnded(bool completed, const TextTable& texts);

  // Opens a settings file's bytes: all or nothing. On success the settings
  // are the file's, in the current language, row 1 and subscriber 1 are
  // shown. On an error nothing has changed.
  std::optional<SettingsFileError> openSettings(std::string_view data, std::string path);

  // Compares the image read from the dialer with the settings; the subscriber
  // the result names (or the current one when all is equal) is shown.
  VerifyResult verify(const TextTable& texts);
  // Every difference between the image read and the settings, the first being verify()'s.
  std::vector<Finding> allDifferences(const TextTable& texts) const { return document_.allDifferences(texts); }

  // Brings what a failure names into view: its row (selected, editors
  // loaded) and its subscriber (tab selected, editors loaded).
  void showFailure(const FocusTarget& focus);

  // ---- undo and redo
  // Every change of the settings made through this model is a step that can
  // be taken back: each edit, row choice and row deletion, New settings, an
  // open and a read. Typing in one box (or spinning one spin box) is one step
  // until another change, a change of subscriber or row, or closeStep().
  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }
  // The settings as before the last step (after the step undone last), the
  // subscriber and row where it was made shown. A step that changed the file
  // the settings belong to (New, open, read) takes that back too, so a save
  // never writes undone settings over the file that was opened. False when
  // there is nothing to take back (to make again).
  bool undo();
  bool redo();
  // The operator left the box: the next change is a step of its own.
  void closeStep() { history_.closeStep(); }
  // Nothing to take back: the settings the program starts with.
  void clearHistory() { history_.clear(); }

  // The number that a table cell of column 0 shows.
  static std::string rowNumberText(int row) { return std::to_string(row); }

 private:
  DialerDocument document_;
  int pixelsPerInch_;

  // Loads a spin box as a spin box does: the value shown is the field's,
  // brought into the box's range.
  void loadSpin(int& shown, int value, IntRange range);
  void newSettingsNow();
  // The subscriber editors show subscriber k's fields as they stand.
  void loadSubscriberEditors(int k);

  // Runs one change of the settings and records it as a step; a change made
  // inside another is part of that one.
  template <class Apply>
  void change(const std::string& mergeKey, Apply&& apply) {
    if (changing_) {
      apply();
      return;
    }
    changing_ = true;
    EditStep step{state(), {}, place(), {}};
    apply();
    changing_ = false;
    step.after = state();
    step.placeAfter = place();
    history_.record(std::move(step), mergeKey);
  }
  EditState state() const { return {settings(), document_.fileName()}; }
  EditPlace place() const { return {currentSubscriber, currentRow}; }
  void restore(const EditStep& step, bool forward);

  EditHistory history_;
  bool changing_ = false;
};

}  // namespace daverar
