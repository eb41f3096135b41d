#pragma once
// The programming window: the port to use, the progress of the transfer, and
// the start and close/stop buttons. A device operation sets the direction and
// the start button's caption and shows the window modally; the operator
// presses start; the window runs the transfer and closes itself at its end.
// Beside the gauge it shows the percentage, and below it the blocks done and
// the time left; a transfer that went through keeps its outcome (blocks and
// time taken) on screen for a moment before the window closes, so that the
// installer sees it succeed.
//
// Controls of its own, named like the dialer's: LabelProcent (percent) and
// LabelStan (state: blocks, time left, outcome).

#include <QDialog>
#include <QTimer>
#include <string>
#include <vector>

#include "core/BlockTransfer.h"
#include "core/LanguageFile.h"
#include "core/TextTable.h"
#include "platform/TransferRunner.h"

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

  // Shows the window modally for one device operation: the transfer's
  // direction, the image it reads from or writes into, and the start
  // button's caption. True only when a transfer ran through every block.
  bool runDeviceOperation(LinkMode mode, DeviceImage& image, const std::string& startCaption);

  // Pressed start and not stop since; kept while the window is hidden.
  bool started() const { return started_; }
  // The last transfer finished all 601 blocks.
  bool transferCompleted() const { return completed_; }
  bool transferRunning() const { return runner_.running(); }

  // How long a transfer's success stays on screen before the window closes
  // by itself; the close button closes it at once.
  static constexpr int kOutcomeShownMs = 2000;
  void setOutcomeShownMs(int milliseconds) { outcomeShownMs_ = milliseconds; }

 signals:
  // The operator chose another port; the options file records it.
  void portChangedByOperator();
  // A transfer has ended and the window shows its outcome; completed: every
  // block went through.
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
  void setIdle();
  void onBlockDone(int blocksDone);
  void onFinished(TransferRunner::Outcome outcome, const QString& detail);
  void closeAfterSuccess();
  void showPortError(TextKey key, const QString& suffix);
  // The language's template with the figures put in, for a label.
  QString filled(TextKey key, const std::vector<std::string>& figures) const;

 public:
  QGroupBox* GroupBoxCOM;
  QLabel* LabelCOM;
  QComboBox* ComboBoxRS;
  QGroupBox* GroupBoxStatus;
  QProgressBar* GaugeProgres;
  QLabel* LabelProcent;
  QLabel* LabelStan;
  QPushButton* ButtonProgramowanie;
  QPushButton* ButtonZamknij;

 private:
  const TextTable& texts_;
  Dialogs& dialogs_;
  TransferRunner runner_;
  LinkMode linkMode_ = LinkMode::kWrite;
  DeviceImage* image_ = nullptr;
  int portNumber_ = 1;
  bool started_ = false;
  bool completed_ = false;
  QTimer outcomeShown_;  // single shot: the success on screen, then the window closes
  int outcomeShownMs_ = kOutcomeShownMs;
};

}  // namespace daverar
