// "Back up the dialer first" in the programming window: the dialer is read
// whole into a backup file before it is written, and a backup that cannot be
// kept leaves the dialer as it was. Run against the simulated dialer on a
// real pseudo-terminal, as the operator runs Program from the menu.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Files.h"
#include "platform/SimulatedDialer.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/Succeeded.h"
#include "ui/DialerBackup.h"
#include "ui/MainWindow.h"
#include "ui/ProgrammingWindow.h"
#include "ShownText.h"
#include "WindowFixtures.h"

using namespace daverar;
using daverar::shown_text::shown;

namespace {

constexpr int kCommandsOfATransfer = 1202;  // 601 blocks, an address and a data command each

bool matches(const QString& text, const QString& pattern) {
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// The date and time a backup's name starts with.
const QString kStamp = QStringLiteral(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d)");

QByteArray bytesOf(const DeviceImage& image) {
  return QByteArray(reinterpret_cast<const char*>(image.bytes.data()), qsizetype(image.bytes.size()));
}

struct BackupBeforeWrite : ::testing::Test {
  QTemporaryDir dir;
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};
  ProgrammingWindow programming{texts, dialogs, &menu};
  std::unique_ptr<SimulatedDialer> dialer;
  DialerSettings settingsA;
  DeviceImage imageA;
  DeviceImage imageB;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const KeyEntry& e : keyTable())
      if (e.kind == KeyKind::kStored && e.key != "PREFIX") texts.set(TextKey(e), std::string(e.key));
    // The status line's templates, with the figures where the language puts them.
    texts.set("PROG_BLOCKS", "%1/%2 blocks");
    texts.set("PROG_LEFT", "left %1");
    texts.set("PROG_DONE_WRITE", "written %1/%2 in %3 s");
    texts.set("PROG_BREAK", "stopped %1/%2 after %3 s");
    texts.set("PROG_PHASE_BACKUP", "backup: %1");
    texts.set("PROG_PHASE_WRITE", "write: %1");
    texts.set("PROG_BACKUP_SAVED", "kept in %1");
    texts.set("PROG_PHASE_VERIFY", "check: %1");
    texts.set("PROG_DONE_VERIFIED", "written and checked %1/%2 in %3 s");
    texts.set("PROG_DONE_READ", "read %1/%2 in %3 s");
    texts.set("MSG_P_VERIFY_DIFF", "MSG_P_VERIFY_DIFF %1");
    menu.setProgrammingWindow(&programming);
    programming.setPortSource([] { return std::vector<SystemPort>{}; });
    menu.setOptionsFilePath(dir.filePath("daverar.OPC"));
    menu.loadOptions();
    menu.show();
    QApplication::setActiveWindow(&menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  }

  void TearDown() override { qunsetenv("DAVERAR_COM1"); }

  QString backupFolder() const { return dir.filePath("backups"); }
  QStringList backups() const {
    return QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  // A dialer holding image A on COM 1.
  void startDialer(const SimulatorOptions& options = {}) {
    dialer = std::make_unique<SimulatedDialer>(options);
    ASSERT_TRUE(succeeded(dialer->open()));
    dialer->emulator().image() = imageA;
    qputenv("DAVERAR_COM1", dialer->devicePath().toLocal8Bit());
    programming.selectPortIndex(0);
  }

  // Settings that come back from an image as they stand.
  void configure(const char* pin, const char* centre, int maxEvents, const char* testTime) {
    window_fixtures::configureReadableSettings(menu, pin, centre, maxEvents, testTime);
  }

  // Image A in the dialer; in the window, settings saved as klient.MVL that encode to B.
  void dialerHoldsAWindowHasB(const SimulatorOptions& options = {}) {
    configure("12345678", "+48601000111", 42, "06:15");
    ASSERT_FALSE(menu.model().encode(texts));
    settingsA = menu.model().settings();
    imageA = menu.model().document().image();
    configure("87654321", "+48601000999", 7, "21:40");
    dialogs.fileAnswers.push_back(dir.filePath("klient.MVL"));
    menu.Zapiszustawieniajako1->trigger();
    ASSERT_TRUE(dialogs.shown.empty());
    ASSERT_FALSE(menu.model().encode(texts));
    imageB = menu.model().document().image();
    ASSERT_NE(imageA, imageB);
    startDialer(options);
  }

  // Runs a menu command; once the programming window is up, `press` acts on it.
  void runWithWindow(QAction* command, std::function<void()> press = {},
                     window_fixtures::Outcome outcome = window_fixtures::Outcome::kPutAwayWithEnter) {
    window_fixtures::runWithWindow(programming, command, std::move(press), outcome);
  }

  // Program with the switch on, as the operator ticks it in the window.
  void programWithBackup(std::function<void()> alsoOnStart = {},
                         window_fixtures::Outcome outcome = window_fixtures::Outcome::kPutAwayWithEnter) {
    runWithWindow(
        menu.Programuj1,
        [&] {
          if (!programming.CheckBoxKopia->isChecked())
            QTest::mouseClick(programming.CheckBoxKopia, Qt::LeftButton, {}, QPoint(8, 11));
          EXPECT_TRUE(programming.CheckBoxKopia->isChecked());
          if (alsoOnStart) alsoOnStart();
          QTest::mouseClick(programming.ButtonProgramowanie, Qt::LeftButton);
        },
        outcome);
  }

  QByteArray fileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
  }
};

}  // namespace

