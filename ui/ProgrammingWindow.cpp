#include "ui/ProgrammingWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/TransferProgress.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "ui/DialerBackup.h"
#include "ui/Mnemonics.h"
#include "ui/PortComboBox.h"

namespace daverar {

namespace {

constexpr int kComEntries = 9;  // "COM 1".."COM 9" lead the list

// The window's height and its buttons' place. A write's status has two lines
// more (the phase it is in; at its end, a checked write's longer outcome and
// where the backup went), and its backup and check switches stand under it.
constexpr int kWidth = 347;
constexpr int kStatusHeight = 90;
constexpr int kStatusLabelHeight = 34;
constexpr int kButtonsTop = 162;
constexpr int kButtonsRow = 35;
constexpr int kSwitchRow = 26;

}  // namespace

ProgrammingWindow::ProgrammingWindow(const TextTable& texts, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), texts_(texts), dialogs_(dialogs) {
  setObjectName("FormProgramowanie");
  setWindowTitle(toQt(texts_.text("PROG_PRG_NAME")));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // Larger than the gauge alone needs: the percentage stands beside the gauge
  // and the line of blocks, time left and outcome under it, on one line in
  // either language.
  setFixedSize(kWidth, kButtonsTop + kButtonsRow);

  const QString portCaption = toQt(texts_.text("COMPORT"));
  GroupBoxCOM = new QGroupBox(literalMnemonicText(portCaption), this);
  GroupBoxCOM->setObjectName("GroupBoxCOM");
  GroupBoxCOM->setGeometry(8, 4, 331, 56);
  LabelCOM = new QLabel(literalMnemonicText(portCaption), GroupBoxCOM);
  LabelCOM->setObjectName("LabelCOM");
  LabelCOM->setTextFormat(Qt::PlainText);
  LabelCOM->setGeometry(12, 22, 130, 22);
  ComboBoxRS = new PortComboBox(GroupBoxCOM, [this] { refreshPorts(); });
  ComboBoxRS->setObjectName("ComboBoxRS");
  // Wide enough for a USB adapter's device and the start of its description.
  ComboBoxRS->setGeometry(150, 22, 169, 22);
  // refreshPorts() below adds what is behind each.
  for (int n = 1; n <= kComEntries; ++n) ComboBoxRS->addItem(QStringLiteral("COM %1").arg(n));
  ComboBoxRS->setCurrentIndex(0);
  connect(ComboBoxRS, &QComboBox::activated, this, &ProgrammingWindow::onPortChosen);
  LabelCOM->setBuddy(ComboBoxRS);  // Alt and the label's letter opens the way to the port list

  GroupBoxStatus = new QGroupBox(literalMnemonicText(toQt(texts_.text("STATUS"))), this);
  GroupBoxStatus->setObjectName("GroupBoxStatus");
  GroupBoxStatus->setGeometry(8, 64, 331, kStatusHeight);
  GaugeProgres = new QProgressBar(GroupBoxStatus);
  GaugeProgres->setObjectName("GaugeProgres");
  GaugeProgres->setGeometry(12, 24, 255, 20);
  GaugeProgres->setRange(0, 100);
  GaugeProgres->setValue(0);
  GaugeProgres->setTextVisible(false);
  GaugeProgres->setStyleSheet(QStringLiteral(
      "QProgressBar { border: 1px solid palette(mid); background: palette(base); }"
      "QProgressBar::chunk { background: #0000c0; }"));
  LabelProcent = new QLabel(GroupBoxStatus);
  LabelProcent->setObjectName("LabelProcent");
  LabelProcent->setTextFormat(Qt::PlainText);
  LabelProcent->setGeometry(271, 24, 48, 20);
  LabelProcent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelStan = new QLabel(GroupBoxStatus);
  LabelStan->setObjectName("LabelStan");
  LabelStan->setTextFormat(Qt::PlainText);
  LabelStan->setGeometry(12, 50, 307, kStatusLabelHeight);
  LabelStan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelStan->setWordWrap(true);
  // The percentage is the gauge's own figure, so the two never disagree.
  connect(GaugeProgres, &QProgressBar::valueChanged, LabelProcent,
          [this](int percent) { LabelProcent->setText(QStringLiteral("%1 %").arg(percent)); });
  LabelProcent->setText(QStringLiteral("0 %"));

  CheckBoxKopia = new QCheckBox(literalMnemonicText(toQt(texts_.text("PROG_BACKUP"))), this);
  CheckBoxKopia->setObjectName("CheckBoxKopia");
  CheckBoxKopia->setGeometry(16, kButtonsTop, 323, 22);
  CheckBoxKopia->hide();
  connect(CheckBoxKopia, &QCheckBox::clicked, this, &ProgrammingWindow::backupChoiceChangedByOperator);
  CheckBoxSprawdz = new QCheckBox(literalMnemonicText(toQt(texts_.text("PROG_VERIFY"))), this);
  CheckBoxSprawdz->setObjectName("CheckBoxSprawdz");
  CheckBoxSprawdz->setGeometry(16, kButtonsTop + kSwitchRow, 323, 22);
  CheckBoxSprawdz->hide();
  connect(CheckBoxSprawdz, &QCheckBox::clicked, this, &ProgrammingWindow::verifyChoiceChangedByOperator);

  ButtonProgramowanie = new QPushButton(this);
  ButtonProgramowanie->setObjectName("ButtonProgramowanie");
  ButtonProgramowanie->setGeometry(60, kButtonsTop, 100, 27);
  ButtonZamknij = new QPushButton(this);
  ButtonZamknij->setObjectName("ButtonZamknij");
  ButtonZamknij->setGeometry(187, kButtonsTop, 100, 27);
  ButtonZamknij->setAutoDefault(false);
  connect(ButtonProgramowanie, &QPushButton::clicked, this, &ProgrammingWindow::onStart);
  connect(ButtonZamknij, &QPushButton::clicked, this, &ProgrammingWindow::onCloseOrStop);

  connect(&runner_, &TransferRunner::progressChanged, GaugeProgres, &QProgressBar::setValue);
  connect(&runner_, &TransferRunner::blockDone, this, &ProgrammingWindow::onBlockDone);
  connect(&runner_, &TransferRunner::finished, this, &ProgrammingWindow::onFinished);
  refreshPorts();
}

void ProgrammingWindow::applyEntry(const KeyEntry& entry, const std::string& value) {
  const QString text = toQt(value);
  const TextKey key(entry);
  if (key == "PROG_PRG_NAME") {
    setWindowTitle(text);
  } else if (key == "COMPORT") {
    GroupBoxCOM->setTitle(literalMnemonicText(text));
    LabelCOM->setText(literalMnemonicText(text));
  } else if (key == "STATUS") {
    GroupBoxStatus->setTitle(literalMnemonicText(text));
  } else if (key == "PROG_BACKUP") {
    CheckBoxKopia->setText(literalMnemonicText(text));
  } else if (key == "PROG_VERIFY") {
    CheckBoxSprawdz->setText(literalMnemonicText(text));
  }
  assignMnemonics(this);
}

void ProgrammingWindow::presetPort(int portNumber) { selectPortIndex(portNumber - 1); }

int ProgrammingWindow::selectedPortIndex() const { return ComboBoxRS->currentIndex(); }

void ProgrammingWindow::selectPortIndex(int index) {
  ComboBoxRS->setCurrentIndex(index >= 0 && index < ComboBoxRS->count() ? index : -1);
  if (index >= 0 && index < kComEntries) lastComIndex_ = index;
}

QString ProgrammingWindow::chosenDevice() const {
  const int index = ComboBoxRS->currentIndex();
  return index >= kComEntries ? ComboBoxRS->itemData(index).toString() : QString();
}

int ProgrammingWindow::portIndexToKeep() const {
  const int index = ComboBoxRS->currentIndex();
  return index >= kComEntries ? lastComIndex_ : index;
}

void ProgrammingWindow::restorePortChoice(int portIndex, const QString& device) {
  selectPortIndex(portIndex);
  refreshPorts();
  if (!device.isEmpty()) selectDevice(device);
}

void ProgrammingWindow::setPortSource(PortSource source) {
  portSource_ = std::move(source);
  refreshPorts();
}

void ProgrammingWindow::refreshPorts() {
  const QString chosen = chosenDevice();
  // Rebuilding the entries is no choice of the operator's.
  const QSignalBlocker quiet(ComboBoxRS);
  const int current = ComboBoxRS->currentIndex();
  while (ComboBoxRS->count() > kComEntries) ComboBoxRS->removeItem(kComEntries);
  const QString absent = absentWord();
  for (const PortEntry& entry : listPorts(portSource_ ? portSource_() : std::vector<SystemPort>{})) {
    if (entry.comNumber > 0) ComboBoxRS->setItemText(entry.comNumber - 1, entry.label(absent));
    else ComboBoxRS->addItem(entry.label(absent), entry.device);
  }
  if (chosen.isEmpty())
    ComboBoxRS->setCurrentIndex(current < kComEntries ? current : -1);
  else
    selectDevice(chosen);
}

// A device the list does not hold is added, marked as missing: the
// installer sees what is chosen and that it is missing, and a transfer on it
// fails with the system's reason.
void ProgrammingWindow::selectDevice(const QString& device) {
  int index = -1;
  for (int i = kComEntries; i < ComboBoxRS->count() && index < 0; ++i)
    if (ComboBoxRS->itemData(i).toString() == device) index = i;
  if (index < 0) {
    ComboBoxRS->addItem(PortEntry{0, device, {}, false}.label(absentWord()), device);
    index = ComboBoxRS->count() - 1;
  }
  ComboBoxRS->setCurrentIndex(index);
}

QString ProgrammingWindow::absentWord() const { return toQt(texts_.text("COMPORT_ABSENT")); }

void ProgrammingWindow::onPortChosen(int index) {
  if (index >= 0 && index < kComEntries) lastComIndex_ = index;
  emit portChangedByOperator();
}

bool ProgrammingWindow::backupBeforeWrite() const { return CheckBoxKopia->isChecked(); }

void ProgrammingWindow::setBackupBeforeWrite(bool on) { CheckBoxKopia->setChecked(on); }

bool ProgrammingWindow::verifyAfterWrite() const { return CheckBoxSprawdz->isChecked(); }

void ProgrammingWindow::setVerifyAfterWrite(bool on) { CheckBoxSprawdz->setChecked(on); }

void ProgrammingWindow::setBackupNaming(const QString& folder, const QString& settingsFile) {
  backupFolder_ = folder;
  backupSettingsFile_ = settingsFile;
}

bool ProgrammingWindow::runDeviceOperation(LinkMode mode, DeviceImage& image, const std::string& startCaption) {
  linkMode_ = mode;
  image_ = &image;
  completed_ = false;
  backupFile_.clear();
  ButtonProgramowanie->setText(literalMnemonicText(toQt(startCaption)));
  LabelStan->clear();
  LabelStan->setToolTip(QString());
  placeControls();
  setIdle();
  // Enter starts, as long as no outcome is shown; the port list comes first.
  ButtonZamknij->setDefault(false);
  ButtonProgramowanie->setDefault(true);
  ComboBoxRS->setFocus();
  refreshPorts();  // a port plugged in or pulled out since the window was last shown
  exec();
  image_ = nullptr;
  return completed_;
}

// A read or a verify never changes the dialer: the backup and check switches are a write's alone.
void ProgrammingWindow::placeControls() {
  const bool writing = linkMode_ == LinkMode::kWrite;
  CheckBoxKopia->setVisible(writing);
  CheckBoxSprawdz->setVisible(writing);
  const int extraLine = writing ? 2 * LabelStan->fontMetrics().lineSpacing() : 0;
  GroupBoxStatus->resize(GroupBoxStatus->width(), kStatusHeight + extraLine);
  LabelStan->resize(LabelStan->width(), kStatusLabelHeight + extraLine);
  const int switchTop = kButtonsTop + extraLine;
  CheckBoxKopia->move(CheckBoxKopia->x(), switchTop);
  CheckBoxSprawdz->move(CheckBoxSprawdz->x(), switchTop + kSwitchRow);
  const int buttonsTop = switchTop + (writing ? 2 * kSwitchRow : 0);
  ButtonProgramowanie->move(ButtonProgramowanie->x(), buttonsTop);
  ButtonZamknij->move(ButtonZamknij->x(), buttonsTop);
  setFixedSize(kWidth, buttonsTop + kButtonsRow);
}

void ProgrammingWindow::setIdle() {
  ComboBoxRS->setEnabled(true);
  CheckBoxKopia->setEnabled(true);
  CheckBoxSprawdz->setEnabled(true);
  ButtonProgramowanie->setEnabled(true);
  ButtonZamknij->setText(literalMnemonicText(toQt(texts_.text("CLOSE_DT"))));
  assignMnemonics(this);  // the buttons' captions change with the command
}

void ProgrammingWindow::onStart() {
  if (commandRunning() || outcomeShown_ || !image_) return;
  GaugeProgres->setValue(0);
  started_ = true;
  completed_ = false;
  backupFile_.clear();
  LabelStan->setToolTip(QString());
  transferDevice_ = chosenDevice();
  // No entry selected gives "COM 0", which no port has.
  portNumber_ = transferDevice_.isEmpty() ? ComboBoxRS->currentIndex() + 1 : 0;
  ComboBoxRS->setEnabled(false);
  CheckBoxKopia->setEnabled(false);
  CheckBoxSprawdz->setEnabled(false);
  ButtonZamknij->setText(literalMnemonicText(toQt(texts_.text("STOP_DT"))));
  assignMnemonics(this);
  ButtonProgramowanie->setEnabled(false);

  backingUp_ = linkMode_ == LinkMode::kWrite && CheckBoxKopia->isChecked();
  verifying_ = linkMode_ == LinkMode::kWrite && CheckBoxSprawdz->isChecked();
  phase_ = backingUp_ ? Phase::kBackup : Phase::kOperation;
  if (backingUp_) {
    // A folder that cannot take the file, or a full disk, is found now, not
    // after the dialer has been read.
    Result<QString> target = newBackupPath(backupFolder_, QDateTime::currentDateTime(), backupSettingsFile_);
    const QString tried = target ? *target : backupFolder_;
    Result<> writable = target ? checkWritable(*target, layout::kImageSize) : Result<>(Failure{target.error()});
    if (!writable) {
      endWithoutBackup(windowTitle(),
                       toQt(texts_.text("MSG_F_BACKUP")) +
                           QStringLiteral(" „%1”:\n%2").arg(QDir::toNativeSeparators(tried), writable.error()),
                       false);
      return;
    }
    backupTarget_ = *target;
    backupImage_ = DeviceImage{};
  }
  if (!startPhase()) done(QDialog::Rejected);
}

bool ProgrammingWindow::startPhase() {
  GaugeProgres->setValue(0);
  LabelStan->setText(phaseLine(filled("PROG_BLOCKS", {"0", std::to_string(layout::kBlockCount)})));
  // The backup and the check read into images of their own; the one to write stays as it is.
  const LinkMode mode = phase_ == Phase::kOperation ? linkMode_ : LinkMode::kRead;
  DeviceImage& image = phase_ == Phase::kBackup ? backupImage_ : phase_ == Phase::kVerify ? readBack_ : *image_;
  const PortResult started = transferDevice_.isEmpty() ? runner_.start(mode, image, portNumber_)
                                                     : runner_.startOn(mode, image, transferDevice_);
  if (started) return true;
  // The device behind the number, so the installer knows which one was tried.
  QString text = portErrorText("MSG_P_COM") +
                 (transferDevice_.isEmpty() ? QStringLiteral(" (%1)\n").arg(SerialPort::deviceNameFor(portNumber_))
                                            : QStringLiteral("\n")) +
                 started.error();
  // The system says no more than "Permission denied"; what to do about it is ours to say.
  if (started.accessDenied()) text += QStringLiteral("\n\n") + toQt(texts_.text("MSG_P_ACCESS"));
  if (phase_ == Phase::kBackup) text += QStringLiteral("\n\n") + toQt(texts_.text("MSG_P_BACKUP_NONE"));
  if (!backupFile_.isEmpty()) text += QStringLiteral("\n\n") + backupNote();
  dialogs_.error(this, toQt(texts_.text("MSG_P")), text);
  LabelStan->clear();  // nothing was sent
  setIdle();
  return false;
}

QString ProgrammingWindow::phaseLine(const QString& line) const {
  if (!backingUp_ && !verifying_) return line;
  const TextKey phase = phase_ == Phase::kBackup    ? TextKey("PROG_PHASE_BACKUP")
                        : phase_ == Phase::kVerify ? TextKey("PROG_PHASE_VERIFY")
                                                   : TextKey("PROG_PHASE_WRITE");
  return filledWith(phase, line);
}

QString ProgrammingWindow::backupNote(int width) const {
  // Shown from the working directory, where the installer finds the folder,
  // unless it lies elsewhere.
  const QString relative = QDir::current().relativeFilePath(backupFile_);
  const QString shown = relative.startsWith(QStringLiteral("..")) ? QFileInfo(backupFile_).absoluteFilePath() : relative;
  QString file = QDir::toNativeSeparators(shown);
  if (width > 0) file = LabelStan->fontMetrics().elidedText(file, Qt::ElideMiddle, width - 2);
  return filledWith("PROG_BACKUP_SAVED", file);
}

QString ProgrammingWindow::filled(TextKey key, const std::vector<std::string>& figures) const {
  return toQt(fillIn(texts_.text(key), figures));
}

// Put in after the conversion: a file's name may hold letters Windows-1250 has not.
QString ProgrammingWindow::filledWith(TextKey key, const QString& text) const {
  return toQt(texts_.text(key)).replace(QStringLiteral("%1"), text);
}

// "298 of 601 blocks, about 6 s left": the time once the pace is known.
// A write to be checked has the whole read after it, counted at the write's
// pace: a read block is a little quicker, so the time is rather too long than
// too short.
void ProgrammingWindow::onBlockDone(int blocksDone) {
  QString line = filled("PROG_BLOCKS", {std::to_string(blocksDone), std::to_string(layout::kBlockCount)});
  const int checkToCome = phase_ == Phase::kOperation && verifying_ ? layout::kBlockCount : 0;
  if (const auto left = timeLeftMs(blocksDone, layout::kBlockCount + checkToCome, runner_.elapsedMs()))
    line += QStringLiteral(", ") + filled("PROG_LEFT", {formatTimeLeft(*left)});
  LabelStan->setText(phaseLine(line));
}

void ProgrammingWindow::onFinished(TransferRunner::Outcome outcome, const QString& detail) {
  if (phase_ == Phase::kBackup) {
    onBackupFinished(outcome, detail);
    return;
  }
  bool completed = outcome == TransferRunner::Outcome::kCompleted;
  if (completed && phase_ == Phase::kOperation && verifying_) {
    startVerify();
    return;
  }
  // The check's read came whole: the dialer holds the image sent, or the
  // first block it holds otherwise is named, after a status line of the read.
  const int differingBlock =
      completed && phase_ == Phase::kVerify ? firstDifferingBlock(readBack_, *image_).value_or(-1) : -1;
  const bool checked = completed && phase_ == Phase::kVerify && differingBlock < 0;
  const TextKey summary = !completed ? TextKey("PROG_BREAK")
                          : checked  ? TextKey("PROG_DONE_VERIFIED")
                          : linkMode_ == LinkMode::kWrite && phase_ == Phase::kOperation ? TextKey("PROG_DONE_WRITE")
                                                                                          : TextKey("PROG_DONE_READ");
  completed = completed && differingBlock < 0;
  // A checked write's time is the write's and the check's.
  const std::int64_t ms = runner_.elapsedMs() + (checked ? writeMs_ : 0);
  QString line = filled(summary, {std::to_string(runner_.blocksDone()), std::to_string(layout::kBlockCount),
                                  formatSeconds(ms, fromQt(QLocale().decimalPoint()))});
  if (completed && !backupFile_.isEmpty()) {
    // A long settings file name is shortened on screen; the hint has it whole.
    line += QStringLiteral("\n") + backupNote(LabelStan->width());
    LabelStan->setToolTip(QDir::toNativeSeparators(QFileInfo(backupFile_).absoluteFilePath()));
  }
  LabelStan->setText((backingUp_ || verifying_) && !completed ? phaseLine(line) : line);

  if (completed) {
    // The outcome stays in view until the installer puts it away: Close
    // becomes the default button, so Enter or Esc does, and Start stays off,
    // so a second Enter runs no second transfer.
    completed_ = true;
    outcomeShown_ = true;
    ButtonZamknij->setText(literalMnemonicText(toQt(texts_.text("CLOSE_DT"))));
    assignMnemonics(this);
    ButtonZamknij->setDefault(true);
    ButtonZamknij->setFocus();
    emit transferEnded(true);
    return;
  }

  // Once a write command has gone out, a write that ends early has left the
  // dialer with some blocks of the new settings and the rest of the old ones.
  const bool partlyProgrammed = linkMode_ == LinkMode::kWrite && runner_.dataWritten();
  // A dialer left half written can be given back what it held.
  const QString kept = backupFile_.isEmpty() ? QString() : QStringLiteral("\n\n") + backupNote();
  const QString partly =
      (partlyProgrammed ? QStringLiteral("\n\n") + toQt(texts_.text("MSG_P_PARTIAL")) : QString()) + kept;
  setIdle();
  emit transferEnded(false);
  switch (outcome) {
    case TransferRunner::Outcome::kCompleted:
      dialogs_.error(this, windowTitle(), filled("MSG_P_VERIFY_DIFF", {std::to_string(differingBlock)}) + kept);
      break;
    case TransferRunner::Outcome::kStopped:
      if (partlyProgrammed) dialogs_.error(this, windowTitle(), toQt(texts_.text("MSG_P_PARTIAL")) + kept);
      break;
    case TransferRunner::Outcome::kTimedOut:
    case TransferRunner::Outcome::kPortLost:
    case TransferRunner::Outcome::kRefused:
    case TransferRunner::Outcome::kBadData:  // a write's too, once the dialer echoed other data
      dialogs_.error(this, toQt(texts_.text("MSG_P")), linkFailureText(outcome, detail) + partly);
      break;
  }
  // The window closes at the end of every transfer.
  done(QDialog::Rejected);
}

// The read of the backup has ended: kept in its file, it lets the write
// begin; anything else ends the command with the dialer untouched.
void ProgrammingWindow::onBackupFinished(TransferRunner::Outcome outcome, const QString& detail) {
  switch (outcome) {
    case TransferRunner::Outcome::kCompleted: break;
    case TransferRunner::Outcome::kStopped:
      endWithoutBackup(windowTitle(), toQt(texts_.text("MSG_P_BACKUP_STOP")));
      return;
    case TransferRunner::Outcome::kTimedOut:
    case TransferRunner::Outcome::kPortLost:
    case TransferRunner::Outcome::kBadData:
    case TransferRunner::Outcome::kRefused:
      endWithoutBackup(toQt(texts_.text("MSG_P")), linkFailureText(outcome, detail));
      return;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(backupImage_.bytes.data()), backupImage_.bytes.size());
  if (const Result<> written = writeWholeFile(backupTarget_, bytes); !written) {
    endWithoutBackup(windowTitle(), toQt(texts_.text("MSG_F_BACKUP")) +
                                        QStringLiteral(" „%1”:\n%2").arg(QDir::toNativeSeparators(backupTarget_),
                                                                          written.error()));
    return;
  }
  backupFile_ = backupTarget_;
  phase_ = Phase::kOperation;
  queuePhase();
}

// The write has gone through: the dialer is read back whole.
void ProgrammingWindow::startVerify() {
  writeMs_ = runner_.elapsedMs();
  phase_ = Phase::kVerify;
  readBack_ = DeviceImage{};
  queuePhase();
}

// Not from inside the port's own signal: the next transfer opens the port afresh.
void ProgrammingWindow::queuePhase() {
  phasePending_ = true;
  GaugeProgres->setValue(0);
  LabelStan->setText(phaseLine(filled("PROG_BLOCKS", {"0", std::to_string(layout::kBlockCount)})));
  QMetaObject::invokeMethod(this, &ProgrammingWindow::startPendingPhase, Qt::QueuedConnection);
}

void ProgrammingWindow::startPendingPhase() {
  if (!phasePending_) return;  // stopped in between
  phasePending_ = false;
  if (!startPhase()) {
    emit transferEnded(false);
    done(QDialog::Rejected);
  }
}

void ProgrammingWindow::endWithoutBackup(const QString& caption, const QString& reason, bool readBegun) {
  if (readBegun) {
    const std::string seconds = formatSeconds(runner_.elapsedMs(), fromQt(QLocale().decimalPoint()));
    LabelStan->setText(phaseLine(filled(
        "PROG_BREAK", {std::to_string(runner_.blocksDone()), std::to_string(layout::kBlockCount), seconds})));
  } else {
    LabelStan->clear();  // nothing was sent
  }
  setIdle();
  emit transferEnded(false);
  dialogs_.error(this, caption, reason + QStringLiteral("\n\n") + toQt(texts_.text("MSG_P_BACKUP_NONE")));
  done(QDialog::Rejected);
}

void ProgrammingWindow::putOutcomeAway() {
  outcomeShown_ = false;
  setIdle();
  done(QDialog::Accepted);
}

QString ProgrammingWindow::linkFailureText(TransferRunner::Outcome outcome, const QString& detail) const {
  switch (outcome) {
    case TransferRunner::Outcome::kTimedOut: return portErrorText("MSG_P_TIMEOUT");
    case TransferRunner::Outcome::kPortLost: return portErrorText("MSG_P_LOST") + QStringLiteral(":\n") + detail;
    case TransferRunner::Outcome::kBadData:
      return toQt(texts_.text("MSG_P_DATA")) + QStringLiteral(" \"") + detail + QStringLiteral("\"");
    case TransferRunner::Outcome::kRefused: return toQt(texts_.text("MSG_P_REFUSED"));
    case TransferRunner::Outcome::kCompleted:
    case TransferRunner::Outcome::kStopped: break;
  }
  return QString();
}

// "MSG_P_COM 3" and the like, under the caption MSG_P with the error icon.
// The port messages end in "COM" for the number that follows; a port other
// than COM n is named by its device in place of both.
QString ProgrammingWindow::portErrorText(TextKey key) const {
  QString text = toQt(texts_.text(key));
  if (!transferDevice_.isEmpty() && text.endsWith(QStringLiteral(" COM"))) text.chop(4);
  const QString port = transferDevice_.isEmpty() ? QString::number(portNumber_) : transferDevice_;
  return text + QStringLiteral(" ") + port;
}

void ProgrammingWindow::onCloseOrStop() {
  // While a success is shown the transfer is over: the button only puts it away.
  if (outcomeShown_) {
    putOutcomeAway();
    return;
  }
  started_ = false;
  GaugeProgres->setValue(0);
  if (phasePending_) {
    // Between two phases: after the backup nothing has been written yet;
    // after the write the dialer is programmed, but not checked.
    phasePending_ = false;
    setIdle();
    emit transferEnded(false);
    done(QDialog::Rejected);
    return;
  }
  if (runner_.running()) {
    runner_.stop();  // closes the port; the end of the transfer closes the window
    return;
  }
  done(QDialog::Rejected);
}

void ProgrammingWindow::closeEvent(QCloseEvent* event) {
  // While a transfer runs only the stop button ends it.
  if (commandRunning()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);  // through reject()
}

// Esc and the frame's close button.
void ProgrammingWindow::reject() {
  if (commandRunning()) return;
  if (outcomeShown_) {
    putOutcomeAway();
    return;
  }
  QDialog::reject();
}

void ProgrammingWindow::hideEvent(QHideEvent* event) {
  // Hidden with a success on screen, not by the installer (the program
  // ends): nothing is left waiting.
  if (outcomeShown_) {
    outcomeShown_ = false;
    setIdle();
  }
  GaugeProgres->setValue(0);
  QDialog::hideEvent(event);
}

}  // namespace daverar
