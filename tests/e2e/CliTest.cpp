// daverar-cli run as an installer runs it: the real binary, in a folder that
// holds the shipped language file, against files and a simulated dialer.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "core/SettingsFile.h"
#include "core/TextsAndDocumentSink.h"
#include "core/LanguageFile.h"
#include "support/ScriptedDialogs.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "ui/FindingsWindow.h"
#include "ui/StartUp.h"
#include "support/Succeeded.h"

using namespace daverar;

namespace {

// What one run of daverar-cli gave.
struct CliRun {
  int exitCode;
  QString out;
  QString err;
  QByteArray errBytes;  // as they reached standard error
};

struct Cli : ::testing::Test {
  QTemporaryDir dir;

  void SetUp() override {
    ASSERT_TRUE(QFile::copy(QStringLiteral(DAVERAR_SOURCE_DIR "/lang/Jezyk.DAN"), path("Jezyk.DAN")));
  }

  QString path(const QString& name) const { return dir.filePath(name); }

  CliRun run(const QStringList& args, int timeoutMs = 120000) {
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(DAVERAR_CLI), args);
    EXPECT_TRUE(p.waitForFinished(timeoutMs)) << args.join(' ').toStdString();
    const QByteArray err = p.readAllStandardError();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(err), err};
  }

  void writeFile(const QString& name, std::string_view data) {
    ASSERT_TRUE(succeeded(writeWholeFile(path(name), data)));
  }
  QByteArray readFile(const QString& name) {
    return readWholeFile(path(name)).valueOr(QByteArray());
  }

  // A configuration the dialer accepts, as a settings file.
  void writeValidSettings(const QString& name, int reactionRows = 3) {
    DialerSettings s;
    s.pin = "1234";
    s.smsCentre = "+48601000111";
    for (int k = 0; k < 8; ++k) s.subscribers[k].number = "+4860100022" + std::to_string(k);
    s.testTimes[0] = "07:00";
    for (int r = 0; r < reactionRows; ++r)
      s.reactions[r] = {r == 0 ? "Test o godz A" : "Uzbrojenie", "SMS", "Ab" + std::to_string(1 + r % 8) + ": x",
                        ("Alarm w strefie " + std::to_string(r) + std::string(56, '.')).substr(0, 56)};
    writeFile(name, writeSettingsFile(s, ItemLists()));
  }
};

// A text as the window takes it from a language file.
QString languageText(const QByteArray& languageFile, TextKey key) {
  TextTable texts;
  DialerDocument document;
  TextsAndDocumentSink sink(texts, document);
  readLanguageFile(bytesOf(languageFile), sink);
  return toQt(texts.text(key));
}

// The simulated dialer started as a user starts it; its first line names the port.
class SimulatorProcess {
 public:
  explicit SimulatorProcess(const QStringList& options) {
    process_.start(QStringLiteral(DAVERAR_CLI), QStringList{"simulate"} + options);
    EXPECT_TRUE(process_.waitForStarted(10000));
    while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
    }
    port_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
  }
  ~SimulatorProcess() {
    process_.terminate();
    process_.waitForFinished(10000);
  }
  const QString& port() const { return port_; }

 private:
  QProcess process_;
  QString port_;
};

}  // namespace

