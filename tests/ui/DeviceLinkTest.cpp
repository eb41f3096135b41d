// Program, read and verify through a real pseudo-terminal with the simulated
// dialer on the other end, as the operator runs them from the menu.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "support/ScriptedDialogs.h"
#include "platform/Files.h"
#include "platform/SimulatedDialer.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"
#include "ui/ProgrammingWindow.h"
#include "ShownText.h"
#include "WindowFixtures.h"
#include "support/Succeeded.h"

using namespace daverar;
using daverar::shown_text::shown;

namespace {

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct DeviceLink : ::testing::Test {
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};
  ProgrammingWindow programming{texts, dialogs, &menu};
  std::unique_ptr<SimulatedDialer> dialer;

  void SetUp() override {
    for (const KeyEntry& e : keyTable())
      if (e.kind == KeyKind::kStored && e.key != "PREFIX") texts.set(TextKey(e), std::string(e.key));
    menu.setProgrammingWindow(&programming);
    menu.show();
    QApplication::setActiveWindow(&menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    startDialer({});
  }

  void TearDown() override { qunsetenv("DAVERAR_COM1"); }

  void startDialer(const SimulatorOptions& options) {
    dialer = std::make_unique<SimulatedDialer>(options);
    ASSERT_TRUE(succeeded(dialer->open()));
    qputenv("DAVERAR_COM1", dialer->devicePath().toLocal8Bit());
    programming.selectPortIndex(0);
  }

  // Runs a menu command; once the programming window is up, `press` acts on it.
  void runWithWindow(QAction* command, std::function<void()> press = {},
                     window_fixtures::Outcome outcome = window_fixtures::Outcome::kPutAwayWithEnter) {
    window_fixtures::runWithWindow(programming, command, std::move(press), outcome);
  }
  void pressKey(Qt::Key key) { window_fixtures::pressKey(programming, key); }

  // A configuration that reads back exactly as it stands.
  void configure() {
    MainWindowModel& m = menu.model();
    DialerSettings s = m.settings();
    s.pin = "12345678";
    s.smsCentre = "+48601000111";
    s.line6AllDay = true;
    s.armingMode = 2;
    s.maxEventsPerHour = 42;
    s.testTimes[0] = "06:15";
    s.subscribers[1] = {"+48601000222", 15, 45, 8, false};
    s.subscribers[6] = {"+486010007777", 60, 5, 1, false};
    s.reactions[0] = {"Uzbrojenie", "SMS", "Ab2: +48601000222", "Czuwanie w\xB3\xB9" "czone"};
    s.reactions[5] = {"Test o godz A", "CLIP + SMS", "Ab7: +486010007777", "Test"};
    s.reactions[63] = {"Pobudzenie We 7", "CLIP", "Ab2: +48601000222", ""};
    m.document().replaceSettings(s);  // the target list follows the numbers
    m.showSubscriber(2);
    m.showSubscriber(1);
    m.reloadRowEditors();
    menu.mirrorModel();
  }

  DialerSettings readBackForm() {
    DialerSettings s = menu.model().settings();
    s.reactions[0].smsText = "Czuwanie wlaczone";  // the dialer keeps plain letters
    return s;
  }

  const ScriptedDialogs::Shown& lastBox() { return dialogs.shown.back(); }

  // Programming the dialer saves no file: the next command that replaces the
  // settings asks first, and the test lets the edits go.
  void discardUnsavedEdits() { dialogs.saveAnswers.push_back(Dialogs::UnsavedChanges::kDiscard); }
};

}  // namespace