TEST_F(BackupBeforeWrite, TheBackupHoldsWhatTheDialerHeldAndTheDialerTheNewSettings) {
  dialerHoldsAWindowHasB();
  // The program runs where its options file is.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  struct Back {
    QString path;
    ~Back() { QDir::setCurrent(path); }
  } back{before};
  QString backupStatus, writeStatus, backupPercent, writePercent, outcome, outcomeHint;
  QByteArray backupAtFirstWrite;
  programWithBackup([&] {
    QObject::connect(dialer.get(), &SimulatedDialer::commandReceived, &programming, [&] {
      const int n = dialer->commandsReceived();
      if (n == 599) {
        backupStatus = programming.LabelStan->text();
        backupPercent = programming.LabelProcent->text();
      } else if (n == kCommandsOfATransfer + 1) {
        // The first command of the write: the backup is already on disk.
        const QStringList files = backups();
        if (files.size() == 1) backupAtFirstWrite = fileBytes(QDir(backupFolder()).filePath(files[0]));
      } else if (n == kCommandsOfATransfer + 599) {
        writeStatus = programming.LabelStan->text();
        writePercent = programming.LabelProcent->text();
      }
    });
    QObject::connect(
        &programming, &ProgrammingWindow::transferEnded, &programming,
        [&](bool completed) {
          EXPECT_TRUE(completed);
          QTimer::singleShot(0, &programming, [&] {
            outcome = programming.LabelStan->text();
            outcomeHint = programming.LabelStan->toolTip();
            QTest::mouseClick(programming.ButtonZamknij, Qt::LeftButton);
          });
        },
        Qt::SingleShotConnection);
  }, window_fixtures::Outcome::kLeftToTheTest);

  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(programming.transferCompleted());
  EXPECT_EQ(dialer->commandsReceived(), 2 * kCommandsOfATransfer);  // one whole read, then one whole write
  EXPECT_EQ(dialer->emulator().image(), imageB);
  EXPECT_EQ(menu.model().document().image(), imageB);  // the backup read into an image of its own
  EXPECT_FALSE(menu.model().modified());

  const QStringList files = backups();
  ASSERT_EQ(files.size(), 1u) << files.join(' ').toStdString();
  EXPECT_TRUE(matches(files[0], kStamp + R"(_klient\.MVL\.img)")) << files[0].toStdString();
  const QString backup = QDir(backupFolder()).filePath(files[0]);
  EXPECT_EQ(programming.backupFile(), backup);
  EXPECT_EQ(fileBytes(backup), bytesOf(imageA));
  EXPECT_EQ(backupAtFirstWrite, bytesOf(imageA));

  // Both phases, each named, each with its own count and gauge.
  EXPECT_TRUE(matches(backupStatus, R"(backup: 299/601 blocks, left (\d+ min )?\d+ s)")) << backupStatus.toStdString();
  EXPECT_EQ(backupPercent, "49 %");
  EXPECT_TRUE(matches(writeStatus, R"(write: 299/601 blocks, left (\d+ min )?\d+ s)")) << writeStatus.toStdString();
  EXPECT_EQ(writePercent, "49 %");
  // The outcome says where the backup went, from the working directory the
  // program runs in; its hint gives the whole path.
  EXPECT_TRUE(matches(outcome, R"(written 601/601 in \d+[.,]\d s\nkept in )" +
                                   QRegularExpression::escape(QDir::toNativeSeparators("backups/" + files[0]))))
      << outcome.toStdString();
  EXPECT_EQ(outcomeHint, QDir::toNativeSeparators(backup));

  // The switch was the operator's: the options file keeps it.
  EXPECT_EQ(fileBytes(dir.filePath("daverar.OPC")), "HLP=1\r\nCOM=0\r\nBACKUP=1\r\n");

  // The backup opens in the window as the dialer's old settings.
  dialogs.fileAnswers.push_back(backup);
  menu.Otworzobraz1->trigger();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(menu.model().settings(), settingsA);
  EXPECT_EQ(menu.model().document().image(), imageA);
  EXPECT_EQ(menu.EditPIN->text(), "12345678");
}

