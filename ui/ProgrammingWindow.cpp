#include "ui/ProgrammingWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "core/TransferProgress.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"

namespace daverar {

namespace {

constexpr int kComEntries = 9;  // "COM 1".."COM 9" lead the list

// The port list: asks for the system's ports each time it opens, and shows
// a long entry in its closed box cut short at the end, so that the device
// at its start stays readable.
class PortComboBox : public QComboBox {
 public:
  PortComboBox(QWidget* parent, std::function<void()> beforeOpening)
      : QComboBox(parent), beforeOpening_(std::move(beforeOpening)) {}

  void showPopup() override {
    beforeOpening_();
    // The open list is as wide as its longest entry needs, even when the
    // closed box is narrower.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    QComboBox::showPopup();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }

 private:
  std::function<void()> beforeOpening_;
};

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
  setFixedSize(347, 197);

  const QString portCaption = toQt(texts_.text("COMPORT"));
  GroupBoxCOM = new QGroupBox(literalMnemonicText(portCaption), this);
  GroupBoxCOM->setObjectName("GroupBoxCOM");
  GroupBoxCOM->setGeometry(8, 4, 331, 56);
  LabelCOM = new QLabel(portCaption, GroupBoxCOM);
  LabelCOM->setObjectName("LabelCOM");
  LabelCOM->setTextFormat(Qt::PlainText);
  LabelCOM->setGeometry(12, 22, 130, 22);
  ComboBoxRS = new PortComboBox(GroupBoxCOM, [this] { refreshPorts(); });
  ComboBoxRS->setObjectName("ComboBoxRS");
  // Wide enough for a USB adapter's device and the start of its description.
  ComboBoxRS->setGeometry(150, 22, 169, 22);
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

void ProgrammingWindow::refreshPorts() {
  const QString chosen = chosenDevice();
  // Rebuilding the entries is no choice of the operator's.
  const QSignalBlocker quiet(ComboBoxRS);
  const int current = ComboBoxRS->currentIndex();
  while (ComboBoxRS->count() > kComEntries) ComboBoxRS->removeItem(kComEntries);
  for (const PortEntry& entry : listPorts(portSource_ ? portSource_() : std::vector<SystemPort>{}))
    if (entry.comNumber == 0) ComboBoxRS->addItem(entry.label(), entry.device);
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
    ComboBoxRS->addItem(device + QStringLiteral(" — ") + toQt(texts_.text("COMPORT_ABSENT")), device);
    index = ComboBoxRS->count() - 1;
  }
  ComboBoxRS->setCurrentIndex(index);
}

void ProgrammingWindow::onPortChosen(int index) {
  if (index >= 0 && index < kComEntries) lastComIndex_ = index;
  emit portChangedByOperator();
}

bool ProgrammingWindow::runDeviceOperation(LinkMode mode, DeviceImage& image, const std::string& startCaption) {
  linkMode_ = mode;
  image_ = &image;
  completed_ = false;
  ButtonProgramowanie->setText(literalMnemonicText(toQt(startCaption)));
  LabelStan->clear();
  setIdle();
  refreshPorts();  // a port plugged in or pulled out since the window was last shown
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
  transferDevice_ = chosenDevice();
  // No entry selected gives "COM 0", which no port has.
  portNumber_ = transferDevice_.isEmpty() ? ComboBoxRS->currentIndex() + 1 : 0;
  ComboBoxRS->setEnabled(false);
  ButtonZamknij->setText(literalMnemonicText(toQt(texts_.text("STOP_DT"))));
  ButtonProgramowanie->setEnabled(false);
  LabelStan->setText(filled("PROG_BLOCKS", {"0", std::to_string(layout::kBlockCount)}));

  const Result<> started = transferDevice_.isEmpty() ? runner_.start(linkMode_, *image_, portNumber_)
                                                     : runner_.startOn(linkMode_, *image_, transferDevice_);
  if (!started) {
    // The device behind the number, so the installer knows which one was tried.
    showPortError("MSG_P_COM", (transferDevice_.isEmpty()
                                    ? QStringLiteral(" (%1)\n").arg(SerialPort::deviceNameFor(portNumber_))
                                    : QStringLiteral("\n")) +
                                   started.error());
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
// The port messages end in "COM" for the number that follows; a port other
// than COM n is named by its device in place of both.
void ProgrammingWindow::showPortError(TextKey key, const QString& suffix) {
  QString text = toQt(texts_.text(key));
  if (!transferDevice_.isEmpty() && text.endsWith(QStringLiteral(" COM"))) text.chop(4);
  const QString port = transferDevice_.isEmpty() ? QString::number(portNumber_) : transferDevice_;
  dialogs_.error(this, toQt(texts_.text("MSG_P")), text + QStringLiteral(" ") + port + suffix);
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
