#pragma once
// The programming window: the port to use, the progress of the transfer, and
// the start and close/stop buttons. A device operation sets the direction and
// the start button's caption and shows the window modally; the operator
// presses start; the window runs the transfer and closes at its end.
// Beside the gauge it shows the percentage, and below it the blocks done and
// the time left. A transfer that went through keeps its outcome (blocks, time
// taken, where the backup went) in view until the installer puts it away:
// Close, then the default button, with the mouse, Enter or Esc, or the
// frame's close button. Start stays off meanwhile, so a second Enter runs no
// second transfer. A transfer that failed says why in an error box, and the
// window closes once that is acknowledged.
//
// Controls of its own, named like the dialer's: LabelProcent (percent),
// LabelStan (state: blocks, time left, outcome), CheckBoxKopia (backup) and
// CheckBoxSprawdz (check after programming).
//
// For a write, "Back up the dialer first" (CheckBoxKopia, kept in the options
// file) makes Start read the dialer whole into an image of its own and keep
// that in a file (see DialerBackup) before anything is written; the status
// line names the phase that runs. A backup that does not complete, or whose
// file cannot be written, ends the command with nothing sent to the dialer.
//
// "Check the dialer after programming" (CheckBoxSprawdz, kept in the options
// file too) follows a write that went through with a read of the whole dialer
// into another image of its own, compared with the image sent: only the same
// bytes in every block make the command a success. The first block that
// differs is named in an error box, and the dialer is to be programmed again.
// With both switches on, a command is backup, write, check; while the write
// runs, the time left counts the check to come.
//
// The port list offers "COM 1" to "COM 9", each with the device behind it or
// marked as missing ("COM 1 — /dev/ttyS0", "COM 3 — brak"), and, after them,
// every other serial port the system reports (a USB adapter), looked up again
// each time the list opens. The COM entries keep their places 0..8 (the
// options file keeps the index). A chosen port that has gone (the adapter
// pulled out, or not plugged in when the program starts) stays chosen, marked
// as missing, until the installer chooses another.

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BlockTransfer.h"
#include "core/LanguageFile.h"
#include "core/TextTable.h"
#include "platform/PortList.h"
#include "platform/TransferRunner.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace daverar {

class Dialogs;

class ProgrammingWindow : public QDialog, public LanguageSink {
  Q_OBJECT

 public:
  ProgrammingWindow(const TextTable& texts, Dialogs& dialogs, QWidget* parent = nullptr);

  void applyEntry(const KeyEntry& entry, const std::string& value) override;
  void presetPort(int portNumber) override;

  // Selected entry of the port list, 0 for "COM 1"; -1 when none is selected.
  int selectedPortIndex() const;
  void selectPortIndex(int index);

  // Where the system's ports come from (which of COM 1..9 have a device
  // behind them, and the entries after them); the system's list unless a
  // test hands in another. The list is built anew from it.
  void setPortSource(PortSource source);
  // Marks COM 1..9 anew and builds the entries after them from the port
  // source; the chosen port stays chosen.
  void refreshPorts();
  // The chosen port other than COM 1..9, empty when COM n or nothing is chosen.
  QString chosenDevice() const;
  // The choice as the options file keeps it: the COM n index (while another
  // port is chosen, the COM n chosen last, for older copies of the program)
  // and the other port's device, if one is chosen.
  int portIndexToKeep() const;
  void restorePortChoice(int portIndex, const QString& device);

  // Shows the window modally for one device operation: the transfer's
  // direction, the image it reads from or writes into, and the start
  // button's caption. Returns once the window is closed (after a success,
  // once the installer has put its outcome away); true only when a transfer
  // ran through every block.
  bool runDeviceOperation(LinkMode mode, DeviceImage& image, const std::string& startCaption);

  // "Back up the dialer first": the switch, and where its backups go — the
  // folder, and the settings' file whose name the backup's carries (empty for
  // settings never saved). The file is named when Start is pressed.
  bool backupBeforeWrite() const;
  void setBackupBeforeWrite(bool on);
  void setBackupNaming(const QString& folder, const QString& settingsFile);
  // "Check the dialer after programming".
  bool verifyAfterWrite() const;
  void setVerifyAfterWrite(bool on);
  // The backup the last command wrote, empty when it wrote none.
  const QString& backupFile() const { return backupFile_; }

  // Pressed start and not stop since; kept while the window is hidden.
  bool started() const { return started_; }
  // The last transfer finished all 601 blocks.
  bool transferCompleted() const { return completed_; }
  bool transferRunning() const { return runner_.running(); }
  // A transfer went through and its outcome waits for the installer.
  bool outcomeShown() const { return outcomeShown_; }