// A dialer that thinks for seconds before some answers, on a line that
// loses digits of read answers, still gives a whole backup: the read waits
// and asks again, and only then is the dialer written.
TEST_F(BackupBeforeWrite, ASlowDialerOnARoughLineStillGivesAWholeBackup) {
  SimulatorOptions rough;
  rough.seed = 7;
  rough.slowRate = 0.0015;  // a few answers 1.5 s late
  rough.slowMs = 1500;
  rough.dropDigitRate = 0.02;
  dialerHoldsAWindowHasB(rough);
  programWithBackup();

  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(programming.transferCompleted());
  EXPECT_EQ(dialer->emulator().image(), imageB);
  const QStringList files = backups();
  ASSERT_EQ(files.size(), 1u) << files.join(' ').toStdString();
  EXPECT_EQ(fileBytes(QDir(backupFolder()).filePath(files[0])), bytesOf(imageA));
}

// Whatever stops the backup, the dialer is not written: the box says why and
// that nothing was written, and no backup file is left.
TEST_F(BackupBeforeWrite, ABackupThatCannotCompleteWritesNothing) {
  dialerHoldsAWindowHasB();
  const QString folder = QRegularExpression::escape(QDir::toNativeSeparators(backupFolder()));
  const QString title = programming.windowTitle();
  struct Case {
    const char* name;
    int silentAfter;  // -1: the dialer answers everything
    std::function<void()> arrange;
    int stopAt;       // the dialer's command count at which Stop is pressed; 0: never
    int loseAt;       // ... at which the port goes away; 0: never
    int fillDiskAt;   // ... at which the disk is full; 0: never, -1: from the start
    bool portCaption;  // captioned as a port error, else by the window
    QString box;       // the box's text, a pattern
    int commands;      // what the dialer received; -1: not counted
  };
  const QString none = QStringLiteral(R"(\n\nMSG_P_BACKUP_NONE)");
  const Case cases[] = {
      {"dialer silent", 0, {}, 0, 0, 0, true, "MSG_P_TIMEOUT 1" + none, 6},
      {"stopped in the middle of the backup", -1, {}, 300, 0, 0, false, "MSG_P_BACKUP_STOP" + none, 300},
      {"port goes away", -1, {}, 0, 100, 0, true, R"(MSG_P_LOST 1:\n.+)" + none, -1},
      {"port cannot be opened", -1, [] { qputenv("DAVERAR_COM1", "/nonexistent/ttyDAVERAR"); }, 0, 0, 0, true,
       R"(MSG_P_COM 1 \(/nonexistent/ttyDAVERAR\)\n.+)" + none, 0},
      {"a file where the folder should be", -1,
       [this] { ASSERT_TRUE(succeeded(writeWholeFile(backupFolder(), "not a folder"))); }, 0, 0, 0, false,
       "MSG_F_BACKUP „" + folder + R"(”:\n.+)" + none, 0},
      {"disk full before the start", -1, {}, 0, 0, -1, false,
       "MSG_F_BACKUP „" + folder + "/" + kStamp + R"(_klient\.MVL\.img”:\n.+)" + none, 0},
      {"disk full when the backup is read", -1, {}, 0, 0, 1000, false,
       "MSG_F_BACKUP „" + folder + "/" + kStamp + R"(_klient\.MVL\.img”:\n.+)" + none, kCommandsOfATransfer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatorOptions options;
    options.silentAfter = c.silentAfter;
    startDialer(options);
    QFile::remove(backupFolder());
    QDir(backupFolder()).removeRecursively();
    if (c.arrange) c.arrange();
    dialogs.shown.clear();
    bool writtenBeforeLoss = true;
    std::optional<FileSizeLimit> fullDisk;
    programWithBackup([&] {
      if (c.fillDiskAt < 0) fullDisk.emplace(1024);
      QObject::connect(dialer.get(), &SimulatedDialer::commandReceived, &programming, [&] {
        const int n = dialer->commandsReceived();
        if (n == c.stopAt && programming.transferRunning()) programming.onCloseOrStop();
        if (n == c.fillDiskAt) fullDisk.emplace(1024);
        if (n == c.loseAt) {
          writtenBeforeLoss = dialer->emulator().image() != imageA;
          QTimer::singleShot(0, &programming, [&] { dialer.reset(); });
        }
      });
    });
    fullDisk.reset();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].isError);
    EXPECT_EQ(dialogs.shown[0].caption, c.portCaption ? QString("MSG_P") : title);
    EXPECT_TRUE(matches(dialogs.shown[0].text, c.box)) << dialogs.shown[0].text.toStdString();
    EXPECT_FALSE(programming.transferCompleted());
    EXPECT_TRUE(programming.backupFile().isEmpty());
    EXPECT_TRUE(backups().isEmpty()) << backups().join(' ').toStdString();  // no temporary file either
    EXPECT_EQ(menu.model().document().image(), imageB);
    if (dialer) {
      EXPECT_EQ(dialer->emulator().image(), imageA);
      if (c.commands >= 0) {
        EXPECT_EQ(dialer->commandsReceived(), c.commands);
      }
    } else {
      EXPECT_FALSE(writtenBeforeLoss);
    }
  }
  // The stop ended the backup's read where it was.
  EXPECT_EQ(shown(programming.ButtonZamknij->text()), "CLOSE_DT");
}