TEST_F(Cli, EncodeGivesTheImageTheWindowWouldSend) {
  writeValidSettings("ok.MVL");
  const CliRun r = run({"encode", "ok.MVL", "dialer.img"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QByteArray image = readFile("dialer.img");
  ASSERT_EQ(image.size(), 4808);

  // The window: start-up in the same folder, Open, Program's encoder.
  ScriptedDialogs dialogs;
  auto windows = startUp(dialogs, dir.path());
  ASSERT_TRUE(windows);
  MainWindowModel& m = windows->mainWindow->model();
  ASSERT_FALSE(m.openSettings(bytesOf(readFile("ok.MVL")), path("ok.MVL").toStdString()));
  ASSERT_FALSE(m.encode(*windows->texts));
  EXPECT_EQ(image, QByteArray(reinterpret_cast<const char*>(m.document().image().bytes.data()), 4808));

  // Another password gives another image.
  ASSERT_EQ(run({"encode", "ok.MVL", "other.img", "--password", "1"}).exitCode, 0);
  EXPECT_NE(readFile("other.img"), image);
}

// A settings file keeps the event and reaction texts of the language it was
// saved in. Under either section of the shipped language file it programs the
// same image, in daverar-cli and in the window alike.
TEST_F(Cli, FileSavedUnderOneLanguageProgramsTheSameImageUnderTheOther) {
  const QByteArray polishFile = readFile("Jezyk.DAN");
  QByteArray englishFile = polishFile;
  englishFile.replace("DEF_LENG=POLSKI\r\n", "DEF_LENG=ENGLISH\r\n");
  ASSERT_NE(englishFile, polishFile);

  // Every event once, every reaction, and a row without reaction, in the built-in (Polish) texts.
  const ItemLists polish;
  DialerSettings s;
  s.pin = "1234";
  s.smsCentre = "+48601000111";
  for (int k = 0; k < 8; ++k) s.subscribers[k].number = "+4860100022" + std::to_string(k);
  for (int j = 0; j < 8; ++j) s.testTimes[j] = "0" + std::to_string(j + 1) + ":00";
  for (std::size_t r = 0; r < polish.events.size(); ++r)
    s.reactions[r] = {polish.events[r], polish.reactions[1 + r % 4],
                      targetText("Ab", static_cast<int>(1 + r % 8), s.subscribers[r % 8].number),
                      "Zdarzenie " + std::to_string(r)};
  s.reactions[24] = {"", polish.reactions[0], "", ""};
  writeFile("polski.MVL", writeSettingsFile(s, polish));

  ASSERT_EQ(run({"encode", "polski.MVL", "pl-pl.img"}).exitCode, 0);
  const QByteArray image = readFile("pl-pl.img");
  ASSERT_EQ(image.size(), 4808);

  writeFile("Jezyk.DAN", bytesOf(englishFile));
  CliRun r = run({"encode", "polski.MVL", "pl-en.img"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(readFile("pl-en.img"), image);
  r = run({"verify", "polski.MVL", "pl-pl.img"});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  {
    ScriptedDialogs dialogs;
    auto windows = startUp(dialogs, dir.path());
    ASSERT_TRUE(windows);
    MainWindowModel& m = windows->mainWindow->model();
    ASSERT_FALSE(m.openSettings(bytesOf(readFile("polski.MVL")), path("polski.MVL").toStdString()));
    EXPECT_EQ(m.rowEditors.eventIndex, 0);  // row 1 shows its event in the English list
    ASSERT_FALSE(m.encode(*windows->texts));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(m.document().image().bytes.data()), 4808), image);
  }

  // The other way: saved under English, programmed under Polish.
  ASSERT_EQ(run({"decode", "pl-pl.img", "english.MVL"}).exitCode, 0);
  ASSERT_TRUE(readFile("english.MVL").contains("\r\nWARUNEK3=Input 1 triggered\r\n"));
  ASSERT_EQ(run({"encode", "english.MVL", "en-en.img"}).exitCode, 0);
  writeFile("Jezyk.DAN", bytesOf(polishFile));
  r = run({"encode", "english.MVL", "en-pl.img"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(readFile("en-pl.img"), readFile("en-en.img"));
  EXPECT_EQ(readFile("en-pl.img"), image);
}

TEST_F(Cli, ValidationFailureWritesNothing) {
  writeFile("default.MVL", writeSettingsFile(DialerSettings(), ItemLists()));
  const CliRun r = run({"encode", "default.MVL", "dialer.img"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, QStringLiteral("Nieprawidłowy PIN - wpisz kod PIN karty SIM (same cyfry)\n"));
  EXPECT_FALSE(QFile::exists(path("dialer.img")));
}

// Every problem of the file, one a line, headed by the one encode stops at;
// then the notes. Exit 1 while any problem stands; notes alone pass.
TEST_F(Cli, CheckListsEveryProblemThenTheNotes) {
  DialerSettings s;
  s.pin = "12a";
  s.smsCentre = "+48";
  s.subscribers[1].number = "+48601000222";
  s.subscribers[3].number = "+4860";
  s.subscribers[6].number = "+48601000777";  // called by no row
  s.reactions[2] = {"Uzbrojenie", "SMS", "Ab2: +48601000222", ""};
  s.reactions[5] = {"Rozbrojenie", "CLIP", "Ab4: +4860", ""};
  s.testTimes[1] = "23:00";  // after an empty A, and used by no row
  writeFile("planted.MVL", writeSettingsFile(s, ItemLists()));

  const CliRun encoded = run({"encode", "planted.MVL", "x.img"});
  EXPECT_EQ(encoded.exitCode, 1);
  CliRun r = run({"check", "planted.MVL"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, QStringLiteral("Nieprawidłowy PIN - wpisz kod PIN karty SIM (same cyfry)\n"
                                  "Nieprawidłowy numer centrum SMS - wpisz znak + i 11 lub 12 cyfr\n"
                                  "Brak treści SMS w reakcji nr 3\n"
                                  "Nieprawidłowy numer telefonu abonenta wybranego w reakcji nr 6\n"
                                  "Czas testu \"A\" nie może być pusty, gdy ustawione są następne czasy testów\n"
                                  "Uwaga: Numer telefonu nie jest wybrany w żadnej reakcji i nie zostanie "
                                  "zaprogramowany - abonent nr 7\n"
                                  "Uwaga: Czas testu \"B\" nie jest użyty w żadnej reakcji i nie zostanie "
                                  "zaprogramowany\n"));
  EXPECT_TRUE(r.out.split('\n').contains(encoded.err.trimmed())) << encoded.err.toStdString();
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

  // Mended, the same file passes; its note stays.
  s.pin = "1234";
  s.smsCentre = "+48601000111";
  s.subscribers[3].number = "+48601000444";
  s.reactions[2].smsText = "Alarm";
  s.testTimes[1] = "  :  ";
  writeFile("mended.MVL", writeSettingsFile(s, ItemLists()));
  r = run({"check", "mended.MVL"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, QStringLiteral("Ustawienia są poprawne - można programować dialer\n"
                                  "Uwaga: Numer telefonu nie jest wybrany w żadnej reakcji i nie zostanie "
                                  "zaprogramowany - abonent nr 7\n"));
  EXPECT_EQ(run({"encode", "mended.MVL", "x.img"}).exitCode, 0);

  s.subscribers[6].number = "+48";
  writeFile("clean.MVL", writeSettingsFile(s, ItemLists()));
  r = run({"check", "clean.MVL"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, QStringLiteral("Ustawienia są poprawne - można programować dialer\n"));
}

TEST_F(Cli, DecodeAndVerify) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);

  CliRun r = run({"decode", "dialer.img", "back.MVL"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  r = run({"verify", "back.MVL", "dialer.img"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, QStringLiteral("Ustawienia dialera są zgodne\n"));
  // The dialer keeps no number for a subscriber no row calls: the original
  // file's number for subscriber 4 is not in the image.
  r = run({"verify", "ok.MVL", "dialer.img"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, QStringLiteral("Niezgodny numer telefonu abonenta 4\n"));

  r = run({"decode", "dialer.img", "wrong.MVL", "--password", "11111"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("Hasło"))) << r.err.toStdString();
  EXPECT_FALSE(QFile::exists(path("wrong.MVL")));

  QByteArray changed = readFile("back.MVL");
  changed.replace("PRZERWA3=30", "PRZERWA3=31");
  writeFile("changed.MVL", bytesOf(changed));
  r = run({"verify", "changed.MVL", "dialer.img"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, QStringLiteral("Niezgodny czas przerwy abonenta 3\n"));
}

// Every difference, one a line in the verification's order, the same lines
// as the window's list; none, and the all-equal message, for equal settings.
TEST_F(Cli, VerifyAllListsEveryDifferenceAsTheWindowDoes) {
  writeValidSettings("ok.MVL");
  // Rows that name their subscribers by the numbers the file holds.
  QByteArray settings = readFile("ok.MVL");
  for (int k = 1; k <= 3; ++k)
    settings.replace(QStringLiteral("Ab%1: x").arg(k).toLatin1(), QStringLiteral("Ab%1: +4860100022%2").arg(k).arg(k - 1).toLatin1());
  writeFile("ok.MVL", bytesOf(settings));
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  ASSERT_EQ(run({"decode", "dialer.img", "back.MVL"}).exitCode, 0);
  CliRun r = run({"verify", "--all", "back.MVL", "dialer.img"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, QStringLiteral("Ustawienia dialera są zgodne\n"));

  QByteArray image = readFile("dialer.img");
  ASSERT_EQ(image.size(), 4808);
  image[16 + 3] = '9';                  // PIN 1239
  image[96 + 4] = char(45 << 2);        // subscriber 2 rings 45 s
  image[256 + 4] = char(0x40 | 0x02);   // row 2: SMS on disarming
  image[4608 + 2] = 0x02;               // test time B at 09:00
  image[4608 + 3] = 0x1C;
  writeFile("planted.img", bytesOf(image));
  r = run({"verify", "ok.MVL", "planted.img", "--all"});
  EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
  const QString uncalled = QStringLiteral("Żadna reakcja nie wybiera tego abonenta, więc jego numer nie jest programowany");
  QStringList expected{
      "Niezgodny PIN\t1234\t1239\t",
      "Niezgodny czas dzwonienia (CLIP) abonenta 2\t30 s\t45 s\t",
  };
  // The file's subscribers 4 to 8 are called by no row: the dialer keeps no number for them.
  for (int k = 4; k <= 8; ++k)
    expected << QStringLiteral("Niezgodny numer telefonu abonenta %1\t+4860100022%2\t+48\t").arg(k).arg(k - 1) + uncalled;
  expected << "Niezgodne zdarzenie w reakcji nr 2\tUzbrojenie\tRozbrojenie\t"
           << "Niezgodny czas testu B\t  :  \t09:00\t";
  EXPECT_EQ(r.out, expected.join('\n') + '\n');

  // Without --all, the first of them.
  r = run({"verify", "ok.MVL", "planted.img"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, QStringLiteral("Niezgodny PIN\n"));

  // The window, started in the same folder: Verify's box offers the list, which has the same lines.
  ScriptedDialogs dialogs;
  auto windows = startUp(dialogs, dir.path());
  ASSERT_TRUE(windows);
  MainWindow& menu = *windows->mainWindow;
  ASSERT_FALSE(menu.model().openSettings(bytesOf(readFile("ok.MVL")), path("ok.MVL").toStdString()));
  menu.mirrorModel();
  std::copy(image.begin(), image.end(), menu.model().document().image().bytes.begin());
  dialogs.buttonAnswers.push_back(true);
  menu.showVerification();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Niezgodny PIN");
  EXPECT_EQ(dialogs.shown[0].button, "Pokaż wszystkie");
  ASSERT_NE(menu.findingsWindow(), nullptr);
  const QTableWidget& list = *menu.findingsWindow()->table();
  QStringList shown;
  for (int row = 0; row < list.rowCount(); ++row) {
    QStringList cells;
    for (int c = 0; c < list.columnCount(); ++c) cells << list.item(row, c)->text();
    shown << cells.join('\t');
  }
  EXPECT_EQ(shown, expected);

  r = run({"verify", "ok.MVL", "planted.img", "--all=yes"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("--all takes no value")) << r.err.toStdString();
  r = run({"decode", "planted.img", "x.MVL", "--all"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("unknown option --all")) << r.err.toStdString();
}

TEST_F(Cli, FileAndArgumentErrors) {
  struct Case { QStringList args; int exitCode; const char* inError; };
  writeFile("short.img", std::string(100, '\0'));
  writeFile("bad.MVL", "TELEFON=Nokia 5110\r\nPIN=1\r\n");
  const Case cases[] = {
      {{"decode", "short.img", "x.MVL"}, 2, "100 bytes"},
      {{"encode", "missing.MVL", "x.img"}, 2, "missing.MVL"},
      {{"check", "missing.MVL"}, 2, "missing.MVL"},
      {{"check", "a.MVL", "b.MVL"}, 2, "takes 1"},
      {{"encode", "bad.MVL", "x.img"}, 2, "bad.MVL: Wiersz 18, MAXEVENT: plik kończy się przed tym wierszem"},
      {{"write", "short.img", "--port", "/dev/null"}, 2, "100 bytes"},
      {{"read", "x.img"}, 2, "--port"},
      {{"encode", "only-one.MVL"}, 2, "takes 2"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"verify", "a", "b", "--colour"}, 2, "unknown option"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.inError)) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
  }
  for (const char* command : {"encode", "check", "decode", "verify", "write", "read", "report", "simulate"}) {
    const CliRun r = run({command, "--help"});
    EXPECT_EQ(r.exitCode, 0) << command;
    EXPECT_TRUE(r.out.contains(QStringLiteral("daverar-cli ") + command)) << command;
  }

  QFile::remove(path("Jezyk.DAN"));
  writeValidSettings("ok.MVL");
  const CliRun r = run({"encode", "ok.MVL", "x.img"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("Jezyk.DAN"));
}

// A language file that applies nothing is named on standard error; the command goes on with the built-in
// texts, so its messages are never empty.
TEST_F(Cli, LanguageFileWithoutItsSectionIsNamedAndBuiltInMessagesAreShown) {
  writeFile("Jezyk.DAN", "DEF_LENG=ENGLISH\r\n[POLSKI]\r\nMENU_NEW=x\r\n");
  writeValidSettings("ok.MVL");
  CliRun r = run({"encode", "ok.MVL", "ok.img"});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(path("Jezyk.DAN")))) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("built-in texts")) << r.err.toStdString();

  DialerSettings s;
  s.pin = "12a";
  writeFile("bad.MVL", writeSettingsFile(s, ItemLists()));
  r = run({"encode", "bad.MVL", "bad.img"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowy PIN"))) << r.err.toStdString();
}

TEST_F(Cli, WriteThenReadThroughTheSimulatedDialer) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  auto dialer = std::make_unique<SimulatorProcess>(
      QStringList{"--nak-rate", "0.2", "--lowercase", "--seed", "4", "--image", path("held.img")});
  ASSERT_FALSE(dialer->port().isEmpty());
  CliRun r = run({"write", "dialer.img", "--port", dialer->port()});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.endsWith("100%\n"));  // not a terminal: plain percentages

  // The same dialer (its memory kept in held.img) again, its answers now arriving in pieces.
  dialer.reset();
  dialer = std::make_unique<SimulatorProcess>(
      QStringList{"--chunked", "--nak-rate", "0.1", "--seed", "5", "--image", path("held.img")});
  r = run({"read", "back.img", "--port", dialer->port()});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(readFile("back.img"), readFile("dialer.img"));

  r = run({"read", "never.img", "--port", path("no-such-port")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(QFile::exists(path("never.img")));
}

// Before a write, --backup keeps the dialer's old image; a backup that did not
// complete, or a file it could not go to, leaves the dialer as it was.
TEST_F(Cli, WriteWithBackupKeepsTheDialersOldImageFirst) {
  writeValidSettings("a.MVL", 3);
  writeValidSettings("b.MVL", 9);
  ASSERT_EQ(run({"encode", "a.MVL", "a.img"}).exitCode, 0);
  ASSERT_EQ(run({"encode", "b.MVL", "b.img"}).exitCode, 0);
  const QByteArray a = readFile("a.img");
  ASSERT_NE(a, readFile("b.img"));
  writeFile("held.img", bytesOf(a));

  auto dialer = std::make_unique<SimulatorProcess>(
      QStringList{"--nak-rate", "0.1", "--seed", "7", "--image", path("held.img")});
  CliRun r = run({"write", "b.img", "--port", dialer->port(), "--backup", "old.img"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(readFile("old.img"), a);
  // Both phases shown, the backup first.
  const qsizetype backupDone = r.err.indexOf("backup 100%\n");
  EXPECT_GE(backupDone, 0) << r.err.toStdString();
  EXPECT_GT(r.err.indexOf("write 100%\n"), backupDone) << r.err.toStdString();
  r = run({"read", "back.img", "--port", dialer->port()});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(readFile("back.img"), readFile("b.img"));
  dialer.reset();

  // A dialer that falls silent half-way through the backup: nothing is kept and nothing written.
  struct Case { const char* what; std::optional<std::string> oldBackup; };
  const Case cases[] = {{"no backup file yet", std::nullopt}, {"an older backup file", "an older backup"}};
  for (const Case& c : cases) {
    writeFile("held.img", bytesOf(a));
    QFile::remove(path("old.img"));
    if (c.oldBackup) writeFile("old.img", *c.oldBackup);
    dialer = std::make_unique<SimulatorProcess>(QStringList{"--silent-after", "40", "--image", path("held.img")});
    r = run({"write", "b.img", "--port", dialer->port(), "--backup", "old.img"});
    EXPECT_EQ(r.exitCode, 1) << c.what;
    EXPECT_TRUE(r.err.contains("backup of the dialer did not complete")) << c.what << ": " << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("write 0%")) << c.what << ": " << r.err.toStdString();
    dialer.reset();  // saves its memory
    EXPECT_EQ(readFile("held.img"), a) << c.what;
    if (c.oldBackup) EXPECT_EQ(readFile("old.img"), QByteArray::fromStdString(*c.oldBackup)) << c.what;
    else EXPECT_FALSE(QFile::exists(path("old.img"))) << c.what;
  }

  // A backup that could not be written is found out before the port is opened.
  r = run({"write", "b.img", "--port", path("no-such-port"), "--backup", path("no-folder/old.img")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains(path("no-folder/old.img"))) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains("no-such-port")) << r.err.toStdString();
}

// --verify reads the dialer back after the write: only a dialer that holds
// every byte written passes. The faulty one stores one byte inverted while it
// acknowledges the write as sent, which echoes alone never show.
TEST_F(Cli, WriteWithVerifyCatchesADialerThatStoresSomethingElse) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  const QByteArray sent = readFile("dialer.img");
  struct Case {
    const char* what;
    QStringList simulator;
    QStringList writeOptions;
    int exitCode;
    QStringList inErrorInOrder;  // each after the one before it
    int alteredByte;             // where the dialer's memory differs from the image sent; -1: nowhere
  };
  const Case cases[] = {
      {"sound dialer", {"--nak-rate", "0.1", "--seed", "3"}, {"--verify"}, 0, {"write 100%\n", "verify 100%\n"}, -1},
      {"sound dialer, backup first",
       {},
       {"--verify", "--backup", "old.img"},
       0,
       {"backup 100%\n", "write 100%\n", "verify 100%\n"},
       -1},
      {"altered byte, no check", {"--alter-byte", "300"}, {}, 0, {"100%\n"}, 300},
      {"altered byte in block 37",
       {"--alter-byte", "300"},
       {"--verify"},
       1,
       {"verify 100%\n", "first differing block is 37 (bytes 296 to 303); write the dialer again"},
       300},
      {"altered first byte", {"--alter-byte", "0"}, {"--verify"}, 1, {"first differing block is 0 (bytes 0 to 7)"}, 0},
      {"altered last byte",
       {"--alter-byte", "4807"},
       {"--backup", "old.img", "--verify"},
       1,
       {"backup 100%\n", "write 100%\n", "first differing block is 600 (bytes 4800 to 4807)"},
       4807},
      {"silent while read back",
       {"--silent-after", "1300"},
       {"--verify"},
       1,
       {"write 100%\n", "reading it back did not complete; it is not verified"},
       -1},
  };
  for (const Case& c : cases) {
    writeFile("held.img", std::string(4808, '\xFF'));
    auto dialer = std::make_unique<SimulatorProcess>(c.simulator + QStringList{"--image", path("held.img")});
    const CliRun r = run(QStringList{"write", "dialer.img", "--port", dialer->port()} + c.writeOptions);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err.toStdString();
    qsizetype after = 0;
    for (const QString& part : c.inErrorInOrder) {
      const qsizetype at = r.err.indexOf(part, after);
      EXPECT_GE(at, after) << c.what << ": " << part.toStdString() << " in " << r.err.toStdString();
      after = std::max(at, after);
    }
    EXPECT_EQ(r.err.contains("verify 0%"), c.writeOptions.contains("--verify")) << c.what;
    dialer.reset();  // saves its memory
    const QByteArray held = readFile("held.img");
    ASSERT_EQ(held.size(), sent.size()) << c.what;
    for (qsizetype k = 0; k < held.size(); ++k)
      if ((held[k] != sent[k]) != (k == c.alteredByte)) ADD_FAILURE() << c.what << ": byte " << k;
  }
  const CliRun r = run({"write", "dialer.img", "--port", "/dev/null", "--verify=yes"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("--verify takes no value")) << r.err.toStdString();
}

TEST_F(Cli, ReportOfTwoPages) {
  writeValidSettings("two.MVL", 64);
  // A machine set up in American English: the report still follows the interface's language.
  const QByteArray oldLocale = qgetenv("LC_ALL");
  qputenv("LC_ALL", "en_US.UTF-8");
  const CliRun r = run({"report", "two.MVL", "two.pdf"});
  if (oldLocale.isNull()) qunsetenv("LC_ALL");
  else qputenv("LC_ALL", oldLocale);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QProcess text;
  text.start("pdftotext", {"-layout", "-enc", "UTF-8", path("two.pdf"), "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(pdf.contains("Ustawienia dialera DAVERAR " + path("two.MVL"))) << pdf.toStdString();
  // The date is written as the interface's language writes it, whatever the machine's locale.
  EXPECT_TRUE(pdf.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))) << pdf.toStdString();
  for (int k = 1; k <= 8; ++k)
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("\\b%1\\s+\\+4860100022%2\\s+30s\\s+30s\\s+3\\b").arg(k).arg(k - 1))))
        << k;
  EXPECT_TRUE(pdf.contains("Strona 1 z 2"));
  EXPECT_TRUE(pdf.contains("Strona 2 z 2"));
  EXPECT_FALSE(pdf.contains("Strona 3"));
}

namespace {

// A program started as a shell starts it after `ulimit -f KIB`: the limit set
// and SIGXFSZ at its default, whatever this test program does with the signal,
// so a write past the limit ends the program unless it ignores the signal itself.
void startLimited(QProcess& p, int kib, const QString& program, const QStringList& args) {
  p.setChildProcessModifier([kib] {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGXFSZ, &byDefault, nullptr);
    sigset_t xfsz;
    sigemptyset(&xfsz);
    sigaddset(&xfsz, SIGXFSZ);
    ::sigprocmask(SIG_UNBLOCK, &xfsz, nullptr);
    const rlimit limit{static_cast<rlim_t>(kib) * 1024, static_cast<rlim_t>(kib) * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  p.start(program, args);
}

}  // namespace

TEST_F(Cli, FailedWritesSaySoAndKeepTheOldFile) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  // Silent from the start: a read that went ahead would take seconds and end with 1.
  SimulatorProcess dialer({"--silent-after", "0"});
  const std::string old = "the old file, to be kept byte for byte";
  struct Case { QStringList args; const char* output; };
  const Case cases[] = {
      {{"decode", "dialer.img", "out"}, "out"},
      {{"encode", "ok.MVL", "out"}, "out"},
      {{"read", "out", "--port", dialer.port()}, "out"},
      {{"report", "ok.MVL", "out"}, "out"},
  };
  for (const Case& c : cases) {
    writeFile(c.output, old);
    QProcess p;
    p.setWorkingDirectory(dir.path());
    startLimited(p, 2, QStringLiteral(DAVERAR_CLI), c.args);
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << c.args.join(' ').toStdString() << ": ended by a signal";
    EXPECT_EQ(p.exitCode(), 2) << c.args.join(' ').toStdString() << ": " << err.toStdString();
    EXPECT_TRUE(err.contains("File too large")) << err.toStdString();
    EXPECT_EQ(readFile(c.output), QByteArray::fromStdString(old)) << c.args.join(' ').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"Jezyk.DAN", "dialer.img", "ok.MVL", "out"}))
        << "no temporary file left behind";
  }
}

TEST_F(Cli, OutputThatIsTheInputOrNoFileIsRefused) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  const QByteArray settings = readFile("ok.MVL");
  const QByteArray image = readFile("dialer.img");
  ASSERT_TRUE(QFile::link(path("ok.MVL"), path("link.MVL")));
  ASSERT_TRUE(QFile::link(path("dialer.img"), path("link.img")));
  ASSERT_EQ(::link(QFile::encodeName(path("dialer.img")).constData(), QFile::encodeName(path("hard.img")).constData()), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
  struct Case { QStringList args; const char* inError; };
  const Case cases[] = {
      {{"encode", "ok.MVL", "ok.MVL"}, "is the input file"},
      {{"encode", "ok.MVL", "./link.MVL"}, "is the input file"},
      {{"report", "ok.MVL", "ok.MVL"}, "is the input file"},
      {{"decode", "dialer.img", "dialer.img"}, "is the input file"},
      {{"encode", "ok.MVL", "fifo"}, "not a regular file"},
      {{"decode", "dialer.img", "fifo"}, "not a regular file"},
      {{"report", "ok.MVL", "fifo"}, "not a regular file"},
      {{"decode", "fifo", "x.MVL"}, "not a regular file"},  // a FIFO would block the read
      {{"encode", "/dev/zero", "x.img"}, "not a regular file"},  // would never end
      {{"decode", "/dev/zero", "x.MVL"}, "not a regular file"},
      {{"write", "/dev/zero", "--port", "/dev/null"}, "not a regular file"},
      {{"write", "dialer.img", "--port", "/dev/null", "--backup", "dialer.img"}, "is the input file"},
      {{"write", "dialer.img", "--port", "/dev/null", "--backup", "./hard.img"}, "is the input file"},
      {{"write", "./link.img", "--port", "/dev/null", "--backup", "dialer.img"}, "is the input file"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args, 20000);
    EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.inError)) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
  }
  EXPECT_EQ(readFile("ok.MVL"), settings);
  EXPECT_EQ(readFile("dialer.img"), image);
  EXPECT_FALSE(QFileInfo(path("fifo")).isFile());
  EXPECT_FALSE(QFile::exists(path("x.MVL")));
  EXPECT_FALSE(QFile::exists(path("x.img")));

  writeFile("big.MVL", std::string(2 << 20, 'x'));
  const CliRun r = run({"encode", "big.MVL", "x.img"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("larger than")) << r.err.toStdString();
}

TEST_F(Cli, WriteOutlivesAReaderThatGoesAway) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  auto dialer = std::make_unique<SimulatorProcess>(QStringList{"--image", path("held.img")});
  QProcess p;
  p.setWorkingDirectory(dir.path());
  p.start("bash", {"-c", "\"$0\" write dialer.img --port \"$1\" 2>&1 | head -c 3 >/dev/null; exit ${PIPESTATUS[0]}",
                   QStringLiteral(DAVERAR_CLI), dialer->port()});
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  dialer.reset();  // saves its memory
  EXPECT_EQ(readFile("held.img"), readFile("dialer.img"));
}

TEST_F(Cli, FileInAFolderThatTakesNoNewFileIsStillSaved) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
  writeFile("locked/out.MVL", "old");
  QFile(path("locked/out.MVL")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile(path("locked")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Root ignores folder permissions; without its capabilities it is held to them.
  QProcess p;
  p.setWorkingDirectory(dir.path());
  const QStringList args{"decode", "dialer.img", "locked/out.MVL"};
  if (::geteuid() == 0) p.start("setpriv", QStringList{"--bounding-set=-all", "--inh-caps=-all", "--", DAVERAR_CLI} + args);
  else p.start(QStringLiteral(DAVERAR_CLI), args);
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  ASSERT_EQ(run({"decode", "dialer.img", "expected.MVL"}).exitCode, 0);
  EXPECT_EQ(readFile("locked/out.MVL"), readFile("expected.MVL"));
  EXPECT_EQ(QDir(path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"out.MVL"});
  QFile(path("locked")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(Cli, SimulatorThatCannotSaveItsMemorySaysSoAndKeepsTheOldFile) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  writeFile("held.img", std::string(4808, '\xFF'));
  QProcess simulator;
  simulator.setWorkingDirectory(dir.path());
  startLimited(simulator, 2, QStringLiteral(DAVERAR_CLI), {"simulate", "--image", "held.img"});
  ASSERT_TRUE(simulator.waitForReadyRead(10000));
  const QString port = QString::fromLocal8Bit(simulator.readLine()).trimmed();
  ASSERT_EQ(run({"write", "dialer.img", "--port", port}).exitCode, 0);
  simulator.terminate();
  ASSERT_TRUE(simulator.waitForFinished(10000));
  EXPECT_EQ(simulator.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(simulator.exitCode(), 1);
  EXPECT_TRUE(simulator.readAllStandardError().contains("File too large"));
  EXPECT_EQ(readFile("held.img"), QByteArray(4808, '\xFF'));
}

// A device the user may not open (as a serial device of the dialout group is
// to a user outside it): the system's reason, then what to do about it in the
// language file's words, or the built-in ones without a file.
TEST_F(Cli, PortWithoutAccessSaysHowToGetIt) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  writeFile("ttyLocked", "");
  QFile(path("ttyLocked")).setPermissions(QFileDevice::Permissions());
  const QByteArray polishFile = readFile("Jezyk.DAN");
  QByteArray englishFile = polishFile;
  englishFile.replace("DEF_LENG=POLSKI\r\n", "DEF_LENG=ENGLISH\r\n");
  ASSERT_NE(englishFile, polishFile);
  struct Case {
    const char* name;
    std::optional<QByteArray> languageFile;
    QString advice;
  };
  const Case cases[] = {
      {"Polish", polishFile, languageText(polishFile, "MSG_P_ACCESS")},
      {"English", englishFile, languageText(englishFile, "MSG_P_ACCESS")},
      {"no language file", std::nullopt, toQt(TextTable().text("MSG_P_ACCESS"))},
  };
  ASSERT_NE(cases[0].advice, cases[1].advice);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path("Jezyk.DAN"));
    if (c.languageFile) writeFile("Jezyk.DAN", bytesOf(*c.languageFile));
    QProcess p;
    p.setWorkingDirectory(dir.path());
    const QStringList args{"write", "dialer.img", "--port", path("ttyLocked")};
    // Root opens any device; without its capabilities it is held to the permissions.
    if (::geteuid() == 0) p.start("setpriv", QStringList{"--bounding-set=-all", "--inh-caps=-all", "--", DAVERAR_CLI} + args);
    else p.start(QStringLiteral(DAVERAR_CLI), args);
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 2) << err.toStdString();
    const QString pattern = "daverar-cli: cannot open " + QRegularExpression::escape(path("ttyLocked")) +
                            ": [^\\n]+\\ndaverar-cli: " + QRegularExpression::escape(c.advice) + "\\n";
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(err).hasMatch())
        << err.toStdString();
  }
}

// A settings file that cannot be read is said in the language file's words,
// their Polish letters whole, as the window says it.
TEST_F(Cli, FileThatCannotBeReadIsToldInTheLanguagesWords) {
  const CliRun r = run({"check", "none.MVL"});
  EXPECT_EQ(r.exitCode, 2);
  const QString message = languageText(readFile("Jezyk.DAN"), "MSG_F_READ");
  ASSERT_TRUE(message.contains(QChar(0x017C))) << message.toStdString();  // "ż" of "można"
  EXPECT_TRUE(r.err.startsWith("daverar-cli: " + message + " none.MVL: ")) << r.err.toStdString();
}

// Without a language file, as an installer looking for the adapter runs it.
TEST_F(Cli, PortsListsComOneToNineWithTheirDevices) {
  ASSERT_TRUE(QFile::remove(path("Jezyk.DAN")));
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DAVERAR_COM1", "/dev/ttyDAVERAR1");
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(dir.path());
  p.start(QStringLiteral(DAVERAR_CLI), {"ports"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
  ASSERT_GE(lines.size(), 10);
  EXPECT_EQ(lines[0], "COM 1  /dev/ttyDAVERAR1");
  EXPECT_TRUE(lines[8].startsWith("COM 9  ")) << lines[8].toStdString();
  EXPECT_EQ(lines.back(), "");  // every line ends
  EXPECT_TRUE(p.readAllStandardError().isEmpty());

  const CliRun wrong = run({"ports", "extra"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_TRUE(wrong.err.contains("ports takes no arguments")) << wrong.err.toStdString();
}

// The window program ignores SIGXFSZ from its first line on. Without a window
// its one write is the usage text, here to a file already at the limit: the
// program says why it failed and ends by itself, not by the signal.
TEST_F(Cli, WindowProgramOutlivesAWritePastTheFileSizeLimit) {
  const std::string full(1024, 'x');  // the whole limit of 1 KiB
  writeFile("usage.txt", full);
  QProcess p;
  p.setWorkingDirectory(dir.path());
  p.setStandardOutputFile(path("usage.txt"), QIODevice::Append);
  startLimited(p, 1, QStringLiteral(DAVERAR_GUI), {"--help"});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by a signal";
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(p.readAllStandardError().contains("File too large"));
  EXPECT_EQ(readFile("usage.txt"), QByteArray::fromStdString(full));
}

// The image holds 16 password characters. A 17th is refused where a
// password is taken, never cut off: the shorter password would match no read.
TEST_F(Cli, PasswordOverSixteenCharactersIsRefused) {
  writeValidSettings("ok.MVL");
  const QString tooLong = languageText(readFile("Jezyk.DAN"), "MSG_D_HASLO_LEN");
  ASSERT_TRUE(tooLong.startsWith(QStringLiteral("Hasło"))) << tooLong.toStdString();
  const QString seventeen = "ABCDEFGHIJKLMNOPQ";
  struct Case { QStringList args; bool onStandardError; };
  const Case cases[] = {
      {{"check", "ok.MVL", "--password", seventeen}, false},
      {{"encode", "ok.MVL", "x.img", "--password", seventeen}, true},
      {{"encode", "ok.MVL", "x.img", "--password", seventeen + "RSTUVWXYZ"}, true},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
    EXPECT_TRUE((c.onStandardError ? r.err : r.out).startsWith(tooLong))
        << c.args.join(' ').toStdString() << ": " << r.out.toStdString() << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("x.img")));
  }

  // Sixteen fit, and the same password reads the image back.
  const QString sixteen = seventeen.left(16);
  EXPECT_EQ(run({"check", "ok.MVL", "--password", sixteen}).exitCode, 0);
  ASSERT_EQ(run({"encode", "ok.MVL", "x.img", "--password", sixteen}).exitCode, 0);
  EXPECT_EQ(run({"decode", "x.img", "x.MVL", "--password", sixteen}).exitCode, 0);
  EXPECT_EQ(run({"verify", "x.MVL", "x.img", "--password", sixteen}).exitCode, 0);
}

// A file of an image's size is programmed only when it is a dialer's image:
// the reason is named before the port is opened.
TEST_F(Cli, WriteRefusesAFileThatIsNoDialerImage) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  QByteArray otherConstant = readFile("dialer.img");
  otherConstant[2] = '\x00';
  writeFile("constant.img", bytesOf(otherConstant));
  writeFile("settings.img", bytesOf(readFile("ok.MVL").left(4808).leftJustified(4808, ' ')));
  writeFile("zeros.img", std::string(4808, '\0'));
  struct Case { const char* file; const char* reason; };
  const Case cases[] = {
      {"settings.img", "settings.img is not a dialer image: it is a settings file"},
      {"constant.img", "constant.img is not a dialer image: byte 2 is 0x00, where every image has 0x37"},
      {"zeros.img", "zeros.img is not a dialer image: byte 1 is 0x00, where every image has 0x03"},
  };
  for (const Case& c : cases) {
    const CliRun r = run({"write", c.file, "--port", path("no-such-port")});
    EXPECT_EQ(r.exitCode, 2) << c.file;
    EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("no-such-port")) << r.err.toStdString();
  }
}

// An output that names a descriptor is written through it, so `>> log.txt`
// appends to the log; only a file named by its own name is replaced whole.
TEST_F(Cli, OutputNamingADescriptorIsWrittenThroughIt) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  ASSERT_EQ(run({"decode", "dialer.img", "decoded.MVL"}).exitCode, 0);
  const QByteArray image = readFile("dialer.img");
  const QByteArray decoded = readFile("decoded.MVL");
  writeFile("held.img", bytesOf(image));
  SimulatorProcess dialer({"--image", path("held.img")});
  const QByteArray pdf = "%PDF-";  // the report: its start
  struct Case { QStringList args; const char* redirect; QByteArray written; };
  const Case cases[] = {
      {{"encode", "ok.MVL", "-"}, ">>", image},
      {{"encode", "ok.MVL", "/dev/stdout"}, ">>", image},
      {{"encode", "ok.MVL", "/dev/fd/1"}, ">>", image},
      {{"encode", "ok.MVL", "/proc/self/fd/1"}, ">>", image},
      {{"encode", "ok.MVL", "/dev/fd/3"}, "3>>", image},
      {{"decode", "dialer.img", "/proc/self/fd/3"}, "3>>", decoded},
      {{"decode", "dialer.img", "-"}, ">>", decoded},
      {{"report", "ok.MVL", "/dev/stdout"}, ">>", pdf},
      {{"read", "/dev/fd/1", "--port", dialer.port()}, ">>", image},
      {{"write", "dialer.img", "--port", dialer.port(), "--backup", "-"}, ">>", image},
  };
  const QByteArray log = "the log so far\n";
  for (const Case& c : cases) {
    const std::string what = c.args.join(' ').toStdString();
    writeFile("log.txt", bytesOf(log));
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start("bash", QStringList{"-c", QStringLiteral("exec \"$0\" \"$@\" %1 log.txt").arg(c.redirect),
                                QStringLiteral(DAVERAR_CLI)} + c.args);
    ASSERT_TRUE(p.waitForFinished(120000)) << what;
    EXPECT_EQ(p.exitCode(), 0) << what << ": " << p.readAllStandardError().toStdString();
    const QByteArray after = readFile("log.txt");
    EXPECT_TRUE(after.startsWith(log + c.written)) << what << ": " << after.left(40).toStdString();
    if (c.written != pdf) {
      EXPECT_EQ(after.size(), log.size() + c.written.size()) << what;
    }
    EXPECT_FALSE(QFile::exists(path("-"))) << what;
  }
}

// Each language text reaches the terminal converted once: its UTF-8 bytes,
// never those bytes taken for Windows-1250 and converted again.
TEST_F(Cli, LanguageTextsReachTheTerminalAsUtf8Once) {
  writeValidSettings("ok.MVL");
  ASSERT_EQ(run({"encode", "ok.MVL", "dialer.img"}).exitCode, 0);
  const QByteArray language = readFile("Jezyk.DAN");
  struct Case { QStringList args; TextKey key; bool onStandardError; };
  const Case cases[] = {
      {{"check", "none.MVL"}, "MSG_F_READ", true},
      {{"encode", "ok.MVL", "x.img", "--password", "ABCDEFGHIJKLMNOPQ"}, "MSG_D_HASLO_LEN", true},
      {{"decode", "dialer.img", "x.MVL", "--password", "1"}, "MSG_D_HASLO", true},
      {{"verify", "ok.MVL", "dialer.img", "--password", "1"}, "MSG_D_HASLO", false},
  };
  for (const Case& c : cases) {
    const std::string what = c.args.join(' ').toStdString();
    const QString text = languageText(language, c.key);
    ASSERT_TRUE(std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() > 0x7F; })) << what;
    const CliRun r = run(c.args);
    const QByteArray said = c.onStandardError ? r.errBytes : r.out.toUtf8();
    EXPECT_NE(r.exitCode, 0) << what;
    EXPECT_TRUE(said.contains(text.toUtf8())) << what << ": " << said.toStdString();
    const QByteArray twice = toQt(std::string(text.toUtf8().constData())).toUtf8();
    EXPECT_FALSE(said.contains(twice)) << what;
  }
}
