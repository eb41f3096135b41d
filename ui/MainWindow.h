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
// (print preview), Zamknij (close); Edycja (edit): Cofnij (undo), Ponow (redo);
// Programowanie (programming): Odczyt (read),
// Weryfikacja (verify), Sprawdz (check the settings), Programuj (program);
// Pomoc (help): Podpowiedzi (hints), O programie (about).

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core/Finding.h"
#include "core/LanguageFile.h"
#include "core/MainWindowModel.h"
#include "core/TextTable.h"
#include "ui/MainWindowForm.h"

class QPrinter;

namespace daverar {

class AboutWindow;
class Dialogs;
class FindingsWindow;
enum class FindingsSubject;
class HintController;
class MainWindowTexts;
class ProgrammingWindow;

// The controls come from the form, as public members under their own names.
class MainWindow : public QMainWindow, public MainWindowForm, public LanguageSink {
  Q_OBJECT

 public:
  MainWindow(TextTable& texts, Dialogs& dialogs, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainWindowModel& model() { return model_; }
  const MainWindowModel& model() const { return model_; }

  // Language file entries that belong to this window.
  void applyEntry(const KeyEntry& entry, const std::string& value) override;
  void presetPort(int) override {}

  // "Nowe ustawienia", without asking about unsaved changes.
  void newSettings();
  // Opens a settings file, without asking about unsaved changes: as Open
  // does after its dialog (a file named when the program starts). A file
  // that cannot be read or is no settings file is shown in an error box and
  // changes nothing.
  bool openSettingsFile(const QString& name);
  // New settings as the program starts with them: nothing to undo.
  void startWithNewSettings();
  // The settings as they stand become the start of the undo history.
  void forgetEdits();

  // The window's caption as the language file gives it, without the mark of
  // unsaved changes that the title bar adds: message boxes are captioned with it.
  const QString& caption() const { return caption_; }
  void setCaption(const QString& caption);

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
  void showFailure(const OperatorMessage& failure);
  // An image has arrived in the document (or a transfer ended without it): loaded as a read loads it.
  void readEnded(bool completed);

  // After a completed read for Verify: compares the image with the settings
  // and shows the outcome, the first difference in view and focused. Its box
  // offers the list of every difference.
  void showVerification();

  // A list of findings beside the window, in place of the one shown before;
  // a line's field comes into view and takes the focus as after a box. The
  // list keeps clear of the field it brings into view.
  void showFindings(const QString& title, std::vector<Finding> findings, FindingsSubject subject);
  // The list shown, if it is still open.
  FindingsWindow* findingsWindow() const;
  // Brings a field into view and focuses its editor, as after a message box.
  void goTo(const FocusTarget& focus);

  // The window stands in the middle of its screen.
  void centreOnScreen();

  // Puts the whole model into the widgets, with their signals blocked, marks
  // the caption when there are unsaved changes and enables undo and redo
  // when there is a step to take back or to make again.
  void mirrorModel();

 protected:
  // Closing asks about unsaved changes first, and stays open on Cancel.
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void onNewSettings();
  void onUndo();
  void onRedo();
  void onExit();
  void onProgramDevice();
  void onCheckSettings();
  void onReadDevice();
  void onSaveSettings();
  void onSaveSettingsAs();
  void onOpenSettings();
  void onOpenImage();
  void onVerifyDevice();
  void onToggleHints();
  void onAbout();
  void onPrint();
  void onPrintPreview();

 private:
  void connectMenu();
  void connectEditors();
  bool saveSettings();
  bool saveSettingsAs();
  bool writeSettingsFile(const QString& path);
  // Before the settings are replaced: true when nothing unsaved is lost, or the
  // operator saved it or chose to discard it; false when the action is off.
  bool unsavedChangesHandled();
  void showUnsavedMark();
  // "zostało 12" beside the SMS box.
  void showSmsCharactersLeft();
  // A test time box that holds no time of day: coloured, with a hint that says so.
  void showTimeBoxState(QLineEdit* box);
  void printReport(QPrinter* printer);
  // Where the dialer's backups go: beside the options file.
  QString backupFolder() const;
  void applyHintSwitch(bool on);
  void focusEditor(const FocusTarget& focus);
  // Every problem of the settings and every note, in a list beside the window.
  void showCheckList();
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The window's undo and redo keys reach the menu even from a text box,
  // which would otherwise take them for its own undo.
  bool isUndoOrRedoKey(QEvent* event) const;

  TextTable& texts_;
  Dialogs& dialogs_;
  MainWindowModel model_;
  QString caption_;

  HintController* hints_ = nullptr;            // a child of the window
  std::unique_ptr<MainWindowTexts> keyTargets_;  // what each language key reaches

  ProgrammingWindow* programming_ = nullptr;
  AboutWindow* about_ = nullptr;
  QPointer<FindingsWindow> findings_;  // deleted when closed
  QString optionsFilePath_;
  bool optionsLoaded_ = false;  // nothing writes the options file before they are read
};

}  // namespace daverar