TEST_F(BackupBeforeWrite, StopBetweenTheBackupAndTheWriteKeepsTheBackupAndWritesNothing) {
  dialerHoldsAWindowHasB();
  programWithBackup([&] {
    // The gauge goes back to 0 once the backup is kept; Stop is pressed
    // before the write has begun.
    QObject::connect(programming.GaugeProgres, &QProgressBar::valueChanged, &programming, [&](int percent) {
      if (percent == 0 && dialer->commandsReceived() == kCommandsOfATransfer) programming.onCloseOrStop();
    });
  });
  EXPECT_FALSE(programming.transferCompleted());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(dialer->commandsReceived(), kCommandsOfATransfer);
  EXPECT_EQ(dialer->emulator().image(), imageA);
  ASSERT_EQ(backups().size(), 1u);
  EXPECT_EQ(fileBytes(programming.backupFile()), bytesOf(imageA));
}

// Stop between the write and its check: the dialer is programmed but not
// checked, so the command has not completed; nothing is said of a dialer
// partly programmed.
TEST_F(BackupBeforeWrite, StopBetweenTheWriteAndTheCheckEndsTheCommandUnchecked) {
  dialerHoldsAWindowHasB();
  programming.setVerifyAfterWrite(true);
  runWithWindow(menu.Programuj1, [&] {
    QObject::connect(programming.GaugeProgres, &QProgressBar::valueChanged, &programming, [&](int percent) {
      if (percent == 0 && dialer->commandsReceived() == kCommandsOfATransfer) programming.onCloseOrStop();
    });
    programming.onStart();
  });
  QCoreApplication::processEvents();  // whatever was queued to follow the write
  EXPECT_FALSE(programming.transferRunning());
  EXPECT_FALSE(programming.transferCompleted());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(dialer->commandsReceived(), kCommandsOfATransfer);
  EXPECT_EQ(dialer->emulator().image(), imageB);
  EXPECT_EQ(shown(programming.ButtonZamknij->text()), "CLOSE_DT");
}

// A write cut short after its backup names the backup, which puts the dialer
// back as it was.
TEST_F(BackupBeforeWrite, AWriteCutShortNamesTheBackup) {
  SimulatorOptions options;
  options.silentAfter = kCommandsOfATransfer + 3;
  dialerHoldsAWindowHasB(options);
  programWithBackup();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  ASSERT_EQ(backups().size(), 1u);
  const QString backup = QDir(backupFolder()).filePath(backups()[0]);
  EXPECT_EQ(dialogs.shown[0].text, "MSG_P_TIMEOUT 1\n\nMSG_P_PARTIAL\n\nkept in " + QDir::toNativeSeparators(backup));
  EXPECT_TRUE(matches(programming.LabelStan->text(), R"(write: stopped 1/601 after \d+[.,]\d s)"))
      << programming.LabelStan->text().toStdString();
  EXPECT_EQ(fileBytes(backup), bytesOf(imageA));
}

