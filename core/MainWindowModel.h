#pragma once
// The main window as a presentation model: the settings it edits, the state
// beside them (prefixes, file name, lists, table header), what its shared
// editors show, and the rules that tie editors and settings together. The
// window forwards its widgets' signals here and mirrors the state back; the
// command-line companion drives the same model, so both see the same thing.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "core/DeviceImage.h"
#include "core/DialerSettings.h"
#include "core/EncodeFailure.h"
#include "core/ImageVerifier.h"
#include "core/TextTable.h"

namespace daverar {

inline constexpr int kTableColumnCount = 5;
// Reaction-table column widths in pixels at 96 dots per inch.
inline constexpr std::array<int, kTableColumnCount> kColumnWidthsAt96Dpi{32, 110, 85, 134, 154};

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

  DialerSettings settings;
  ItemLists lists;
  std::string numberPrefix{kDefaultNumberPrefix};
  std::string targetPrefix = "Ab";
  std::string settingsFileName;  // a path, so in the file system's UTF-8 rather than Windows-1250
  std::array<std::string, kTableColumnCount> header;  // row 0 of the reaction table
  std::array<int, kTableColumnCount> columnWidths{};

  // Editors' state.
  int currentSubscriber = 1;  // 1..8, the selected tab
  int currentRow = 1;         // 1..64, the reaction table's current row
  SubscriberEditors subscriberEditors;
  std::vector<std::string> targetList;  // ComboBoxTelSMS entries
  RowEditors rowEditors;
  bool rowSyncEnabled = false;

  // Applies the model's share of a language-file entry: list items, tab
  // captions, the number prefix and the table header cells.
  void applyLanguageEntry(const KeyEntry& entry, const std::string& value);

  // "Nowe ustawienia": every setting back to its default (the password
  // stays), the file name forgotten, subscriber 1 and the current row shown.
  void newSettings();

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

  // Show row r: it becomes the current row (loading its editors unless it
  // already was) and the window selects its columns 1..4.
  void showRow(int r) { selectRow(r); }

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

  // The dialer's configuration image, owned beside the settings.
  DeviceImage image;

  // Validates the settings and rebuilds the image; the first failure otherwise.
  std::optional<EncodeFailure> encode(const TextTable& texts);

  // After a completed read: New settings, then the image loaded into the
  // settings. A password mismatch leaves the defaults and says so.
  std::optional<EncodeFailure> loadReadImage(const TextTable& texts);

  // Opens a settings file's bytes: all or nothing. On success the settings
  // are the file's (password and the fields the file does not restore kept),
  // the file name is `path`, row 1 and subscriber 1 are shown. On a bad
  // number the conversion error is returned and nothing has changed.
  std::optional<std::string> openSettings(std::string_view data, std::string path);
  // The settings file's bytes for the current settings.
  std::string settingsFileData() const;

  // Compares the image read from the dialer with the settings.
  VerifyResult verify(const TextTable& texts) const;

  // Brings what a failure names into view: its row (selected, editors
  // loaded) and its subscriber (tab selected, editors loaded).
  void showFailure(const FocusTarget& focus);

  // The number that a table cell of column 0 shows.
  static std::string rowNumberText(int row) { return std::to_string(row); }

 private:
  int pixelsPerInch_;

  // Loads a spin box as a spin box does: the value is brought into range, and
  // when that changes what the box shows, the shown value is written back.
  void loadSpin(int& shown, int& field, int value, IntRange range);
  void rebuildTargetList();
};

}  // namespace daverar