TEST_F(DeviceLink, ProgramReadVerify) {
  configure();
  runWithWindow(menu.Programuj1);
  EXPECT_TRUE(programming.transferCompleted());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(dialer->emulator().image(), menu.model().document().image());
  EXPECT_TRUE(menu.model().modified());  // the dialer holds the settings, but no file does
  const DialerSettings expected = readBackForm();

  discardUnsavedEdits();
  menu.Nowe1->trigger();
  EXPECT_EQ(dialogs.saveQuestions.size(), 1u);
  runWithWindow(menu.Odczyt1);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(menu.model().settings(), expected);
  EXPECT_EQ(menu.EditPIN->text(), "12345678");
  EXPECT_EQ(menu.ComboBoxTelSMS->itemText(6), "Ab7: +486010007777");
  EXPECT_EQ(menu.windowTitle(), "MSG_Q_UNTITLED – DAVERAR ver 1.0") << "a read is of no file, and the dialer holds it";

  runWithWindow(menu.Weryfikacja1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(lastBox().text, "MSG_V_OK");
  EXPECT_EQ(lastBox().caption, "MSG_V_OK");
  EXPECT_FALSE(lastBox().isError);
}

TEST_F(DeviceLink, RefusedAndLowerCaseAnswersStillCarryTheImage) {
  SimulatorOptions options;
  options.seed = 5;
  options.nakRate = 0.2;
  options.lowercase = true;
  startDialer(options);
  configure();
  runWithWindow(menu.Programuj1);
  EXPECT_EQ(dialer->emulator().image(), menu.model().document().image());
  const DialerSettings expected = readBackForm();
  discardUnsavedEdits();
  menu.Nowe1->trigger();
  runWithWindow(menu.Odczyt1);
  EXPECT_EQ(menu.model().settings(), expected);
  runWithWindow(menu.Weryfikacja1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(lastBox().text, "MSG_V_OK");
}

TEST_F(DeviceLink, AnswersInPiecesAreReadWhole) {
  SimulatorOptions options;
  options.seed = 9;
  options.chunked = true;
  startDialer(options);
  configure();
  ASSERT_FALSE(menu.model().encode(texts));
  dialer->emulator().image() = menu.model().document().image();  // the dialer already holds this configuration
  const DialerSettings expected = readBackForm();
  dialogs.saveAnswers.push_back(Dialogs::UnsavedChanges::kDiscard);  // the configuration was never saved
  menu.Nowe1->trigger();
  runWithWindow(menu.Odczyt1);
  EXPECT_TRUE(programming.transferCompleted());
  EXPECT_EQ(menu.model().settings(), expected);
  // A line end split from its line feed costs no resend.
  EXPECT_EQ(dialer->commandsReceived(), 1202);
}

TEST_F(DeviceLink, VerifyShowsTheFirstDifference) {
  configure();
  runWithWindow(menu.Programuj1);
  menu.model().showSubscriber(7);
  menu.model().setPauseTime(30);
  menu.model().showSubscriber(1);
  runWithWindow(menu.Weryfikacja1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(lastBox().text, "MSG_V_TB 7");
  EXPECT_EQ(lastBox().caption, "B\xC5\x81\xC4\x84" "D");  // "BŁĄD"
  EXPECT_EQ(menu.TabControlTelefony->currentIndex(), 6);
  EXPECT_EQ(menu.focusWidget(), menu.SpinEditPrzerwa);
}

TEST_F(DeviceLink, ReadWithAnotherPasswordLeavesDefaults) {
  configure();
  runWithWindow(menu.Programuj1);
  menu.Edithaslo->setText("11111");
  discardUnsavedEdits();
  runWithWindow(menu.Odczyt1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(lastBox().text, "MSG_D_HASLO");
  EXPECT_EQ(lastBox().caption, "MSG_D");
  EXPECT_EQ(menu.model().settings().pin, "????");
  EXPECT_TRUE(menu.model().settings().reactions[0].empty());
  EXPECT_EQ(menu.Edithaslo->text(), "11111");
  EXPECT_EQ(menu.focusWidget(), menu.Edithaslo);
}

TEST_F(DeviceLink, PortThatCannotBeOpenedIsReportedAndNothingIsLoaded) {
  qputenv("DAVERAR_COM3", "/nonexistent/ttyDAVERAR");
  programming.selectPortIndex(2);
  configure();
  const DialerSettings before = menu.model().settings();
  dialogs.saveAnswers.push_back(Dialogs::UnsavedChanges::kDiscard);
  runWithWindow(menu.Odczyt1);
  qunsetenv("DAVERAR_COM3");
  EXPECT_TRUE(menu.model().modified());  // nothing was read: the edits are still unsaved
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(lastBox().isError);
  EXPECT_EQ(lastBox().caption, "MSG_P");
  // The number and the device behind it, then the system's reason.
  EXPECT_TRUE(lastBox().text.startsWith("MSG_P_COM 3 (/nonexistent/ttyDAVERAR)\n")) << lastBox().text.toStdString();
  EXPECT_FALSE(lastBox().text.contains("MSG_P_ACCESS"));  // nothing a group would mend
  EXPECT_EQ(menu.model().settings(), before);
  EXPECT_FALSE(programming.transferCompleted());
}

TEST_F(DeviceLink, StopInTheMiddleChangesNoSetting) {
  configure();
  runWithWindow(menu.Programuj1);
  const DialerSettings settingsBefore = menu.model().settings();
  int progressSeen = 0;
  const int before = dialer->commandsReceived();
  discardUnsavedEdits();
  runWithWindow(menu.Odczyt1, [&] {
    programming.onStart();
    EXPECT_EQ(shown(programming.ButtonZamknij->text()), "STOP_DT");
    EXPECT_FALSE(programming.ButtonProgramowanie->isEnabled());
    // Stop while the 300th answer is awaited.
    QObject::connect(dialer.get(), &SimulatedDialer::commandReceived, &programming, [&] {
      if (dialer->commandsReceived() - before == 599 && programming.transferRunning()) {
        progressSeen = programming.GaugeProgres->value();
        programming.onCloseOrStop();
      }
    });
  });
  EXPECT_EQ(progressSeen, 49);  // 298 blocks: 2384 * 100 div 4800
  EXPECT_FALSE(programming.started());
  EXPECT_FALSE(programming.transferCompleted());
  EXPECT_EQ(menu.model().settings(), settingsBefore);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(shown(programming.ButtonZamknij->text()), "CLOSE_DT");
  EXPECT_TRUE(programming.ButtonProgramowanie->isEnabled());
}

TEST_F(DeviceLink, SilentDialerEndsTheTransferAsNotCompleted) {
  SimulatorOptions options;
  options.silentAfter = 3;
  startDialer(options);
  configure();
  runWithWindow(menu.Programuj1);
  EXPECT_FALSE(programming.transferCompleted());
  EXPECT_TRUE(menu.model().modified());  // a write cut short keeps nothing safe
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(lastBox().isError);
  // The first block went in before the dialer fell silent.
  EXPECT_EQ(lastBox().text, "MSG_P_TIMEOUT 1\n\nMSG_P_PARTIAL");
  EXPECT_EQ(dialer->commandsReceived(), 3 + 1 + 5);  // the unanswered command and its five resends
}

// A device that refuses every command: a few refusals, then an error box
// that says what to check, and the window closes.
TEST_F(DeviceLink, DeviceThatRefusesEveryCommandEndsTheTransfer) {
  SimulatorOptions options;
  options.nakRate = 1.0;
  startDialer(options);
  for (QAction* command : {menu.Odczyt1, menu.Programuj1}) {
    SCOPED_TRACE(command->objectName().toStdString());
    if (command == menu.Programuj1) configure();  // a read first, with nothing to lose
    dialogs.shown.clear();
    const int before = dialer->commandsReceived();
    runWithWindow(command);
    EXPECT_FALSE(programming.transferCompleted());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(lastBox().isError);
    EXPECT_EQ(lastBox().caption, "MSG_P");
    EXPECT_EQ(lastBox().text, "MSG_P_REFUSED");  // not one address taken: nothing written
    EXPECT_EQ(dialer->commandsReceived() - before, 1 + BlockTransfer::kMaxRefusals);
  }
}

// A line that turns bad after 50 blocks went in: the box says why the write
// ended, and that the dialer now holds part of the new settings.
TEST_F(DeviceLink, WriteEndedByALineThatTurnsBadSaysTheDialerIsPartlyProgrammed) {
  struct Case {
    const char* name;
    void (*turnBad)(SimulatorOptions&);
    const char* box;  // a pattern
  };
  const Case cases[] = {
      {"every command refused", [](SimulatorOptions& o) { o.nakRate = 1.0; }, R"(MSG_P_REFUSED\n\nMSG_P_PARTIAL)"},
      {"every command changed on the way", [](SimulatorOptions& o) { o.commandNoiseRate = 1.0; },
       R"(MSG_P_DATA ".+"\n\nMSG_P_PARTIAL)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startDialer({});
    configure();
    dialogs.shown.clear();
    runWithWindow(menu.Programuj1, [&] {
      programming.onStart();
      QObject::connect(dialer.get(), &SimulatedDialer::commandReceived, &programming, [&] {
        if (dialer->commandsReceived() == 100) c.turnBad(dialer->options());
      });
    });
    EXPECT_FALSE(programming.transferCompleted());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(lastBox().isError);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1$").arg(c.box)).match(lastBox().text).hasMatch())
        << lastBox().text.toStdString();
  }
}

TEST_F(DeviceLink, PortThatGoesAwayEndsTheTransferWithItsReason) {
  configure();
  const int before = dialer->commandsReceived();
  runWithWindow(menu.Programuj1, [&] {
    programming.onStart();
    QObject::connect(dialer.get(), &SimulatedDialer::commandReceived, &programming, [&] {
      // The adapter is pulled out: the other end of the line disappears.
      if (dialer->commandsReceived() - before == 100) QTimer::singleShot(0, &programming, [&] { dialer.reset(); });
    });
  });
  EXPECT_FALSE(programming.transferCompleted());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(lastBox().isError);
  EXPECT_TRUE(lastBox().text.startsWith("MSG_P_LOST 1:\n")) << lastBox().text.toStdString();
  EXPECT_GT(lastBox().text.size(), QString("MSG_P_LOST 1:\n\n\nMSG_P_PARTIAL").size());  // the system's reason follows
  EXPECT_TRUE(lastBox().text.endsWith("\n\nMSG_P_PARTIAL")) << lastBox().text.toStdString();  // 50 blocks went in
}

namespace {

// The status line's templates, with the figures where the language puts them.
void useStatusTemplates(TextTable& texts) {
  texts.set("PROG_BLOCKS", "%1/%2 blocks");
  texts.set("PROG_LEFT", "left %1");
  texts.set("PROG_DONE_WRITE", "written %1/%2 in %3 s");
  texts.set("PROG_DONE_READ", "read %1/%2 in %3 s");
  texts.set("PROG_BREAK", "stopped %1/%2 after %3 s");
}

bool matches(const QString& text, const char* pattern) {
  return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern))).match(text).hasMatch();
}

}  // namespace

TEST_F(DeviceLink, ProgressAndOutcomeAreShownBesideTheGauge) {
  useStatusTemplates(texts);
  configure();
  struct Seen {
    QString percent, status;
  };
  std::map<int, Seen> seen;  // by commands the dialer received
  bool endedVisible = false;
  QString outcome;
  const int before = dialer->commandsReceived();
  runWithWindow(menu.Programuj1, [&] {
    QObject::connect(dialer.get(), &SimulatedDialer::commandReceived, &programming, [&] {
      const int n = dialer->commandsReceived() - before;
      if (n == 1 || n == 9 || n == 599) seen[n] = {programming.LabelProcent->text(), programming.LabelStan->text()};
    });
    QObject::connect(
        &programming, &ProgrammingWindow::transferEnded, &programming,
        [&](bool completed) {
          EXPECT_TRUE(completed);
          // What the installer sees once the handler is done: the outcome, and the window still up.
          QTimer::singleShot(0, &programming, [&] {
            endedVisible = programming.isVisible();
            outcome = programming.LabelStan->text();
            EXPECT_EQ(programming.LabelProcent->text(), "100 %");
            EXPECT_EQ(shown(programming.ButtonZamknij->text()), "CLOSE_DT");
            EXPECT_TRUE(programming.ButtonZamknij->isEnabled());
            EXPECT_FALSE(programming.ButtonProgramowanie->isEnabled());
            QTest::mouseClick(programming.ButtonZamknij, Qt::LeftButton);
          });
        },
        Qt::SingleShotConnection);
    programming.onStart();
  }, window_fixtures::Outcome::kLeftToTheTest);
  EXPECT_EQ(seen[1].percent, "0 %");
  EXPECT_EQ(seen[1].status, "0/601 blocks");
  EXPECT_EQ(seen[9].status, "4/601 blocks");  // too early to tell the time left
  EXPECT_EQ(seen[599].percent, "49 %");
  EXPECT_TRUE(matches(seen[599].status, R"(299/601 blocks, left (\d+ min )?\d+ s)")) << seen[599].status.toStdString();
  EXPECT_TRUE(endedVisible);
  EXPECT_TRUE(matches(outcome, R"(written 601/601 in \d+[.,]\d s)")) << outcome.toStdString();
  EXPECT_TRUE(programming.transferCompleted());
  EXPECT_TRUE(dialogs.shown.empty());

  // A read says so in its own words, and what it brought is loaded once the window has closed.
  const DialerSettings expected = readBackForm();
  discardUnsavedEdits();
  menu.Nowe1->trigger();
  runWithWindow(menu.Odczyt1);
  EXPECT_TRUE(matches(programming.LabelStan->text(), R"(read 601/601 in \d+[.,]\d s)"))
      << programming.LabelStan->text().toStdString();
  EXPECT_EQ(menu.model().settings(), expected);
}

// A success stays in view until the installer puts it away, whichever way he
// does; only then does the command go on (Verify shows its comparison after
// it). Enter starts the transfer and, once it has gone through, puts the
// outcome away: it never starts a second one.
TEST_F(DeviceLink, SuccessStaysInViewUntilTheInstallerPutsItAway) {
  configure();
  enum class Way { kEnter, kEscape, kCloseButton, kFrame };
  struct Case {
    const char* name;
    QAction* command;
    Way way;
  };
  const Case cases[] = {
      {"Program, Enter", menu.Programuj1, Way::kEnter},
      {"Read, Esc", menu.Odczyt1, Way::kEscape},
      {"Verify, Close clicked", menu.Weryfikacja1, Way::kCloseButton},
      {"Verify, the frame's close button", menu.Weryfikacja1, Way::kFrame},
  };
  bool waitedLong = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.shown.clear();
    const bool modifiedBefore = menu.model().modified();
    const int before = dialer->commandsReceived();
    bool seen = false;
    runWithWindow(c.command, [&] {
      EXPECT_TRUE(programming.ButtonProgramowanie->isDefault());
      pressKey(Qt::Key_Return);
      EXPECT_TRUE(programming.transferRunning());
      QObject::connect(
          &programming, &ProgrammingWindow::transferEnded, &programming,
          [&](bool completed) {
            EXPECT_TRUE(completed);
            QTimer::singleShot(0, &programming, [&] {
              seen = true;
              if (!waitedLong) {
                // No timer puts it away.
                waitedLong = true;
                QSignalSpy closed(&programming, &QDialog::finished);
                EXPECT_FALSE(closed.wait(3000));
              }
              EXPECT_TRUE(programming.isVisible());
              EXPECT_TRUE(programming.outcomeShown());
              EXPECT_EQ(programming.focusWidget(), programming.ButtonZamknij);
              EXPECT_TRUE(programming.ButtonZamknij->isDefault());
              EXPECT_EQ(shown(programming.ButtonZamknij->text()), "CLOSE_DT");
              EXPECT_FALSE(programming.ButtonProgramowanie->isEnabled());
              // The command waits for the window: no box yet, nothing taken as done.
              EXPECT_TRUE(dialogs.shown.empty());
              EXPECT_EQ(menu.model().modified(), modifiedBefore);
              // Start, clicked by mistake, and its slot, run nothing.
              QTest::mouseClick(programming.ButtonProgramowanie, Qt::LeftButton);
              programming.onStart();
              EXPECT_FALSE(programming.transferRunning());
              switch (c.way) {
                case Way::kEnter: pressKey(Qt::Key_Return); break;
                case Way::kEscape: pressKey(Qt::Key_Escape); break;
                case Way::kCloseButton: QTest::mouseClick(programming.ButtonZamknij, Qt::LeftButton); break;
                case Way::kFrame: programming.close(); break;
              }
            });
          },
          Qt::SingleShotConnection);
    }, window_fixtures::Outcome::kLeftToTheTest);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(programming.outcomeShown());
    EXPECT_TRUE(programming.transferCompleted());
    EXPECT_EQ(dialer->commandsReceived() - before, 1202);  // one transfer, not two
    if (c.command == menu.Weryfikacja1) {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(lastBox().text, "MSG_V_OK");
    } else {
      EXPECT_TRUE(dialogs.shown.empty());
      // Read back: what the dialer holds, of no file. Written: the dialer
      // holds the edits, but no file does, and the read after it asks.
      EXPECT_EQ(menu.model().modified(), c.command == menu.Programuj1);
      if (c.command == menu.Programuj1) discardUnsavedEdits();
    }
  }

  // The next command's window starts idle again, with Start the default.
  bool idle = false;
  runWithWindow(menu.Weryfikacja1, [&] {
    idle = programming.ButtonProgramowanie->isEnabled() && programming.ButtonProgramowanie->isDefault() &&
           !programming.ButtonZamknij->isDefault() && programming.LabelStan->text().isEmpty();
    programming.onCloseOrStop();
  });
  EXPECT_TRUE(idle);
}

// COM 1..9 say whether a device is behind them: a device the variable maps
// one to counts when it exists; the others count when the system reports them.
TEST_F(DeviceLink, ComEntriesTellWhetherADeviceIsBehindThem) {
  qputenv("DAVERAR_COM3", "/nonexistent/ttyDAVERAR");
  std::vector<SystemPort> system{{"/dev/ttyS1", "16550A"}};
  programming.setPortSource([&] { return system; });
  const QString pty = dialer->devicePath();
  // The entries as the operator sees them on opening the list.
  auto opened = [this] {
    QStringList entries;
    QComboBox* ports = programming.ComboBoxRS;
    ports->showPopup();
    for (int i = 0; i < 9 && i < ports->count(); ++i) entries << ports->itemText(i);
    ports->hidePopup();
    return entries;
  };
  QStringList expected{"COM 1 — " + pty, "COM 2 — /dev/ttyS1", "COM 3 — COMPORT_ABSENT"};
  for (int n = 4; n <= 9; ++n) expected << QStringLiteral("COM %1 — COMPORT_ABSENT").arg(n);
  EXPECT_EQ(opened(), expected);
  EXPECT_EQ(programming.ComboBoxRS->currentText(), expected[0]);

  // The dialer's line goes away, the adapter behind COM 2 is pulled out and
  // COM 3's device appears: the list says so on opening, in its places.
  dialer.reset();
  system.clear();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString appeared = dir.filePath("ttyDAVERAR3");
  ASSERT_TRUE(succeeded(writeWholeFile(appeared, "")));
  qputenv("DAVERAR_COM3", appeared.toLocal8Bit());
  expected[0] = "COM 1 — COMPORT_ABSENT";
  expected[1] = "COM 2 — COMPORT_ABSENT";
  expected[2] = "COM 3 — " + appeared;
  EXPECT_EQ(opened(), expected);
  EXPECT_EQ(programming.selectedPortIndex(), 0);
  qunsetenv("DAVERAR_COM3");
}

// A device this user may not open: the system's reason, then what to do about
// it in the language's words.
TEST_F(DeviceLink, PortWithoutAccessSaysHowToGetIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString device = dir.filePath("ttyLocked");
  ASSERT_TRUE(succeeded(writeWholeFile(device, "")));
  ASSERT_TRUE(QFile(device).setPermissions(QFileDevice::Permissions()));
  if (QFile(device).open(QIODevice::ReadWrite))
    GTEST_SKIP() << "this process opens a file without read and write permission (root with its capabilities), "
                    "so nothing refuses it a port; daverar-cli's test shows the advice without them";
  qputenv("DAVERAR_COM3", device.toLocal8Bit());
  programming.selectPortIndex(2);
  configure();
  runWithWindow(menu.Programuj1);
  qunsetenv("DAVERAR_COM3");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(lastBox().isError);
  EXPECT_EQ(lastBox().caption, "MSG_P");
  const QString pattern = "MSG_P_COM 3 \\(" + QRegularExpression::escape(device) + "\\)\\n[^\\n]+\\n\\nMSG_P_ACCESS";
  EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(lastBox().text).hasMatch())
      << lastBox().text.toStdString();
  EXPECT_EQ(dialer->commandsReceived(), 0);
  EXPECT_TRUE(menu.model().modified());
}

