// Unsaved changes: the caption marks them, and New settings, Open, Read and
// closing the window ask Save / Discard / Cancel before they would be lost.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/SettingsFile.h"
#include "support/ScriptedDialogs.h"
#include "ui/MainWindow.h"
#include "ui/ProgrammingWindow.h"

using namespace daverar;

namespace {

using Answer = Dialogs::UnsavedChanges;

const QString kCaption = QStringLiteral("DAVERAR ver 1.0");

QByteArray contents(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One main window with its programming window, and a folder for its files.
struct Session {
  QTemporaryDir dir;
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};
  ProgrammingWindow programming{texts, dialogs, &menu};
  bool programmingShown = false;

  Session() {
    menu.setProgrammingWindow(&programming);
    menu.show();
    // A file to open that differs from everything the window shows.
    DialerSettings other;
    other.pin = "4321";
    const std::string data = writeSettingsFile(other, ItemLists());
    QFile f(path("other.MVL"));
    if (f.open(QIODevice::WriteOnly)) f.write(data.data(), static_cast<qint64>(data.size()));
  }

  QString path(const char* name) const { return dir.filePath(name); }
  QString fileName() const { return QString::fromStdString(menu.model().document().fileName()); }

  // The settings saved as mine.MVL, then the PIN typed over: one unsaved change.
  void editSavedSettings() {
    dialogs.fileAnswers.push_back(path("mine.MVL"));
    menu.Zapiszustawieniajako1->trigger();
    menu.EditPIN->setText("1234");
  }

  // A read that gets as far as the programming window is closed there, before any transfer.
  void read() {
    programmingShown = false;
    QTimer::singleShot(0, &programming, [this] {
      programmingShown = programming.isVisible();
      if (programmingShown) programming.onCloseOrStop();
    });
    menu.Odczyt1->trigger();
    QApplication::processEvents();  // the timer, when no window came up
  }
};

// The four actions that replace or drop the settings, and how to tell that one went on.
struct Action {
  const char* name;
  std::function<void(Session&)> run;
  std::function<bool(Session&)> wentOn;
};

const Action kActions[] = {
    {"New settings", [](Session& s) { s.menu.Nowe1->trigger(); },
     [](Session& s) { return s.menu.EditPIN->text() == "????" && s.fileName().isEmpty(); }},
    {"Open",
     [](Session& s) {
       s.dialogs.fileAnswers.push_back(s.path("other.MVL"));
       s.menu.Odczytajustawienia1->trigger();
     },
     [](Session& s) { return s.menu.EditPIN->text() == "4321" && s.fileName() == s.path("other.MVL"); }},
    {"Read", [](Session& s) { s.read(); }, [](Session& s) { return s.programmingShown; }},
    {"Exit", [](Session& s) { s.menu.Zamknij1->trigger(); }, [](Session& s) { return !s.menu.isVisible(); }},
};

}  // namespace

// The caption names the file, marked while it does not hold what the window
// shows, before the language's caption: "klient1.MVL* – DAVERAR ver 1.0".
TEST(UnsavedChanges, CaptionNamesTheFileAndMarksItWhileTheSettingsDifferFromIt) {
  Session s;
  EXPECT_EQ(s.menu.windowTitle(), "bez nazwy – " + kCaption);

  s.menu.EditPIN->setText("1234");
  EXPECT_EQ(s.menu.windowTitle(), "bez nazwy* – " + kCaption);
  s.menu.EditPIN->setText("????");
  EXPECT_EQ(s.menu.windowTitle(), "bez nazwy – " + kCaption) << "edited back to what it was";

  s.menu.CheckBoxLinia7->click();
  EXPECT_EQ(s.menu.windowTitle(), "bez nazwy* – " + kCaption);
  s.menu.Edithaslo->setText("1111");  // no settings file holds the password: no change of its own

  // The language's caption and "untitled" follow the language file; message
  // boxes are captioned with the language's caption alone.
  s.texts.set("MSG_Q_UNTITLED", "untitled");
  for (const KeyEntry& e : keyTable())
    if (e.key == "PROG_NAME") s.menu.applyEntry(e, "Dialer");
  EXPECT_EQ(s.menu.windowTitle(), "untitled* – Dialer");
  s.dialogs.fileAnswers.push_back(s.path("no-such-folder/x.MVL"));
  s.menu.Zapiszustawieniajako1->trigger();
  ASSERT_EQ(s.dialogs.shown.size(), 1u);
  EXPECT_EQ(s.dialogs.shown[0].caption, "Dialer");
  EXPECT_EQ(s.menu.windowTitle(), "untitled* – Dialer") << "nothing was saved";

  s.dialogs.fileAnswers.push_back(s.path("klient1.MVL"));
  s.menu.Zapiszustawieniajako1->trigger();
  EXPECT_EQ(s.menu.windowTitle(), "klient1.MVL – Dialer");
  s.menu.EditPIN->setText("4444");
  EXPECT_EQ(s.menu.windowTitle(), "klient1.MVL* – Dialer");
  EXPECT_TRUE(s.dialogs.saveQuestions.empty());
}

