#include "ui/ProgrammingWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

#include "core/TransferProgress.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"

namespace daverar {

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
  setFixedSize(347, 197);

  const QString portCaption = toQt(texts_.text("COMPORT"));
  GroupBoxCOM = new QGroupBox(literalMnemonicText(portCaption), this);
  GroupBoxCOM->setObjectName("GroupBoxCOM");
  GroupBoxCOM->setGeometry(8, 4, 331, 56);
  LabelCOM = new QLabel(portCaption, GroupBoxCOM);
  LabelCOM->setObjectName("LabelCOM");
  LabelCOM->setTextFormat(Qt::PlainText);
  LabelCOM->setGeometry(12, 22, 130, 22);
  ComboBoxRS = new QComboBox(GroupBoxCOM);
  ComboBoxRS->setObjectName("ComboBoxRS");
  ComboBoxRS->setGeometry(190, 22, 129, 22);
  for (int n = 1; n <= 9; ++n) ComboBoxRS->addItem(QStringLiteral("COM %1").arg(n));
  ComboBoxRS->setCurrentIndex(0);
  connect(ComboBoxRS, &QComboBox::activated, this, &ProgrammingWindow::onPortChosen);

  GroupBoxStatus = new QGroupBox(literalMnemonicText(toQt(texts_.text("STATUS"))), this);
  GroupBoxStatus->setObjectName("GroupBoxStatus");
  GroupBoxStatus->setGeometry(8, 64, 331, 90);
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
  LabelStan->setGeometry(12, 50, 307, 34);
  LabelStan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelStan->setWordWrap(true);
  // The percentage is the gauge's own figure, so the two never disagree.
  connect(GaugeProgres, &QProgressBar::valueChanged, LabelProcent,
          [this](int percent) { LabelProcent->setText(QStringLiteral("%1 %").arg(percent)); });
  LabelProcent->setText(QStringLiteral("0 %"));

  ButtonProgramowanie = new QPushButton(this);
  ButtonProgramowanie->setObjectName("ButtonProgramowanie");
  ButtonProgramowanie->setGeometry(60, 162, 100, 27);
  ButtonZamknij = new QPushButton(this);
  ButtonZamknij->setObjectName("ButtonZamknij");
  ButtonZamknij->setGeometry(187, 162, 100, 27);
  ButtonZamknij->setAutoDefault(false);
  connect(ButtonProgramowanie, &QPushButton::clicked, this, &ProgrammingWindow::onStart);
  connect(ButtonZamknij, &QPushButton::clicked, this, &ProgrammingWindow::onCloseOrStop);

  connect(&runner_, &TransferRunner::progressChanged, GaugeProgres, &QProgressBar::setValue);
  connect(&runner_, &TransferRunner::blockDone, this, &ProgrammingWindow::onBlockDone);
  connect(&runner_, &TransferRunner::finished, this, &ProgrammingWindow::onFinished);
  outcomeShown_.setSingleShot(true);
  connect(&outcomeShown_, &QTimer::timeout, this, &ProgrammingWindow::closeAfterSuccess);
}

void ProgrammingWindow::applyEntry(const KeyEntry& entry, const std::string& value) {
  const QString text = toQt(value);
  const TextKey key(entry);
  if (key == "PROG_PRG_NAME") {
    setWindowTitle(text);
  } else if (key == "COMPORT") {
    GroupBoxCOM->setTitle(literalMnemonicText(text));
    LabelCOM->setText(text);
  } else if (key == "STATUS") {
    GroupBoxStatus->setTitle(literalMnemonicText(text));
  }
}

void ProgrammingWindow::presetPort(int portNumber) { selectPortIndex(portNumber - 1); }

int ProgrammingWindow::selectedPortIndex() const { return ComboBoxRS->currentIndex(); }

void ProgrammingWindow::selectPortIndex(int index) {
  ComboBoxRS->setCurrentIndex(index >= 0 && index < ComboBoxRS->count() ? index : -1);
}

void ProgrammingWindow::onPortChosen(int) { emit portChangedByOperator(); }

bool ProgrammingWindow::runDeviceOperation(LinkMode mode, DeviceImage& image, const std::string& startCaption) {
  linkMode_ = mode;
  image_ = &image;
  completed_ = false;
  ButtonProgramowanie->setText(literalMnemonicText(toQt(startCaption)));
  LabelStan->clear();
  setIdle();
  exec();
  image_ = nullptr;
  return completed_;
}

void ProgrammingWindow::setIdle() {
  ComboBoxRS->setEnabled(true);
  ButtonProgramowanie->setEnabled(true);
  ButtonZamknij->setText(literalMnemonicText(toQt(texts_.text("CLOSE_DT"))));
}