// Only a write that may have put some of its blocks into the dialer says the
// dialer now holds a mix of old and new settings.
TEST_F(DeviceLink, WriteEndedEarlyTellsOfAPartlyProgrammedDialer) {
  useStatusTemplates(texts);
  struct Case {
    const char* name;
    int silentAfter;           // -1: the dialer answers everything
    bool openablePort;
    int stopAtCommand;         // 0: not stopped
    std::vector<QString> boxes;  // texts of the boxes shown, the port's name left out
    const char* status;
  };
  const Case cases[] = {
      {"port cannot be opened", -1, false, 0, {"MSG_P_COM 1"}, ""},
      {"dialer never answers the first command", 0, true, 0, {"MSG_P_TIMEOUT 1"}, R"(stopped 0/601 after \d+[.,]\d s)"},
      {"stopped in the middle", -1, true, 599, {"MSG_P_PARTIAL"}, R"(stopped 299/601 after \d+[.,]\d s)"},
      {"stopped after the first write command", -1, true, 2, {"MSG_P_PARTIAL"}, R"(stopped 0/601 after \d+[.,]\d s)"},
      {"stopped before it", -1, true, 1, {}, R"(stopped 0/601 after \d+[.,]\d s)"},
  };
  configure();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatorOptions options;
    options.silentAfter = c.silentAfter;
    startDialer(options);
    if (!c.openablePort) qputenv("DAVERAR_COM1", "/nonexistent/ttyDAVERAR");
    dialogs.shown.clear();
    const int before = dialer->commandsReceived();
    runWithWindow(menu.Programuj1, [&] {
      programming.onStart();
      if (c.stopAtCommand == 0) return;
      QObject::connect(dialer.get(), &SimulatedDialer::commandReceived, &programming, [&] {
        if (dialer->commandsReceived() - before == c.stopAtCommand && programming.transferRunning())
          programming.onCloseOrStop();
      });
    });
    EXPECT_FALSE(programming.transferCompleted());
    std::vector<QString> boxes;
    for (const auto& box : dialogs.shown) {
      EXPECT_TRUE(box.isError);
      boxes.push_back(box.text.section(QStringLiteral(" ("), 0, 0));
    }
    EXPECT_EQ(boxes, c.boxes);
    if (!c.boxes.empty() && c.boxes[0] == "MSG_P_PARTIAL") {
      EXPECT_EQ(lastBox().caption, programming.windowTitle());
    }
    if (*c.status) {
      EXPECT_TRUE(matches(programming.LabelStan->text(), c.status)) << programming.LabelStan->text().toStdString();
    } else {
      EXPECT_EQ(programming.LabelStan->text(), "");
    }
  }
}