 signals:
  // The operator chose another port; the options file records it.
  void portChangedByOperator();
  // The operator switched the backup on or off; the options file records it.
  void backupChoiceChangedByOperator();
  // The operator switched the check after programming on or off.
  void verifyChoiceChangedByOperator();
  // A transfer has ended and the window shows its outcome; completed: every
  // block went through, and the outcome waits for the installer to put it
  // away. Otherwise an error box, if one is due, follows.
  void transferEnded(bool completed);

 public slots:
  void onStart();
  void onCloseOrStop();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void hideEvent(QHideEvent* event) override;

 private slots:
  void onPortChosen(int index);

 private:
  // Which transfer of the command runs: the backup's read, the operation
  // itself (the only one when there is neither backup nor check), then the
  // check's read.
  enum class Phase { kBackup, kOperation, kVerify };

  void placeControls();
  void setIdle();
  bool commandRunning() const { return runner_.running() || phasePending_; }
  // Starts the running phase's transfer; false when the port could not be opened.
  bool startPhase();
  // The phase set in phase_ starts from the event loop; startPendingPhase() starts it.
  void queuePhase();
  void startPendingPhase();
  void startVerify();
  void onBlockDone(int blocksDone);
  void onFinished(TransferRunner::Outcome outcome, const QString& detail);
  void onBackupFinished(TransferRunner::Outcome outcome, const QString& detail);
  // Ends the command after a backup that did not complete: the reason, and
  // that the dialer was not written.
  // readBegun: the status line tells how far the read got.
  void endWithoutBackup(const QString& caption, const QString& reason, bool readBegun = true);
  // The status line of the phase that runs, named when there are two.
  QString phaseLine(const QString& line) const;
  // "Kopia zapasowa w pliku backups/...": the backup the write keeps; its
  // file fits a line of `width` when given one, shortened in the middle if need be.
  QString backupNote(int width = 0) const;
  QString portErrorText(TextKey key) const;
  // The installer has seen the success: the window closes.
  void putOutcomeAway();
  // What a transfer that timed out, lost its port or got bad data tells, for
  // a box captioned MSG_P; the backup's read and the operation say it alike.
  QString linkFailureText(TransferRunner::Outcome outcome, const QString& detail) const;
  void selectDevice(const QString& device);
  // The language's word for a port without a device behind it.
  QString absentWord() const;
  // The language's template with the figures put in, for a label.
  QString filled(TextKey key, const std::vector<std::string>& figures) const;
  // The language's template with a text in place of %1.
  QString filledWith(TextKey key, const QString& text) const;

 public:
  QGroupBox* GroupBoxCOM;
  QLabel* LabelCOM;
  QComboBox* ComboBoxRS;
  QGroupBox* GroupBoxStatus;
  QProgressBar* GaugeProgres;
  QLabel* LabelProcent;
  QLabel* LabelStan;
  QCheckBox* CheckBoxKopia;
  QCheckBox* CheckBoxSprawdz;
  QPushButton* ButtonProgramowanie;
  QPushButton* ButtonZamknij;

 private:
  const TextTable& texts_;
  Dialogs& dialogs_;
  TransferRunner runner_;
  LinkMode linkMode_ = LinkMode::kWrite;
  DeviceImage* image_ = nullptr;
  int portNumber_ = 1;
  QString transferDevice_;  // the chosen port other than COM n the transfer runs on, if it is one
  PortSource portSource_ = systemSerialPorts;
  int lastComIndex_ = 0;  // the COM n chosen last, kept while another port is chosen
  Phase phase_ = Phase::kOperation;
  bool backingUp_ = false;     // this command backs the dialer up before writing it
  bool verifying_ = false;     // this command reads the dialer back after writing it
  bool phasePending_ = false;  // a phase has ended well; the next starts from the event loop
  DeviceImage backupImage_;    // what the dialer held; the image to write stays untouched
  DeviceImage readBack_;       // what the dialer holds after the write, compared with the image sent
  std::int64_t writeMs_ = 0;   // the write's time, counted into a checked write's
  QString backupFolder_;
  QString backupSettingsFile_;
  QString backupTarget_;  // where the running backup goes
  QString backupFile_;    // the backup the last command wrote
  bool started_ = false;
  bool completed_ = false;
  bool outcomeShown_ = false;  // a success on screen until the installer puts it away
};

}  // namespace daverar