void ProgrammingWindow::onStart() {
  if (runner_.running() || !image_) return;
  GaugeProgres->setValue(0);
  started_ = true;
  completed_ = false;
  portNumber_ = ComboBoxRS->currentIndex() + 1;  // no entry selected gives "COM 0", which no port has
  ComboBoxRS->setEnabled(false);
  ButtonZamknij->setText(literalMnemonicText(toQt(texts_.text("STOP_DT"))));
  ButtonProgramowanie->setEnabled(false);
  LabelStan->setText(filled("PROG_BLOCKS", {"0", std::to_string(layout::kBlockCount)}));

  if (const Result<> started = runner_.start(linkMode_, *image_, portNumber_); !started) {
    // The device behind the number, so the installer knows which one was tried.
    showPortError("MSG_P_COM",
                  QStringLiteral(" (%1)\n").arg(SerialPort::deviceNameFor(portNumber_)) + started.error());
    LabelStan->clear();  // nothing was sent
    setIdle();
    done(QDialog::Rejected);
  }
}

QString ProgrammingWindow::filled(TextKey key, const std::vector<std::string>& figures) const {
  return toQt(fillIn(texts_.text(key), figures));
}

// "298 of 601 blocks, about 6 s left": the time once the pace is known.
void ProgrammingWindow::onBlockDone(int blocksDone) {
  QString line = filled("PROG_BLOCKS", {std::to_string(blocksDone), std::to_string(layout::kBlockCount)});
  if (const auto left = timeLeftMs(blocksDone, layout::kBlockCount, runner_.elapsedMs()))
    line += QStringLiteral(", ") + filled("PROG_LEFT", {formatTimeLeft(*left)});
  LabelStan->setText(line);
}

void ProgrammingWindow::onFinished(TransferRunner::Outcome outcome, const QString& detail) {
  const bool completed = outcome == TransferRunner::Outcome::kCompleted;
  const TextKey summary = !completed ? TextKey("PROG_BREAK")
                          : linkMode_ == LinkMode::kWrite ? TextKey("PROG_DONE_WRITE")
                                                          : TextKey("PROG_DONE_READ");
  LabelStan->setText(filled(summary, {std::to_string(runner_.blocksDone()), std::to_string(layout::kBlockCount),
                                      formatSeconds(runner_.elapsedMs(), fromQt(QLocale().decimalPoint()))}));

  if (completed) {
    // The outcome stays in view for a moment; the window then closes itself.
    completed_ = true;
    ButtonZamknij->setText(literalMnemonicText(toQt(texts_.text("CLOSE_DT"))));
    outcomeShown_.start(outcomeShownMs_);
    emit transferEnded(true);
    return;
  }

  // Once a write command has gone out, a write that ends early has left the
  // dialer with some blocks of the new settings and the rest of the old ones.
  const bool partlyProgrammed = linkMode_ == LinkMode::kWrite && runner_.dataWritten();
  const QString partly =
      partlyProgrammed ? QStringLiteral("\n\n") + toQt(texts_.text("MSG_P_PARTIAL")) : QString();
  setIdle();
  emit transferEnded(false);
  switch (outcome) {
    case TransferRunner::Outcome::kCompleted: break;
    case TransferRunner::Outcome::kStopped:
      if (partlyProgrammed) dialogs_.error(this, windowTitle(), toQt(texts_.text("MSG_P_PARTIAL")));
      break;
    case TransferRunner::Outcome::kTimedOut: showPortError("MSG_P_TIMEOUT", partly); break;
    case TransferRunner::Outcome::kPortLost: showPortError("MSG_P_LOST", QStringLiteral(":\n") + detail + partly); break;
    case TransferRunner::Outcome::kBadData:
      dialogs_.error(this, toQt(texts_.text("MSG_P")),
                     toQt(texts_.text("MSG_P_DATA")) + QStringLiteral(" \"") + detail + QStringLiteral("\""));
      break;
  }
  // The window closes at the end of every transfer.
  done(QDialog::Rejected);
}

void ProgrammingWindow::closeAfterSuccess() {
  outcomeShown_.stop();
  setIdle();
  done(QDialog::Accepted);
}

// "MSG_P_COM 3" and the like, under the caption MSG_P with the error icon.
void ProgrammingWindow::showPortError(TextKey key, const QString& suffix) {
  dialogs_.error(this, toQt(texts_.text("MSG_P")),
                 toQt(texts_.text(key)) + QStringLiteral(" %1").arg(portNumber_) + suffix);
}

void ProgrammingWindow::onCloseOrStop() {
  // While a success is shown the transfer is over: the button only puts it away.
  if (outcomeShown_.isActive()) {
    closeAfterSuccess();
    return;
  }
  started_ = false;
  GaugeProgres->setValue(0);
  if (runner_.running()) {
    runner_.stop();  // closes the port; the end of the transfer closes the window
    return;
  }
  done(QDialog::Rejected);
}

void ProgrammingWindow::closeEvent(QCloseEvent* event) {
  // While a transfer runs only the stop button ends it.
  if (runner_.running()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void ProgrammingWindow::reject() {
  if (runner_.running()) return;
  QDialog::reject();
}

void ProgrammingWindow::hideEvent(QHideEvent* event) {
  // Closed through its frame while a success was shown: nothing is left pending.
  if (outcomeShown_.isActive()) {
    outcomeShown_.stop();
    setIdle();
  }
  GaugeProgres->setValue(0);
  QDialog::hideEvent(event);
}

}  // namespace daverar