// A port the system reports, chosen from the list as the operator chooses it,
// is the one the transfer runs on: here the simulated dialer's terminal,
// while COM 1 leads nowhere.
TEST_F(DeviceLink, TransferRunsOnThePortChosenFromTheSystemsList) {
  qputenv("DAVERAR_COM1", "/nonexistent/ttyDAVERAR");
  programming.setPortSource([this] {
    return std::vector<SystemPort>{{"/dev/ttyACM7", ""}, {dialer->devicePath(), "Simulated dialer"}};
  });
  const QString entry = dialer->devicePath() + " — Simulated dialer";
  configure();
  runWithWindow(menu.Programuj1, [&] {
    QComboBox* ports = programming.ComboBoxRS;
    QTest::mouseClick(ports, Qt::LeftButton);  // opens the list, which looks the ports up
    ASSERT_TRUE(ports->view()->isVisible());
    ASSERT_EQ(ports->count(), 11);
    EXPECT_EQ(ports->itemText(8), "COM 9 — COMPORT_ABSENT");
    EXPECT_EQ(ports->itemText(9), entry);
    EXPECT_EQ(ports->itemText(10), "/dev/ttyACM7");
    ports->view()->setCurrentIndex(ports->model()->index(9, 0));
    QTest::keyClick(ports->view(), Qt::Key_Return);
    EXPECT_EQ(ports->currentText(), entry);
    QTest::mouseClick(programming.ButtonProgramowanie, Qt::LeftButton);
  });
  EXPECT_TRUE(programming.transferCompleted());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(dialer->commandsReceived(), 1202);
  EXPECT_EQ(dialer->emulator().image(), menu.model().document().image());

  // A chosen port that cannot be opened is named by its device.
  discardUnsavedEdits();
  runWithWindow(menu.Odczyt1, [&] {
    QComboBox* ports = programming.ComboBoxRS;
    ports->setCurrentIndex(ports->findText("/dev/ttyACM7"));
    programming.onStart();
  });
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith("MSG_P_COM /dev/ttyACM7\n")) << lastBox().text.toStdString();
}