// "Check the dialer after programming": the write is followed by a read of
// the whole dialer, compared with the image sent. With the backup too, the
// command is backup, write, check, each phase named; while the write runs,
// its time left counts the check to come.
TEST_F(BackupBeforeWrite, CheckAfterWriteRunsThirdAndTheWritesTimeLeftCountsIt) {
  SimulatorOptions paced;
  paced.paceBaud = 115200;  // slow enough for the time left to be whole seconds
  dialerHoldsAWindowHasB(paced);
  programming.setVerifyAfterWrite(true);
  // The status line when `blocks` blocks of each phase are done: the dialer
  // has then received the next block's address.
  constexpr int kBlocksSeen = 299;
  constexpr int kLateBlock = 590;
  QString statuses[3];
  QString lateWriteStatus;
  QElapsedTimer sinceLateBlock;
  qint64 lateToEndMs = -1;
  QString outcome;
  programWithBackup([&] {
    QObject::connect(dialer.get(), &SimulatedDialer::commandReceived, &programming, [&] {
      const int n = dialer->commandsReceived();
      for (int phase = 0; phase < 3; ++phase)
        if (n == phase * kCommandsOfATransfer + 2 * kBlocksSeen + 1) statuses[phase] = programming.LabelStan->text();
      if (n == kCommandsOfATransfer + 2 * kLateBlock + 1) {
        lateWriteStatus = programming.LabelStan->text();
        sinceLateBlock.start();
      }
    });
    QObject::connect(
        &programming, &ProgrammingWindow::transferEnded, &programming,
        [&](bool completed) {
          EXPECT_TRUE(completed);
          lateToEndMs = sinceLateBlock.elapsed();
          QTimer::singleShot(0, &programming, [&] {
            outcome = programming.LabelStan->text();
            QTest::mouseClick(programming.ButtonZamknij, Qt::LeftButton);
          });
        },
        Qt::SingleShotConnection);
  }, window_fixtures::Outcome::kLeftToTheTest);

  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(programming.transferCompleted());
  EXPECT_EQ(dialer->commandsReceived(), 3 * kCommandsOfATransfer);
  EXPECT_EQ(dialer->emulator().image(), imageB);
  EXPECT_EQ(menu.model().document().image(), imageB);
  const char* names[3] = {"backup", "write", "check"};
  for (int phase = 0; phase < 3; ++phase)
    EXPECT_TRUE(matches(statuses[phase], QString(names[phase]) + R"(: 299/601 blocks, left (\d+ min )?\d+ s)"))
        << statuses[phase].toStdString();
  EXPECT_TRUE(matches(outcome, R"(written and checked 601/601 in \d+[.,]\d s\nkept in .+)")) << outcome.toStdString();

  // Near the end of the write, what is left is mostly the check's read: the
  // time shown is of the order of the time that really remained.
  const QRegularExpressionMatch left =
      QRegularExpression(R"(^write: 590/601 blocks, left (\d+) s$)").match(lateWriteStatus);
  ASSERT_TRUE(left.hasMatch()) << lateWriteStatus.toStdString();
  const qint64 shownMs = left.captured(1).toLongLong() * 1000;
  EXPECT_GE(shownMs, lateToEndMs / 2) << "shown " << shownMs << " ms, took " << lateToEndMs << " ms";
  EXPECT_LE(shownMs, 3 * lateToEndMs + 1000) << "shown " << shownMs << " ms, took " << lateToEndMs << " ms";
}

