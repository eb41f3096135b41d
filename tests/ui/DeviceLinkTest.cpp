// Program, read and verify through a real pseudo-terminal with the simulated
// dialer on the other end, as the operator runs them from the menu.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "support/ScriptedDialogs.h"
#include "platform/SimulatedDialer.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"
#include "ui/ProgrammingWindow.h"
#include "support/Succeeded.h"

using namespace daverar;

namespace {

constexpr int kTransferBoundMs = 60000;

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
  void runWithWindow(QAction* command, std::function<void()> press = {}) {
    if (!press) press = [this] { programming.onStart(); };
    bool pressed = false;
    QTimer::singleShot(0, &programming, [&] {
      pressed = true;
      press();
    });
    // A transfer that never ends must not hang the test run.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &programming, [this] {
      ADD_FAILURE() << "transfer did not end";
      programming.onCloseOrStop();
    });
    watchdog.start(kTransferBoundMs);
    command->trigger();
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(programming.isVisible());
  }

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
};

}  // namespace

TEST_F(DeviceLink, ProgramReadVerify) {
  configure();
  runWithWindow(menu.Programuj1);
  EXPECT_TRUE(programming.transferCompleted());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(dialer->emulator().image(), menu.model().document().image());
  EXPECT_FALSE(menu.model().modified());  // the dialer holds the settings now
  const DialerSettings expected = readBackForm();

  menu.Nowe1->trigger();
  EXPECT_TRUE(dialogs.saveQuestions.empty());
  runWithWindow(menu.Odczyt1);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(menu.model().settings(), expected);
  EXPECT_EQ(menu.EditPIN->text(), "12345678");
  EXPECT_EQ(menu.ComboBoxTelSMS->itemText(6), "Ab7: +486010007777");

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
  EXPECT_EQ(menu.model().settings(), before);
  EXPECT_FALSE(programming.transferCompleted());
}

TEST_F(DeviceLink, StopInTheMiddleChangesNoSetting) {
  configure();
  runWithWindow(menu.Programuj1);
  const DialerSettings settingsBefore = menu.model().settings();
  int progressSeen = 0;
  const int before = dialer->commandsReceived();
  runWithWindow(menu.Odczyt1, [&] {
    programming.onStart();
    EXPECT_EQ(programming.ButtonZamknij->text(), "STOP_DT");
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
  EXPECT_EQ(programming.ButtonZamknij->text(), "CLOSE_DT");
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
  EXPECT_EQ(lastBox().text, "MSG_P_TIMEOUT 1");
  EXPECT_EQ(dialer->commandsReceived(), 3 + 1 + 5);  // the unanswered command and its five resends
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
  EXPECT_GT(lastBox().text.size(), QString("MSG_P_LOST 1:\n").size());  // the system's reason follows
}