// Programming the dialer saves no file. An edited file that is programmed and
// then closed is still asked about, and "Save" puts the edits into the file,
// so that opening and programming it again gives the dialer what it holds now.
TEST_F(DeviceLink, ProgrammedEditsAreStillAskedAboutWhenTheWindowCloses) {
  QTemporaryDir dir;
  const QString file = dir.filePath("klient1.MVL");
  configure();
  dialogs.fileAnswers.push_back(file);
  menu.Zapiszustawieniajako1->trigger();
  menu.EditPIN->selectAll();
  QTest::keyClicks(menu.EditPIN, "4321");
  ASSERT_EQ(menu.windowTitle(), "klient1.MVL* – DAVERAR ver 1.0");

  runWithWindow(menu.Programuj1);
  ASSERT_TRUE(programming.transferCompleted());
  EXPECT_EQ(menu.windowTitle(), "klient1.MVL* – DAVERAR ver 1.0");
  EXPECT_FALSE(readFile(file).contains("\r\nPIN=4321\r\n"));

  dialogs.saveAnswers.push_back(Dialogs::UnsavedChanges::kSave);
  menu.Zamknij1->trigger();
  ASSERT_EQ(dialogs.saveQuestions.size(), 1u);
  EXPECT_EQ(dialogs.saveQuestions[0].text, "MSG_Q_SAVE „klient1.MVL”?");
  EXPECT_FALSE(menu.isVisible());

  const QByteArray saved = readFile(file);
  EXPECT_TRUE(saved.contains("\r\nPIN=4321\r\n"));
  TextTable builtIn;
  DialerDocument reopened;
  ASSERT_FALSE(reopened.open(saved.toStdString(), file.toStdString()));
  ASSERT_FALSE(reopened.encode(builtIn));
  EXPECT_EQ(reopened.image(), dialer->emulator().image());
}
