#include "ui/ProgrammingWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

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
  setFixedSize(307, 165);

  const QString portCaption = toQt(texts_.text("COMPORT"));
  GroupBoxCOM = new QGroupBox(literalMnemonicText(portCaption), this);
  GroupBoxCOM->setObjectName("GroupBoxCOM");
  GroupBoxCOM->setGeometry(8, 4, 291, 56);
  LabelCOM = new QLabel(portCaption, GroupBoxCOM);
  LabelCOM->setObjectName("LabelCOM");
  LabelCOM->setTextFormat(Qt::PlainText);
  LabelCOM->setGeometry(12, 22, 130, 22);
  ComboBoxRS = new QComboBox(GroupBoxCOM);
  ComboBoxRS->setObjectName("ComboBoxRS");
  ComboBoxRS->setGeometry(150, 22, 129, 22);
  for (int n = 1; n <= 9; ++n) ComboBoxRS->addItem(QStringLiteral("COM %1").arg(n));
  ComboBoxRS->setCurrentIndex(0);
  connect(ComboBoxRS, &QComboBox::activated, this, &ProgrammingWindow::onPortChosen);

  GroupBoxStatus = new QGroupBox(literalMnemonicText(toQt(texts_.text("STATUS"))), this);
  GroupBoxStatus->setObjectName("GroupBoxStatus");
  GroupBoxStatus->setGeometry(8, 64, 291, 56);
  GaugeProgres = new QProgressBar(GroupBoxStatus);
  GaugeProgres->setObjectName("GaugeProgres");
  GaugeProgres->setGeometry(12, 24, 267, 20);
  GaugeProgres->setRange(0, 100);
  GaugeProgres->setValue(0);
  GaugeProgres->setTextVisible(false);
  GaugeProgres->setStyleSheet(QStringLiteral(
      "QProgressBar { border: 1px solid palette(mid); background: palette(base); }"
      "QProgressBar::chunk { background: #0000c0; }"));

  ButtonProgramowanie = new QPushButton(this);
  ButtonProgramowanie->setObjectName("ButtonProgramowanie");
  ButtonProgramowanie->setGeometry(40, 128, 100, 27);
  ButtonZamknij = new QPushButton(this);
  ButtonZamknij->setObjectName("ButtonZamknij");
  ButtonZamknij->setGeometry(167, 128, 100, 27);
  ButtonZamknij->setAutoDefault(false);
  connect(ButtonProgramowanie, &QPushButton::clicked, this, &ProgrammingWindow::onStart);
  connect(ButtonZamknij, &QPushButton::clicked, this, &ProgrammingWindow::onCloseOrStop);

  connect(&runner_, &TransferRunner::progressChanged, GaugeProgres, &QProgressBar::setValue);
  connect(&runner_, &TransferRunner::finished, this, &ProgrammingWindow::onFinished);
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

  if (const Result<> started = runner_.start(linkMode_, *image_, portNumber_); !started) {
    // The device behind the number, so the installer knows which one was tried.
    showPortError("MSG_P_COM",
                  QStringLiteral(" (%1)\n").arg(SerialPort::deviceNameFor(portNumber_)) + started.error());
    setIdle();
    done(QDialog::Rejected);
  }
}

void ProgrammingWindow::onFinished(TransferRunner::Outcome outcome, const QString& detail) {
  setIdle();
  switch (outcome) {
    case TransferRunner::Outcome::kCompleted: completed_ = true; break;
    case TransferRunner::Outcome::kStopped: break;
    case TransferRunner::Outcome::kTimedOut: showPortError("MSG_P_TIMEOUT", {}); break;
    case TransferRunner::Outcome::kPortLost: showPortError("MSG_P_LOST", QStringLiteral(":\n") + detail); break;
    case TransferRunner::Outcome::kBadData:
      dialogs_.error(this, toQt(texts_.text("MSG_P")),
                     toQt(texts_.text("MSG_P_DATA")) + QStringLiteral(" \"") + detail + QStringLiteral("\""));
      break;
  }
  // The window closes at the end of every transfer.
  done(completed_ ? QDialog::Accepted : QDialog::Rejected);
}

// "MSG_P_COM 3" and the like, under the caption MSG_P with the error icon.
void ProgrammingWindow::showPortError(TextKey key, const QString& suffix) {
  dialogs_.error(this, toQt(texts_.text("MSG_P")),
                 toQt(texts_.text(key)) + QStringLiteral(" %1").arg(portNumber_) + suffix);
}

void ProgrammingWindow::onCloseOrStop() {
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
  GaugeProgres->setValue(0);
  QDialog::hideEvent(event);
}

}  // namespace daverar
