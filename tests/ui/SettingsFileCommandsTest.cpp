// Save, Save as and Open from the menu, with the file dialogs answered by script.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include "support/FileSizeLimit.h"
#include "core/SettingsFile.h"
#include "support/ScriptedDialogs.h"
#include "ui/MainWindow.h"

using namespace daverar;

namespace {

// Each test gets a fresh folder, window and scripted dialogs. A name pushed onto fileAnswers
// answers one file dialog; with none left, the dialog counts as cancelled. Shown boxes are
// recorded in dialogs.shown.
struct SettingsFileCommands : ::testing::Test {
  QTemporaryDir dir;
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};

  QString path(const char* name) { return dir.filePath(name); }

  static QByteArray contents(const QString& file) {
    QFile f(file);
    // A file that cannot be opened reads as empty, so it never equals a non-empty expected
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void write(const QString& file, const QByteArray& data) {
    QFile f(file);
    // A failed ASSERT here returns only from this helper, but it still fails the test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
  // Serializes the window's current settings and lists the way a save should, so tests compare the
  // saved bytes without a fixed text.
  QByteArray expectedFile() {
    const std::string data = writeSettingsFile(menu.model().settings(), menu.model().lists());
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
  }
};

}  // namespace

TEST_F(SettingsFileCommands, SaveAsksForANameOnlyWhenThereIsNone) {
  menu.Zapiszustawienia1->trigger();  // cancelled
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_TRUE(dialogs.fileDialogs[0].save);
  EXPECT_EQ(dialogs.fileDialogs[0].defaultSuffix, "MVL");
  EXPECT_EQ(dialogs.fileDialogs[0].filters,
            QStringList({QStringLiteral("Pliki ustawień [*.MVL] (*.MVL *.mvl)"), "Wszyskie pliki [*.*] (*)"}));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(menu.model().document().fileName().empty());

  dialogs.fileAnswers.push_back(path("klient.MVL"));
  menu.EditPIN->setText("1234");
  menu.Zapiszustawienia1->trigger();
  // With a name given, Save writes the file; the second dialog was the one that asked.
  EXPECT_EQ(contents(path("klient.MVL")), expectedFile());
  EXPECT_EQ(dialogs.fileDialogs.size(), 2u);

  menu.EditPIN->setText("5678");
  menu.Zapiszustawienia1->trigger();  // the name is known now
  EXPECT_EQ(dialogs.fileDialogs.size(), 2u);
  // Checked as a whole CRLF-ended line, so a longer PIN would not match.
  EXPECT_TRUE(contents(path("klient.MVL")).contains("\r\nPIN=5678\r\n"));
  EXPECT_TRUE(dialogs.shown.empty());
}

// The filters are named in the interface's language, in the save and the open dialog alike.
TEST_F(SettingsFileCommands, FileDialogFiltersAreNamedInTheInterfacesLanguage) {
  // Only the names come from the language; the patterns in parentheses are still appended.
  texts.set("MSG_F_FILTER_MVL", "Settings files [*.MVL]");
  texts.set("MSG_F_FILTER_ALL", "All files [*.*]");
  menu.Zapiszustawieniajako1->trigger();  // cancelled
  menu.Odczytajustawienia1->trigger();    // cancelled
  ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
  for (const auto& d : dialogs.fileDialogs)
    EXPECT_EQ(d.filters, QStringList({"Settings files [*.MVL] (*.MVL *.mvl)", "All files [*.*] (*)"}));
}

TEST_F(SettingsFileCommands, SaveAsReplacesWithoutAskingAndOpenThenSaveNeedsNoDialog) {
  // The old content proves the file is replaced whole, and no confirmation box appears.
  write(path("a.MVL"), "old");
  dialogs.fileAnswers.push_back(path("a.MVL"));
  menu.Zapiszustawieniajako1->trigger();
  EXPECT_EQ(contents(path("a.MVL")), expectedFile());

  DialerSettings other;
  other.pin = "9999";
  // "Armed" is not among this language's events.
  other.reactions[0] = {"Armed", "SMS", "Ab1: +48", "hello"};  // written under another language
  const std::string data = writeSettingsFile(other, ItemLists());
  write(path("b.MVL"), QByteArray(data.data(), static_cast<qsizetype>(data.size())));
  dialogs.fileAnswers.push_back(path("b.MVL"));
  menu.Odczytajustawienia1->trigger();
  EXPECT_FALSE(dialogs.fileDialogs.back().save);
  EXPECT_EQ(menu.EditPIN->text(), "9999");
  EXPECT_EQ(menu.StringGridReakcje->item(0, 1)->text(), "Armed");
  // The grid keeps the unknown event text while the combo box selects nothing.
  EXPECT_EQ(menu.ComboBoxWarunek->currentIndex(), -1);
  EXPECT_EQ(menu.ComboBoxReakcja->currentText(), "SMS");
  EXPECT_EQ(menu.EditSMS->text(), "hello");

  const auto dialogsBefore = dialogs.fileDialogs.size();
  menu.Zapiszustawienia1->trigger();
  EXPECT_EQ(dialogs.fileDialogs.size(), dialogsBefore);
  // Saving right after opening writes back exactly the bytes that were read, so reading and
  // writing round-trip.
  EXPECT_EQ(contents(path("b.MVL")), QByteArray(data.data(), static_cast<qsizetype>(data.size())));
}

TEST_F(SettingsFileCommands, BrokenFileChangesNothing) {
  menu.EditPIN->setText("1234");
  // Saving first gives the document a name, which the failed open must keep.
  dialogs.fileAnswers.push_back(path("keep.MVL"));
  menu.Zapiszustawienia1->trigger();

  std::string data = writeSettingsFile(DialerSettings(), ItemLists());
  // 11 is the length of "MAXEVENT=30"; replacing it leaves the key with an empty value.
  data.replace(data.find("MAXEVENT=30"), 11, "MAXEVENT=");
  write(path("broken.MVL"), QByteArray(data.data(), static_cast<qsizetype>(data.size())));
  dialogs.fileAnswers.push_back(path("broken.MVL"));
  menu.Odczytajustawienia1->trigger();

  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].isError);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Nie można odczytać pliku „%1”:\n").arg(QDir::toNativeSeparators(path("broken.MVL")))))
      << dialogs.shown[0].text.toStdString();
  EXPECT_TRUE(dialogs.shown[0].text.endsWith(QStringLiteral("\nWiersz 18, MAXEVENT: '' nie jest liczbą")))
      << dialogs.shown[0].text.toStdString();
  // The failed open left the settings and the file name as they were.
  EXPECT_EQ(menu.EditPIN->text(), "1234");
  EXPECT_EQ(QString::fromStdString(menu.model().document().fileName()), path("keep.MVL"));

  dialogs.fileAnswers.push_back(path("missing.MVL"));
  menu.Odczytajustawienia1->trigger();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown[1].text.contains("missing.MVL"));
}

