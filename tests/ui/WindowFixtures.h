#pragma once
// What window tests share: a shown main window whose messages name their
// keys, running a menu command through the programming window, and settings
// that come back from an image as they stand.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "support/ScriptedDialogs.h"
#include "ui/MainWindow.h"
#include "ui/ProgrammingWindow.h"

namespace daverar::window_fixtures {

// The main window shown and active, every message text (groups 12 and 13)
// being its own key, so a line or a box shows which texts it was made of.
struct ShownWindowWithKeyNamedMessages : ::testing::Test {
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};

  void SetUp() override {
    for (const KeyEntry& e : keyTable())
      if (e.group == 12 || e.group == 13) texts.set(TextKey(e), std::string(e.key));
    menu.show();
    QApplication::setActiveWindow(&menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  }
};

// A transfer that never ends must not hang the test run.
inline constexpr int kTransferBoundMs = 60000;

// A key pressed in the programming window, as the installer presses it: to
// the control with the focus, from which what it leaves goes to the window.
inline void pressKey(ProgrammingWindow& programming, Qt::Key key) {
  QWidget* focused = programming.focusWidget();
  QTest::keyClick(focused ? focused : static_cast<QWidget*>(&programming), key);
}

// Who puts away the outcome of a transfer that went through: the helper,
// with Enter once it is on screen, or the test itself.
enum class Outcome { kPutAwayWithEnter, kLeftToTheTest };

// Runs a menu command; once the programming window is up, `press` acts on it
// (Start when none is given). A success waits in the window for the installer,
// here Enter unless the test takes it on. The window must be closed when the
// command returns.
inline void runWithWindow(ProgrammingWindow& programming, QAction* command, std::function<void()> press = {},
                          Outcome outcome = Outcome::kPutAwayWithEnter) {
  if (!press) press = [&programming] { programming.onStart(); };
  bool pressed = false;
  QTimer::singleShot(0, &programming, [&] {
    pressed = true;
    press();
  });
  QMetaObject::Connection puttingAway;
  if (outcome == Outcome::kPutAwayWithEnter)
    puttingAway = QObject::connect(&programming, &ProgrammingWindow::transferEnded, &programming, [&](bool completed) {
      if (!completed) return;
      // Once the window has done with the end, as the installer reads it.
      QTimer::singleShot(0, &programming, [&] {
        EXPECT_TRUE(programming.isVisible() && programming.outcomeShown());
        pressKey(programming, Qt::Key_Return);
      });
    });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, &programming, [&programming] {
    ADD_FAILURE() << "transfer did not end";
    programming.onCloseOrStop();
  });
  watchdog.start(kTransferBoundMs);
  command->trigger();
  QObject::disconnect(puttingAway);
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(programming.isVisible());
}

// Puts into the window settings that a read brings back exactly as they
// stand: two subscribers, rows at the top, in the middle and at the end.
inline void configureReadableSettings(MainWindow& menu, const std::string& pin, const std::string& centre,
                                      int maxEvents, const std::string& testTime) {
  MainWindowModel& m = menu.model();
  DialerSettings s = m.settings();
  s.pin = pin;
  s.smsCentre = centre;
  s.line6AllDay = true;
  s.armingMode = 2;
  s.maxEventsPerHour = maxEvents;
  s.testTimes[0] = testTime;
  s.subscribers[1] = {"+48601000222", 15, 45, 8, false};
  s.subscribers[6] = {"+486010007777", 60, 5, 1, false};
  s.reactions[0] = {"Uzbrojenie", "SMS", "Ab2: +48601000222", "Czuwanie"};
  s.reactions[5] = {"Test o godz A", "CLIP + SMS", "Ab7: +486010007777", "Test"};
  s.reactions[63] = {"Pobudzenie We 7", "CLIP", "Ab2: +48601000222", ""};
  m.document().replaceSettings(s);
  m.showSubscriber(2);
  m.showSubscriber(1);
  m.reloadRowEditors();
  menu.mirrorModel();
}

}  // namespace daverar::window_fixtures