TEST(UnsavedChanges, NothingIsAskedWhenNothingChanged) {
  for (const Action& action : kActions) {
    Session s;
    s.menu.EditPIN->setText("1234");
    s.menu.EditPIN->setText("????");
    action.run(s);
    EXPECT_TRUE(s.dialogs.saveQuestions.empty()) << action.name;
    EXPECT_TRUE(action.wentOn(s)) << action.name;
  }
}

// Save writes the file and goes on, Discard goes on, Cancel leaves everything as it was.
TEST(UnsavedChanges, EachActionAsksAndEachAnswerDoesWhatItSays) {
  for (const Action& action : kActions) {
    for (Answer answer : {Answer::kSave, Answer::kDiscard, Answer::kCancel}) {
      const std::string name = std::string(action.name) + " / answer " + std::to_string(static_cast<int>(answer));
      Session s;
      s.editSavedSettings();
      s.dialogs.saveAnswers.push_back(answer);
      action.run(s);

      ASSERT_EQ(s.dialogs.saveQuestions.size(), 1u) << name;
      EXPECT_EQ(s.dialogs.saveQuestions[0].caption, kCaption) << name;
      EXPECT_EQ(s.dialogs.saveQuestions[0].text, QStringLiteral("Zapisać zmiany w ustawieniach „mine.MVL”?")) << name;
      EXPECT_TRUE(s.dialogs.shown.empty()) << name;
      EXPECT_EQ(action.wentOn(s), answer != Answer::kCancel) << name;
      EXPECT_EQ(contents(s.path("mine.MVL")).contains("\r\nPIN=1234\r\n"), answer == Answer::kSave) << name;
      if (answer == Answer::kCancel) {
        EXPECT_EQ(s.menu.EditPIN->text(), "1234") << name;
        EXPECT_EQ(s.fileName(), s.path("mine.MVL")) << name;
        EXPECT_EQ(s.menu.windowTitle(), "mine.MVL* – " + kCaption) << name;
        EXPECT_EQ(s.dialogs.fileDialogs.size(), 1u) << name << ": only the first save's";
      }
    }
  }
}

// Unsaved settings without a name are saved through the Save-as dialog; a
// save that is cancelled there or fails cancels the action too.
TEST(UnsavedChanges, SavingFirstNeedsANameAndAFailedSaveCancelsTheAction) {
  struct Case {
    const char* name;
    const char* saveAs;  // the Save-as dialog's answer; empty: cancelled
    bool saved;
  };
  const Case cases[] = {
      {"saved", "new.MVL", true},
      {"save-as cancelled", "", false},
      {"save fails", "no-such-folder/new.MVL", false},
  };
  for (const Action& action : kActions) {
    for (const Case& c : cases) {
      const std::string name = std::string(action.name) + " / " + c.name;
      Session s;
      s.texts.set("MSG_Q_SAVE", "Save the changes to the settings");
      s.texts.set("MSG_Q_UNTITLED", "untitled");
      s.menu.EditPIN->setText("1234");
      s.dialogs.saveAnswers.push_back(Answer::kSave);
      s.dialogs.fileAnswers.push_back(*c.saveAs ? s.path(c.saveAs) : QString());
      action.run(s);

      ASSERT_EQ(s.dialogs.saveQuestions.size(), 1u) << name;
      EXPECT_EQ(s.dialogs.saveQuestions[0].text, QStringLiteral("Save the changes to the settings „untitled”?")) << name;
      ASSERT_GE(s.dialogs.fileDialogs.size(), 1u) << name;
      EXPECT_TRUE(s.dialogs.fileDialogs[0].save) << name;
      EXPECT_EQ(action.wentOn(s), c.saved) << name;
      EXPECT_EQ(contents(s.path("new.MVL")).contains("\r\nPIN=1234\r\n"), c.saved) << name;
      EXPECT_EQ(s.dialogs.shown.size(), *c.saveAs && !c.saved ? 1u : 0u) << name << ": the failed save's box";
      if (!c.saved) {
        EXPECT_EQ(s.menu.EditPIN->text(), "1234") << name;
        EXPECT_TRUE(s.fileName().isEmpty()) << name;
        EXPECT_EQ(s.menu.windowTitle(), "untitled* – " + kCaption) << name;
      }
    }
  }
}

// A read that ends without every block loads nothing: the edits stay, and so does their mark.
TEST(UnsavedChanges, ReadThatDoesNotCompleteKeepsTheEditsUnsaved) {
  Session s;
  s.editSavedSettings();
  s.dialogs.saveAnswers.push_back(Answer::kDiscard);
  s.read();
  ASSERT_TRUE(s.programmingShown);
  EXPECT_EQ(s.menu.EditPIN->text(), "1234");
  EXPECT_EQ(s.menu.windowTitle(), "mine.MVL* – " + kCaption);

  s.menu.Nowe1->trigger();  // still asks
  EXPECT_EQ(s.dialogs.saveQuestions.size(), 2u);
}
