/*
 * Builds the fixed-size modal programming dialog: a port list of "COM 1" to "COM 9" with COM 1
 * selected, a 0..100 progress gauge, and two buttons, the second of which rejects the dialog.
 * applyEntry sets the title and captions from the language file and stores the MSG_P and MSG_P_COM
 * texts unconverted for callers to read. presetPort and selectPortIndex set the selection from
 * code without emitting portChangedByOperator; only an operator's choice emits it.
 */
#include "ui/UProgramowanie.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/TextCodec.h"

namespace daverar {

TFormProgramowanie::TFormProgramowanie(QWidget* parent) : QDialog(parent) {
  setObjectName("FormProgramowanie");
  setWindowTitle(QStringLiteral("DAVERAR ver 1.1 Programowanie"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(307, 165);

  GroupBoxCOM = new QGroupBox(QStringLiteral("Port szeregowy"), this);
  GroupBoxCOM->setObjectName("GroupBoxCOM");
  GroupBoxCOM->setGeometry(8, 4, 291, 56);
  LabelCOM = new QLabel(QStringLiteral("Port szeregowy"), GroupBoxCOM);
  LabelCOM->setObjectName("LabelCOM");
  LabelCOM->setTextFormat(Qt::PlainText);
  LabelCOM->setGeometry(12, 22, 130, 22);
  ComboBoxRS = new QComboBox(GroupBoxCOM);
  ComboBoxRS->setObjectName("ComboBoxRS");
  ComboBoxRS->setGeometry(150, 22, 129, 22);
  for (int n = 1; n <= 9; ++n) ComboBoxRS->addItem(QStringLiteral("COM %1").arg(n));
  ComboBoxRS->setCurrentIndex(0);
  // QComboBox::activated fires only on the operator's choice, never on setCurrentIndex, so a port
  // preset from the language or options file is not recorded as an operator's change.
  connect(ComboBoxRS, &QComboBox::activated, this, &TFormProgramowanie::ComboBoxRSChange);

  GroupBoxStatus = new QGroupBox(QStringLiteral("Status"), this);
  GroupBoxStatus->setObjectName("GroupBoxStatus");
  GroupBoxStatus->setGeometry(8, 64, 291, 56);
  GaugeProgres = new QProgressBar(GroupBoxStatus);
  GaugeProgres->setObjectName("GaugeProgres");
  GaugeProgres->setGeometry(12, 24, 267, 20);
  GaugeProgres->setRange(0, 100);
  GaugeProgres->setValue(0);
  GaugeProgres->setTextVisible(false);
  GaugeProgres->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #0000ff; }"));

  ButtonProgramowanie = new QPushButton(this);
  ButtonProgramowanie->setObjectName("ButtonProgramowanie");
  ButtonProgramowanie->setGeometry(40, 128, 100, 27);
  ButtonZamknij = new QPushButton(this);
  ButtonZamknij->setObjectName("ButtonZamknij");
  ButtonZamknij->setGeometry(167, 128, 100, 27);
  connect(ButtonZamknij, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormProgramowanie::applyEntry(const KeyEntry& entry, const std::string& value) {
  const QString text = toQt(value);
  if (entry.key == "PROG_PRG_NAME") {
    setWindowTitle(text);
  } else if (entry.key == "COMPORT") {
    // The group box title goes through literalMnemonicText, while the label beside the list is
    // given the text as it stands.
    GroupBoxCOM->setTitle(literalMnemonicText(text));
    LabelCOM->setText(text);
  } else if (entry.key == "STATUS") {
    GroupBoxStatus->setTitle(literalMnemonicText(text));
  } else if (entry.key == "MSG_P") {
    // Kept as the std::string it came in as, not a QString, and read through errorCaption().
    errorCaption_ = value;
  } else if (entry.key == "MSG_P_COM") {
    errorText_ = value;
  }
}

void TFormProgramowanie::ComboBoxRSChange(int) { emit portChangedByOperator(); }

// The language file numbers ports from 1, the list from 0: port 3 selects index 2, "COM 3"; 0 or
// 10 fall outside the list and clear the selection.
void TFormProgramowanie::presetPort(int portNumber) { selectPortIndex(portNumber - 1); }

int TFormProgramowanie::selectedPortIndex() const { return ComboBoxRS->currentIndex(); }

void TFormProgramowanie::selectPortIndex(int index) {
  // With nine entries, index 9 or -5 becomes -1, which leaves no entry selected.
  ComboBoxRS->setCurrentIndex(index >= 0 && index < ComboBoxRS->count() ? index : -1);
}

}  // namespace daverar
