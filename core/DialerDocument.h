#pragma once
// The settings being worked on, and everything done to them as a whole: New
// settings, open and save, encode to the dialer's image, decode a read, and
// verify. Values enter only through this class, and every range and list rule
// is applied where they enter, whether they come from an editor, a settings
// file or the dialer. The main window edits a document through its model; the
// command-line companion uses a document directly, so the two never disagree.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DeviceImage.h"
#include "core/DialerSettings.h"
#include "core/Finding.h"
#include "core/OperatorMessage.h"
#include "core/ImageVerifier.h"
#include "core/SettingsFile.h"
#include "core/TextTable.h"

namespace daverar {

class DialerDocument {
 public:
  DialerDocument();

  const DialerSettings& settings() const { return settings_; }
  const ItemLists& lists() const { return lists_; }
  // Numbers of a New settings start with this prefix ("+48" unless the language file says otherwise).
  const std::string& numberPrefix() const { return numberPrefix_; }
  // The first two characters of the second tab caption: rows name their subscriber with it.
  const std::string& targetPrefix() const { return targetPrefix_; }
  // The texts by which rows name subscribers 1..8 ("Ab3: +48600100200").
  const std::vector<std::string>& targetList() const { return targetList_; }
  // The file the settings were opened from or last saved to; a path in the
  // file system's encoding (UTF-8), empty for none.
  const std::string& fileName() const { return fileName_; }

  // The dialer's memory: built by encode(), filled by a read, sent by a write.
  const DeviceImage& image() const { return image_; }
  DeviceImage& image() { return image_; }

  // The document's share of a language-file entry: list items and the number prefix.
  void applyLanguageEntry(const KeyEntry& entry, const std::string& value);
  // An entry of any section of the language file: the lists that section
  // would show, so that a file saved under it opens under the current one.
  void applySectionEntry(const std::string& section, const KeyEntry& entry, const std::string& value);
  // The prefix goes back to the built-in one (an emptied SMS centre at New settings).
  void resetNumberPrefix() { numberPrefix_ = kDefaultNumberPrefix; }

  // Every setting back to its default but the password; the file name forgotten.
  void newSettings();

  // ---- single values, each brought into its range or list on entry
  void setPassword(std::string_view text);
  void setPin(std::string_view text);
  void setSmsCentre(std::string_view text);
  void setTestTime(int j, std::string_view text);  // j = 0 (A) .. 7 (H)
  void setPhoneModel(int index);                   // a list position; -1 for none
  void setArmingMode(int index);
  void setLine7Delayed(bool on);
  void setLine6AllDay(bool on);
  void setLoudArming(bool on);
  void setOut3Timed(bool on);
  void setOut3Time(int seconds);
  void setMaxEventsPerHour(int count);
  void setSignalTime(int seconds);

  // Subscriber k (1..8). A new number also renames every row's target that
  // refers to subscriber k and the target list's entry.
  void setSubscriberNumber(int k, std::string_view number);
  void setRingTime(int k, int seconds);
  void setPauseTime(int k, int seconds);
  void setRepeatCount(int k, int count);

  // Reaction row r (1..64). Choosing the list's first reaction ("no
  // reaction") also empties the row's target and SMS text.
  void setRowEvent(int r, std::string_view text);
  void setRowReaction(int r, int reactionIndex);
  void setRowTarget(int r, std::string_view text);
  void setRowSmsText(int r, std::string_view text);
  // The rows below r move up one place; row 64 becomes empty.
  void deleteRow(int r);

  // Whole settings from elsewhere (a test's fixture, a snapshot to go back
  // to), admitted under the same rules as a file's.
  void replaceSettings(DialerSettings settings);
  // A state the undo history kept: these settings, once admitted here, and
  // the file they belong to.
  void restore(DialerSettings settings, std::string fileName);

  // ---- the document as a whole
  // A settings file's bytes: all or nothing. On an error nothing has
  // changed; otherwise the settings are the file's (password and the fields
  // the file does not hold kept) and the file name is `path`. A file keeps
  // the event and reaction texts, and the subscriber tab's prefix in its
  // targets, of the language it was saved in: a text that the current list
  // lacks but a section of the language file holds comes in as the current
  // list's text at the same position. A text of neither stays as it is.
  std::optional<SettingsFileError> open(std::string_view data, std::string path);
  // The settings file's bytes for the current settings.
  std::string fileData() const;
  // The settings were written to `path`.
  void savedAs(std::string path) {
    fileName_ = std::move(path);
    markUnmodified();
  }

  // ---- unsaved changes
  // The settings differ, in anything a settings file holds, from what they
  // were when last made new, opened, saved, or read from the dialer. Writing
  // them to the dialer saves no file, so it changes nothing here. A value edited and edited back is no change, so the state
  // follows any way of going back to the saved settings. Settings that now
  // belong to another file than the saved ones (an undone Open) count as
  // changed: nothing says that file holds them.
  bool modified() const;
  // The settings as they stand are kept elsewhere now (New settings, a file,
  // a read): they become the ones compared against.
  void markUnmodified() {
    unmodifiedSettings_ = settings_;
    unmodifiedFileName_ = fileName_;
  }

  // Checks the settings and rebuilds the image; the first failure otherwise.
  std::optional<OperatorMessage> encode(const TextTable& texts);
  // Every problem encode() would refuse, the first being its refusal, then
  // notes on settings that will not reach the dialer. The image is left as it is.
  std::vector<Finding> checkSettings(const TextTable& texts) const;
  // After a completed read: New settings, then the image loaded into the
  // settings. A password mismatch leaves the defaults and says so.
  std::optional<OperatorMessage> decodeImage(const TextTable& texts);
  // Compares the image read from the dialer with the settings.
  VerifyResult verify(const TextTable& texts) const;
  // Every difference between the image and the settings; verify() reports the first.
  std::vector<Finding> allDifferences(const TextTable& texts) const;

 private:
  // The rules every value from outside passes: numbers to the nearest end
  // of their ranges, list positions without entry to none.
  void admit(DialerSettings& s) const;
  void rebuildTargetList();
  // The file's list texts in the current language.
  void takeInCurrentLanguage(DialerSettings& s) const;

  DialerSettings settings_;
  ItemLists lists_;
  std::string numberPrefix_{kDefaultNumberPrefix};
  std::string targetPrefix_ = "Ab";
  std::vector<std::string> targetList_;
  std::string fileName_;
  DialerSettings unmodifiedSettings_;
  std::string unmodifiedFileName_;
  DeviceImage image_;
  // Every section of the language file by name, in file order, with its lists.
  std::vector<std::pair<std::string, ItemLists>> sections_;
};

}  // namespace daverar
