// The report printed through Qt into a real PDF, read back with pdftotext.

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/Dialogs.h"
#include "ui/UMenu.h"

using namespace daverar;

namespace {

struct ReportPrinting : ::testing::Test {
  QTemporaryDir dir;
  TextTable texts;
  ScriptedDialogs dialogs;
  TFormMenu menu{texts, dialogs};

  static QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};

}  // namespace

TEST_F(ReportPrinting, PrintsToPdfAndThePreviewShowsTheSame) {
  menu.Drukuj1->trigger();  // dialog cancelled
  EXPECT_EQ(dialogs.printDialogs, 1);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  MainWindowModel& m = menu.model();
  m.settingsFileName = dir.filePath("klient.MVL").toStdString();
  m.settings.pin = "1234";
  m.settings.subscribers[2] = {"+48601000333", 45, 20, 2, false};
  m.settings.reactions[4] = {"Pobudzenie We 1", "SMS", "Ab3: +48601000333", "W\xB3" "amanie strefa \xBF\xF3\xB3ta"};
  dialogs.printToPdf = dir.filePath("report.pdf");
  menu.Drukuj1->trigger();
  ASSERT_TRUE(QFile::exists(dialogs.printToPdf));
  const QString text = pdfText(dialogs.printToPdf);
  EXPECT_TRUE(text.contains("Ustawienia dialera DAVERAR " + dir.filePath("klient.MVL"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("3\\s+\\+48601000333\\s+45s\\s+20s\\s+2"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Włamanie strefa żółta"))) << text.toStdString();
  EXPECT_TRUE(text.contains("Strona 1 z 1"));

  dialogs.previewToPdf = dir.filePath("preview.pdf");
  menu.Podgladwydruku1->trigger();
  EXPECT_EQ(dialogs.previews, 1);
  EXPECT_EQ(pdfText(dialogs.previewToPdf), text);
}

TEST_F(ReportPrinting, UnwritableOutputIsReported) {
  dialogs.printToPdf = dir.filePath("no-such-folder/report.pdf");
  menu.Drukuj1->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].isError);
  EXPECT_TRUE(dialogs.shown[0].text.contains("report.pdf"));
}