// The outcome of a checked write with a backup, in the program's own words
// (the longer of its languages), stands whole in the status line.
TEST_F(BackupBeforeWrite, TheCheckedOutcomeFitsTheStatusLine) {
  for (const KeyEntry& e : keyTable())
    if (e.key == "PROG_DONE_VERIFIED" || e.key == "PROG_BACKUP_SAVED") texts.set(TextKey(e), std::string(e.builtin));
  dialerHoldsAWindowHasB();
  programming.setVerifyAfterWrite(true);
  QString outcome;
  int needed = 0;
  programWithBackup([&] {
    QObject::connect(
        &programming, &ProgrammingWindow::transferEnded, &programming,
        [&](bool completed) {
          EXPECT_TRUE(completed);
          QTimer::singleShot(0, &programming, [&] {
            outcome = programming.LabelStan->text();
            needed = programming.LabelStan->heightForWidth(programming.LabelStan->width());
            QTest::mouseClick(programming.ButtonZamknij, Qt::LeftButton);
          });
        },
        Qt::SingleShotConnection);
  }, window_fixtures::Outcome::kLeftToTheTest);
  ASSERT_TRUE(outcome.contains(QStringLiteral("sprawdzono 601 z 601"))) << outcome.toStdString();
  EXPECT_LE(needed, programming.LabelStan->height()) << outcome.toStdString();
  EXPECT_TRUE(programming.GroupBoxStatus->rect().contains(programming.LabelStan->geometry()));
}

