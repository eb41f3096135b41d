#pragma once
// The main window's form: every control, under the name the installers'
// documentation uses, built and placed in pixels at 96 dots per inch, one
// builder per group. The form holds no behaviour: MainWindow connects it, and
// the mirror puts the model into it. What the Polish names mean is told at
// the top of MainWindow.h.

#include <QString>
#include <array>
#include <string>

#include "core/DialerSettings.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTableWidget;
class QWidget;

namespace daverar {

// A time box's text as the settings hold it: a space for each empty place.
std::string timeBoxText(const QLineEdit* edit);

struct MainWindowForm {
  // Builds the controls into the window with their built-in captions: the
  // five groups on their panels, and the menu.
  void setupForm(QMainWindow* window);

  // Editors without a label of their own (the test times, the reaction
  // table, the operator buttons) are named for assistive technology from the
  // captions around them; run again when those change. The others take their
  // names from their labels (check boxes from their own text).
  void nameUnlabelledEditors();

  // The area under the menu that holds the five panels.
  QWidget* ClientArea = nullptr;

  QFrame* PanelUstawienia;
  QFrame* PanelTest;
  QFrame* PanelSpecjalne;
  QFrame* PanelAbonenci;
  QFrame* PanelReakcje;

  QGroupBox* GroupBoxUstawienia;
  QLabel* LabelHaslo;
  QLineEdit* Edithaslo;
  QLabel* LabelTelefon;
  QComboBox* ComboBoxTypTelefonu;
  QLabel* LabelPIN;
  QLineEdit* EditPIN;
  QLabel* LabelCentrumSMS;
  QLineEdit* EditCentrumSMS;
  QPushButton* ButtonEra;
  QPushButton* ButtonIdea;
  QPushButton* ButtonPlus;

  QGroupBox* GroupBoxTest;
  std::array<QLabel*, kTestTimeCount> LabelTime{};
  std::array<QLineEdit*, kTestTimeCount> MaskEditTime{};

  QGroupBox* GroupBoxSpecjalne;
  QLabel* LabelUzbrajanie;
  QComboBox* ComboBoxUzbrajanie;
  QCheckBox* CheckBoxLinia7;
  QCheckBox* CheckBoxLinia6;
  QLabel* LabelMaxEvent;
  QSpinBox* SpinEditMaxEvent;
  QCheckBox* CheckBoxGlosne;
  QCheckBox* CheckBoxOut3Time;
  QLabel* LabelOut3Time;
  QSpinBox* SpinEditOut3Time;
  QLabel* LabelCzasSyreny;
  QSpinBox* SpinEditCzasSyreny;

  QGroupBox* GroupBoxAbonenci;
  QTabBar* TabControlTelefony;
  QFrame* TabPageTelefony;
  QLabel* LabelNumer;
  QLineEdit* EditNumer;
  QLabel* LabelDzwonPrzez;
  QSpinBox* SpinEditDzwonPrzez;
  QLabel* LabelSek1;
  QLabel* LabelPrzerwa;
  QSpinBox* SpinEditPrzerwa;
  QLabel* LabelSek2;
  QLabel* LabelIleRazy;
  QSpinBox* SpinEditIleRazy;
  QLabel* ImageTelefon;

  QGroupBox* GroupBoxReakcje;
  QLabel* LabelWarunek;
  QComboBox* ComboBoxWarunek;
  QLabel* LabelReakcja;
  QComboBox* ComboBoxReakcja;
  QLabel* LabelTelSMS;
  QComboBox* ComboBoxTelSMS;
  QLabel* LabelSMS;
  QLabel* LabelSMSZostalo;  // how many characters the SMS box may still take
  QLineEdit* EditSMS;
  QTableWidget* StringGridReakcje;

  QMenu* Plik1;
  QAction* Nowe1;
  QAction* Odczytajustawienia1;
  QAction* Otworzobraz1;
  QAction* Zapiszustawienia1;
  QAction* Zapiszustawieniajako1;
  QAction* Drukuj1;
  QAction* Podgladwydruku1;
  QAction* Zamknij1;
  QMenu* Edycja1;
  QAction* Cofnij1;
  QAction* Ponow1;
  QMenu* Programowanie1;
  QAction* Odczyt1;
  QAction* Weryfikacja1;
  QAction* Sprawdz1;
  QAction* Programuj1;
  QMenu* Pomoc1;
  QAction* Podpowiedzi1;
  QAction* Oprogramie1;

 private:
  void buildBasicSettings(QFrame* panel);
  void buildTestTimes(QFrame* panel);
  void buildSpecialFunctions(QFrame* panel);
  void buildSubscribers(QFrame* panel);
  void buildReactions(QFrame* panel, const QMainWindow* window);
  void buildMenu(QMainWindow* window);
  void linkLabelsToEditors();
  void orderTabs();
};

}  // namespace daverar