TEST_F(SettingsFileCommands, FailedSaveIsReported) {
  dialogs.fileAnswers.push_back(path("no-such-folder/x.MVL"));
  menu.Zapiszustawieniajako1->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].isError);
  EXPECT_TRUE(dialogs.shown[0].text.contains("x.MVL"));
  EXPECT_FALSE(QFile::exists(path("no-such-folder/x.MVL")));
}

// The boxes speak the language file's words, then name the file and the system's reason.
TEST_F(SettingsFileCommands, FailureBoxesTakeTheirWordsFromTheLanguage) {
  texts.set("MSG_F_SAVE", "Cannot write the file");
  texts.set("MSG_F_READ", "Cannot read the file");
  const QString missing = path("no-such-folder/x.MVL");
  // The part between the language's words and the system's reason: a space, the native path in
  // quotes, a colon and a newline.
  const QString prefix = QStringLiteral(" „%1”:\n").arg(QDir::toNativeSeparators(missing));

  dialogs.fileAnswers.push_back(missing);
  menu.Zapiszustawieniajako1->trigger();
  dialogs.fileAnswers.push_back(missing);
  menu.Odczytajustawienia1->trigger();

  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("Cannot write the file" + prefix)) << dialogs.shown[0].text.toStdString();
  EXPECT_TRUE(dialogs.shown[1].text.startsWith("Cannot read the file" + prefix)) << dialogs.shown[1].text.toStdString();
  for (const auto& box : dialogs.shown) {
    EXPECT_TRUE(box.isError);
    // Longer than the words plus the prefix, so some reason text follows.
    EXPECT_GT(box.text.size(), ("Cannot read the file" + prefix).size()) << "the system's reason follows";
  }

  // A picture chosen by mistake is named for what it is not.
  texts.set("MSG_F_MVL_NOT", "This is not a dialer settings file");
  // The explicit length of 16 keeps the zero bytes, which would end a C string early.
  write(path("photo.png"), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  dialogs.fileAnswers.push_back(path("photo.png"));
  menu.Odczytajustawienia1->trigger();
  ASSERT_EQ(dialogs.shown.size(), 3u);
  // The whole text is compared, so no system reason follows here.
  EXPECT_EQ(dialogs.shown[2].text, QStringLiteral("Cannot read the file „%1”:\nThis is not a dialer settings file")
                                       .arg(QDir::toNativeSeparators(path("photo.png"))));
}

TEST_F(SettingsFileCommands, SaveOnAFullDiskIsReportedAndKeepsTheOldFile) {
  const QByteArray old(3000, 'o');
  write(path("klient.MVL"), old);
  menu.EditPIN->setText("1234");
  dialogs.fileAnswers.push_back(path("klient.MVL"));
  // Two answers are queued: Save as uses one, and Save asks again and uses the other.
  dialogs.fileAnswers.push_back(path("klient.MVL"));
  {
    // Writes past 1024 bytes fail, and the new file is larger than that; the error is reported as
    // "File too large".
    FileSizeLimit limit(1024);
    menu.Zapiszustawieniajako1->trigger();  // Save as, to the old file
    // A name is taken only by a save that succeeded: Save asks again.
    EXPECT_TRUE(menu.model().document().fileName().empty());
    menu.Zapiszustawienia1->trigger();
  }
  // Both answers were used, so Save did ask for a name.
  EXPECT_TRUE(dialogs.fileAnswers.empty());
  ASSERT_EQ(dialogs.shown.size(), 2u);
  for (const auto& box : dialogs.shown) {
    EXPECT_TRUE(box.isError);
    EXPECT_TRUE(box.text.contains("klient.MVL") && box.text.contains("File too large")) << box.text.toStdString();
  }
  // The 3000-byte old file is kept byte for byte.
  EXPECT_EQ(contents(path("klient.MVL")), old);
  // Hidden files are listed too, so no temporary file is left beside the old one.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"klient.MVL"});
}
