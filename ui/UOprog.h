#pragma once
// The about window: product picture, name and the maker's details.

#include <QDialog>
#include <string>

#include "core/LanguageFile.h"

class QLabel;
class QPushButton;

namespace daverar {

class TAboutBox : public QDialog, public LanguageSink {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  void applyEntry(const KeyEntry& entry, const std::string& value) override;
  void presetPort(int) override {}

 private:
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* FIRMA;
  QLabel* Adress;
  QLabel* Tel;
  QPushButton* OKButton;
};

}  // namespace daverar
