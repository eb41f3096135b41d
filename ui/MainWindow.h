#pragma once
// The main window: the five groups of editors over the dialer settings, the
// reaction table and the menu. The editing rules live in MainWindowModel; the
// window forwards its widgets' signals there and mirrors the model back.
//
// The controls keep the Polish names the dialer's documentation gives them;
// tests and hints find them by these names. What the words mean:
//   Ustawienia     basic settings        Haslo         password
//   TypTelefonu    phone model           CentrumSMS    SMS centre
//   Era/Idea/Plus  the three operators' SMS-centre buttons
//   Test, Time     test times (A..H)     Specjalne     special functions
//   Uzbrajanie     arming mode           Linia7/6      input line 7 / 6
//   MaxEvent       events per hour       Glosne        loud arming
//   CzasSyreny     siren (signal) time   Out3Time      output 3 time
//   Abonenci       subscribers           Telefony      telephones (the subscriber tabs)
//   Numer          telephone number      DzwonPrzez    ring for (seconds)
//   Przerwa        pause between calls   IleRazy       how many times
//   Sek            seconds               ImageTelefon  the phone picture
//   Reakcje        reactions (the table) Warunek       condition (the event)
//   Reakcja        reaction              TelSMS        call/SMS target
//   Panel          the raised frame behind a group
// Menu: Plik (file): Nowe (new), Odczytaj ustawienia (open), Zapisz ustawienia
// (save), Zapisz ustawienia jako (save as), Drukuj (print), Podglad wydruku
// (print preview), Zamknij (close); Programowanie (programming): Odczyt (read),
// Weryfikacja (verify), Programuj (program); Pomoc (help): Podpowiedzi (hints),
// O programie (about).

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "core/LanguageFile.h"
#include "core/MainWindowModel.h"
#include "core/TextTable.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTableWidget;

namespace daverar {

class Dialogs;
class ProgrammingWindow;
class AboutWindow;

class MainWindow : public QMainWindow, public LanguageSink {
  Q_OBJECT

 public:
  MainWindow(TextTable& texts, Dialogs& dialogs, QWidget* parent = nullptr);

  MainWindowModel& model() { return model_; }
  const MainWindowModel& model() const { return model_; }

  // Language file entries that belong to this window.
  void applyEntry(const KeyEntry& entry, const std::string& value) override;
  void presetPort(int) override {}

  // "Nowe ustawienia".
  void newSettings();

  // How long a hint stays on screen, for every control of the window.
  void setHintDisplayTime(int milliseconds);

  // The programming window, whose port choice the options file keeps.
  void setProgrammingWindow(ProgrammingWindow* window);

  // The about window that "O programie" shows.
  void setAboutWindow(AboutWindow* about) { about_ = about; }

  // The options file: where it is, reading it once at start-up, writing it
  // on every change of either preference afterwards.
  void setOptionsFilePath(const QString& path) { optionsFilePath_ = path; }
  void loadOptions();
  void saveOptions();
  bool hintsOn() const;

  // Shows an encoder or decoder failure: one box, then the named editor in view and focused.
  void showFailure(const EncodeFailure& failure);

  // The window stands in the middle of its screen.
  void centreOnScreen();

  // Puts the whole model into the widgets, with their signals blocked.
  void mirrorModel();

 private slots:
  void onNewSettings();
  void onExit();
  void onProgramDevice();
  void onReadDevice();
  void onSaveSettings();
  void onSaveSettingsAs();
  void onOpenSettings();
  void onVerifyDevice();
  void onToggleHints();
  void onAbout();
  void onPrint();
  void onPrintPreview();

 private:
  void buildBasicSettings(QWidget* panel);
  void buildTestTimes(QWidget* panel);
  void buildSpecialFunctions(QWidget* panel);
  void buildSubscribers(QWidget* panel);
  void buildReactions(QWidget* panel);
  void buildMenu();
  void buildTextTargets();
  void connectEditors();
  bool writeSettingsFile(const QString& path);
  void printReport(QPrinter* printer);
  void applyHintSwitch(bool on);
  void focusEditor(const FocusTarget& focus);
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool showHint(QWidget* widget, QEvent* event);

  void mirrorLists();
  void mirrorHeader();
  void mirrorTable();
  void mirrorSubscriberEditors();
  void mirrorRowEditors();

  TextTable& texts_;
  Dialogs& dialogs_;
  MainWindowModel model_;

  // What a caption key sets, and which controls a hint key reaches.
  std::map<std::string, std::function<void(const QString&)>, std::less<>> captionTargets_;
  std::map<std::string, std::vector<QWidget*>, std::less<>> hintTargets_;
  // The controls with a hint display setting of their own, and that setting.
  std::map<QWidget*, bool> hintDisplay_;
  int hintDisplayMs_ = 23000;

  ProgrammingWindow* programming_ = nullptr;
  AboutWindow* about_ = nullptr;
  QString optionsFilePath_;
  bool optionsLoaded_ = false;  // nothing writes the options file before they are read

 public:
  // Controls, under the names the installers' documentation uses.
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
  QLineEdit* EditSMS;
  QTableWidget* StringGridReakcje;

  QMenu* Plik1;
  QAction* Nowe1;
  QAction* Odczytajustawienia1;
  QAction* Zapiszustawienia1;
  QAction* Zapiszustawieniajako1;
  QAction* Drukuj1;
  QAction* Podgladwydruku1;
  QAction* Zamknij1;
  QMenu* Programowanie1;
  QAction* Odczyt1;
  QAction* Weryfikacja1;
  QAction* Programuj1;
  QMenu* Pomoc1;
  QAction* Podpowiedzi1;
  QAction* Oprogramie1;
};

}  // namespace daverar