// The check catches a dialer whose memory keeps something else than it
// acknowledged: the first differing block is named in an error box and the
// command has not completed. A sound dialer passes, with or without a backup.
TEST_F(BackupBeforeWrite, CheckAfterWriteCatchesADialerThatStoresSomethingElse) {
  dialerHoldsAWindowHasB();
  struct Case {
    const char* name;
    bool check;
    bool backup;
    int alterByte;    // the dialer stores this byte inverted; -1: a sound dialer
    int silentAfter;  // -1: the dialer answers everything
    QString box;      // the error box's text, a pattern; empty: none, the command completed
    QString status;   // the status line at the end, a pattern
  };
  const QString kept = QStringLiteral(R"(\n\nkept in .+)");
  const Case cases[] = {
      {"sound dialer", true, false, -1, -1, "", R"(written and checked 601/601 in \d+[.,]\d s)"},
      {"sound dialer, backup first", true, true, -1, -1, "", R"(written and checked 601/601 in \d+[.,]\d s\nkept in .+)"},
      {"byte 300 altered, no check", false, false, 300, -1, "", R"(written 601/601 in \d+[.,]\d s)"},
      {"byte 300 altered", true, false, 300, -1, "MSG_P_VERIFY_DIFF 37", R"(check: read 601/601 in \d+[.,]\d s)"},
      {"first byte altered, backup first", true, true, 0, -1, "MSG_P_VERIFY_DIFF 0" + kept,
       R"(check: read 601/601 in \d+[.,]\d s)"},
      {"last byte altered", true, false, 4807, -1, "MSG_P_VERIFY_DIFF 600", R"(check: read 601/601 in \d+[.,]\d s)"},
      // Written whole, so no word of a dialer partly programmed.
      {"silent during the check", true, false, -1, kCommandsOfATransfer + 50, "MSG_P_TIMEOUT 1",
       R"(check: stopped 25/601 after \d+[.,]\d s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatorOptions options;
    options.alterByte = c.alterByte;
    options.silentAfter = c.silentAfter;
    startDialer(options);
    dialogs.shown.clear();
    programming.setBackupBeforeWrite(c.backup);
    programming.setVerifyAfterWrite(c.check);
    runWithWindow(menu.Programuj1);

    const bool completed = c.box.isEmpty();
    EXPECT_EQ(programming.transferCompleted(), completed);
    if (completed) {
      EXPECT_TRUE(dialogs.shown.empty());
    } else {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_TRUE(dialogs.shown[0].isError);
      EXPECT_TRUE(matches(dialogs.shown[0].text, c.box)) << dialogs.shown[0].text.toStdString();
    }
    EXPECT_TRUE(matches(programming.LabelStan->text(), c.status)) << programming.LabelStan->text().toStdString();
    const int transfers = 1 + (c.backup ? 1 : 0) + (c.check ? 1 : 0);
    if (c.silentAfter < 0) {
      EXPECT_EQ(dialer->commandsReceived(), transfers * kCommandsOfATransfer);
    }
    // The image sent stays as it is; the dialer differs from it at the altered byte alone.
    EXPECT_EQ(menu.model().document().image(), imageB);
    for (int k = 0; k < layout::kImageSize; ++k)
      if ((dialer->emulator().image()[k] != imageB[k]) != (k == c.alterByte)) ADD_FAILURE() << "byte " << k;
  }
}

// The switches belong to a write: a read and a verify neither show them nor
// back up nor read the dialer a second time.
TEST_F(BackupBeforeWrite, TheSwitchIsAWritesAlone) {
  dialerHoldsAWindowHasB();
  programming.setBackupBeforeWrite(true);
  programming.setVerifyAfterWrite(true);
  struct Case {
    QAction* command;
    bool shown;
  };
  const Case cases[] = {{menu.Weryfikacja1, false}, {menu.Odczyt1, false}, {menu.Programuj1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command->text().toStdString());
    dialogs.shown.clear();
    startDialer();
    bool visible = !c.shown;
    bool checkVisible = !c.shown;
    runWithWindow(c.command, [&] {
      visible = programming.CheckBoxKopia->isVisible();
      checkVisible = programming.CheckBoxSprawdz->isVisible();
      // Nothing of the window lies outside it or under a switch.
      EXPECT_TRUE(programming.rect().contains(programming.ButtonZamknij->geometry()));
      if (visible) {
        for (QWidget* below : {static_cast<QWidget*>(programming.CheckBoxSprawdz), static_cast<QWidget*>(programming.ButtonProgramowanie)})
          EXPECT_FALSE(programming.CheckBoxKopia->geometry().intersects(below->geometry()));
        EXPECT_FALSE(programming.CheckBoxSprawdz->geometry().intersects(programming.ButtonProgramowanie->geometry()));
        EXPECT_TRUE(programming.rect().contains(programming.CheckBoxSprawdz->geometry()));
      }
      programming.onStart();
    });
    EXPECT_EQ(visible, c.shown);
    EXPECT_EQ(checkVisible, c.shown);
    // A write: backup, write and check; otherwise the one read.
    EXPECT_EQ(dialer->commandsReceived(), c.shown ? 3 * kCommandsOfATransfer : kCommandsOfATransfer);
    EXPECT_EQ(backups().size(), c.shown ? 1 : 0);
  }
  // Its caption comes from the language file, shown as written.
  for (const KeyEntry& e : keyTable())
    if (e.key == "PROG_BACKUP") programming.applyEntry(e, "Kopia & zapis");
  EXPECT_EQ(shown(programming.CheckBoxKopia->text()), "Kopia & zapis");
  for (const KeyEntry& e : keyTable())
    if (e.key == "PROG_VERIFY") programming.applyEntry(e, "Czytaj & porownaj");
  EXPECT_EQ(shown(programming.CheckBoxSprawdz->text()), "Czytaj & porownaj");
}

TEST_F(BackupBeforeWrite, TheSwitchIsKeptInTheOptionsFile) {
  const QString path = dir.filePath("daverar.OPC");
  EXPECT_FALSE(programming.backupBeforeWrite());  // no file: off
  EXPECT_FALSE(QFile::exists(path));

  programming.CheckBoxKopia->click();
  EXPECT_EQ(fileBytes(path), "HLP=1\r\nCOM=0\r\nBACKUP=1\r\n");
  {
    // The next start of the program.
    MainWindow again{texts, dialogs};
    ProgrammingWindow againProgramming{texts, dialogs, &again};
    again.setProgrammingWindow(&againProgramming);
    again.setOptionsFilePath(path);
    again.loadOptions();
    EXPECT_TRUE(againProgramming.backupBeforeWrite());
  }

  programming.CheckBoxKopia->click();
  EXPECT_EQ(fileBytes(path), "HLP=1\r\nCOM=0\r\n");  // as an older copy writes it

  // A file an older copy wrote reads as off, and one with the line as on.
  struct Case {
    QByteArray data;
    bool on;
  };
  const Case cases[] = {
      {"HLP=0\r\nCOM=2\r\n", false},
      {"HLP=0\r\nCOM=2\r\nPORT=/dev/ttyUSB0\r\n", false},
      {"HLP=0\r\nCOM=2\r\nPORT=/dev/ttyUSB0\r\nBACKUP=1\r\n", true},
      {"HLP=0\r\nCOM=2\r\nBACKUP=1\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.toStdString());
    programming.setBackupBeforeWrite(!c.on);
    ASSERT_TRUE(succeeded(writeWholeFile(path, bytesOf(c.data))));
    menu.loadOptions();
    EXPECT_EQ(programming.backupBeforeWrite(), c.on);
    EXPECT_FALSE(menu.hintsOn());
    EXPECT_EQ(fileBytes(path), c.data);  // reading writes nothing
  }
}

TEST_F(BackupBeforeWrite, TheCheckSwitchIsKeptInTheOptionsFile) {
  const QString path = dir.filePath("daverar.OPC");
  EXPECT_FALSE(programming.verifyAfterWrite());  // no file: off, Program as it always was
  struct Click {
    QCheckBox* box;
    QByteArray file;
    bool backup;
    bool check;
  };
  const Click clicks[] = {
      {programming.CheckBoxSprawdz, "HLP=1\r\nCOM=0\r\nVERIFY=1\r\n", false, true},
      {programming.CheckBoxKopia, "HLP=1\r\nCOM=0\r\nBACKUP=1\r\nVERIFY=1\r\n", true, true},
      {programming.CheckBoxSprawdz, "HLP=1\r\nCOM=0\r\nBACKUP=1\r\n", true, false},
      {programming.CheckBoxKopia, "HLP=1\r\nCOM=0\r\n", false, false},
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.file.toStdString());
    c.box->click();
    EXPECT_EQ(fileBytes(path), c.file);
    // The next start of the program.
    MainWindow again{texts, dialogs};
    ProgrammingWindow againProgramming{texts, dialogs, &again};
    again.setProgrammingWindow(&againProgramming);
    again.setOptionsFilePath(path);
    again.loadOptions();
    EXPECT_EQ(againProgramming.backupBeforeWrite(), c.backup);
    EXPECT_EQ(againProgramming.verifyAfterWrite(), c.check);
  }

  // Files of any age read as they were written, and reading writes nothing.
  struct Case {
    QByteArray data;
    bool check;
  };
  const Case cases[] = {
      {"HLP=0\r\nCOM=2\r\n", false},
      {"HLP=0\r\nCOM=2\r\nBACKUP=1\r\n", false},
      {"HLP=0\r\nCOM=2\r\nVERIFY=1\r\n", true},
      {"HLP=0\r\nCOM=2\r\nPORT=/dev/ttyUSB0\r\nBACKUP=1\r\nVERIFY=1\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.toStdString());
    programming.setVerifyAfterWrite(!c.check);
    ASSERT_TRUE(succeeded(writeWholeFile(path, bytesOf(c.data))));
    menu.loadOptions();
    EXPECT_EQ(programming.verifyAfterWrite(), c.check);
    EXPECT_EQ(fileBytes(path), c.data);
  }
}

TEST(DialerBackupName, DateTimeAndTheSettingsFile) {
  const QDateTime when(QDate(2026, 12, 13), QTime(8, 30, 12));
  struct Case {
    const char* settingsFile;
    const char* name;
  };
  const Case cases[] = {
      {"/home/jan/klienci/klient.MVL", "2026-12-13_08-30-12_klient.MVL.img"},
      {"klient.MVL", "2026-12-13_08-30-12_klient.MVL.img"},
      {"/home/jan/Kowalski Jan.mvl", "2026-12-13_08-30-12_Kowalski Jan.mvl.img"},
      {"", "2026-12-13_08-30-12_dialer.img"},  // settings never saved
  };
  for (const Case& c : cases) EXPECT_EQ(backupFileName(when, QString::fromUtf8(c.settingsFile)), c.name) << c.settingsFile;
}

TEST(DialerBackupName, TwoBackupsInOneSecondKeepBoth) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath("backups/nested");
  const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
  QStringList names;
  for (int i = 0; i < 3; ++i) {
    const Result<QString> path = newBackupPath(folder, when, "a.MVL");
    ASSERT_TRUE(succeeded(path));
    ASSERT_FALSE(QFile::exists(*path));
    ASSERT_TRUE(succeeded(writeWholeFile(*path, "x")));
    names << QFileInfo(*path).fileName();
  }
  EXPECT_EQ(names, QStringList({"2026-01-02_03-04-05_a.MVL.img", "2026-01-02_03-04-05_a.MVL_2.img",
                                "2026-01-02_03-04-05_a.MVL_3.img"}));

  ASSERT_TRUE(succeeded(writeWholeFile(dir.filePath("file"), "x")));
  EXPECT_FALSE(newBackupPath(dir.filePath("file/backups"), when, "a.MVL"));
}
