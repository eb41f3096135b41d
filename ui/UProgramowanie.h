#pragma once
// The programming window: port choice, progress and the start/stop buttons.
// The transfer itself comes with the device link; for now it is created at
// start-up, takes its texts from the language file and keeps the port choice.

#include <QDialog>
#include <string>

#include "core/LanguageFile.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace daverar {

class TFormProgramowanie : public QDialog, public LanguageSink {
  Q_OBJECT

 public:
  explicit TFormProgramowanie(QWidget* parent = nullptr);

  void applyEntry(const KeyEntry& entry, const std::string& value) override;
  void presetPort(int portNumber) override;

  // Selected entry of the port list, 0 for "COM 1"; -1 when none is selected.
  int selectedPortIndex() const;
  void selectPortIndex(int index);

  const std::string& errorCaption() const { return errorCaption_; }

 signals:
  // The operator chose another port; the options file records it.
  void portChangedByOperator();

 private slots:
  void ComboBoxRSChange(int index);

 public:
  const std::string& errorText() const { return errorText_; }

 private:
  QGroupBox* GroupBoxCOM;
  QLabel* LabelCOM;
  QComboBox* ComboBoxRS;
  QGroupBox* GroupBoxStatus;
  QProgressBar* GaugeProgres;
  QPushButton* ButtonProgramowanie;
  QPushButton* ButtonZamknij;

  std::string errorCaption_;  // MSG_P
  std::string errorText_;     // MSG_P_COM
};

}  // namespace daverar
