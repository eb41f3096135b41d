// "Back up the dialer first" in the programming window: the dialer is read
// whole into a backup file before it is written, and a backup that cannot be
// kept leaves the dialer as it was. Run against the simulated dialer on a
// real pseudo-terminal, as the operator runs Program from the menu.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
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

// The switch belongs to a write: a read and a verify neither show it nor back up.
TEST_F(BackupBeforeWrite, TheSwitchIsAWritesAlone) {
  dialerHoldsAWindowHasB();
  programming.setBackupBeforeWrite(true);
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
    runWithWindow(c.command, [&] {
      visible = programming.CheckBoxKopia->isVisible();
      // Nothing of the window lies outside it or under the switch.
      EXPECT_TRUE(programming.rect().contains(programming.ButtonZamknij->geometry()));
      if (visible) {
        EXPECT_FALSE(programming.CheckBoxKopia->geometry().intersects(programming.ButtonProgramowanie->geometry()));
      }
      programming.onStart();
    });
    EXPECT_EQ(visible, c.shown);
    EXPECT_EQ(dialer->commandsReceived(), c.shown ? 2 * kCommandsOfATransfer : kCommandsOfATransfer);
    EXPECT_EQ(backups().size(), c.shown ? 1 : 0);
  }
  // Its caption comes from the language file, shown as written.
  for (const KeyEntry& e : keyTable())
    if (e.key == "PROG_BACKUP") programming.applyEntry(e, "Kopia & zapis");
  EXPECT_EQ(shown(programming.CheckBoxKopia->text()), "Kopia & zapis");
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
