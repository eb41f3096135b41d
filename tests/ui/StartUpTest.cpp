#include "ui/StartUp.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "support/ScriptedDialogs.h"
#include "platform/TextCodec.h"

using namespace daverar;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

template <typename T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

}  // namespace

TEST(StartUp, LanguageFileSetsCaptionPrefixHeaderAndStoredTexts) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Jezyk.DAN"),
            "DEF_LENG=TEST\r\n"
            "[TEST]\r\n"
            "PROG_NAME=Dialer tool \xB3\r\n"  // ł
            "PREFIX=+420\r\n"
            "LP=No\r\n"
            "EVENT=Event\r\n"
            "REACTION=Reaction\r\n"
            "MSG_D_PIN=Bad PIN\r\n"
            "PRODUCTNAME=<b>x</b>\r\n"
            "HINT_PIN=first|<b>second</b>\r\n"
            "AB1=Sub 1\r\nAB2=Sub 2\r\n");
  ScriptedDialogs dialogs;
  auto w = startUp(dialogs, dir.path());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(dialogs.shown.empty());

  MainWindow& menu = *w->mainWindow;
  EXPECT_EQ(menu.windowTitle(), QStringLiteral("Dialer tool ł"));
  EXPECT_EQ(child<QLineEdit>(&menu, "EditCentrumSMS")->text(), "+420");
  EXPECT_EQ(child<QLineEdit>(&menu, "EditNumer")->text(), "+420");
  for (const Subscriber& s : menu.model().settings().subscribers) EXPECT_EQ(s.number, "+420");

  auto* grid = child<QTableWidget>(&menu, "StringGridReakcje");
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "No");
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Event");
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Reaction");
  EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Treść SMS"));
  EXPECT_EQ(child<QGroupBox>(&menu, "GroupBoxReakcje")->title(), "Reaction");
  EXPECT_EQ(child<QLabel>(&menu, "LabelReakcja")->text(), "Reaction");

  // Only two tab captions given: AB1 emptied the list, AB2 appended.
  auto* tabs = child<QTabBar>(&menu, "TabControlTelefony");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), "Sub 2");
  EXPECT_EQ(child<QComboBox>(&menu, "ComboBoxTelSMS")->itemText(0), "Su1: +420");

  EXPECT_EQ(w->texts->text("MSG_D_PIN"), "Bad PIN");
  EXPECT_EQ(w->texts->text("MSG_D_CEN"), "");  // message texts have no built-in wording
  EXPECT_EQ(w->texts->text("PRINT_STRONA"), "Strona");

  // Texts from the file are shown as they are, never as markup.
  auto* product = child<QLabel>(w->about, "ProductName");
  EXPECT_EQ(product->text(), "<b>x</b>");
  EXPECT_EQ(product->textFormat(), Qt::PlainText);
  const QString tip = child<QLineEdit>(&menu, "EditPIN")->toolTip();
  EXPECT_TRUE(tip.contains("first<br>&lt;b&gt;second&lt;/b&gt;")) << tip.toStdString();
  EXPECT_EQ(child<QLineEdit>(&menu, "EditPIN")->toolTipDuration(), 23000);
}

TEST(StartUp, OptionsFileChoosesPortAndHintsOverTheLanguageFilePreset) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Jezyk.DAN"), "DEF_COM=4\r\n");
  const QString options = dir.filePath("ui_tests.OPC");  // named after the running program
  {
    ScriptedDialogs dialogs;
    auto w = startUp(dialogs, dir.path());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->programming->selectedPortIndex(), 0);  // no options file: COM 1, hints on
    EXPECT_TRUE(w->mainWindow->hintsOn());
    EXPECT_TRUE(w->mainWindow->Podpowiedzi1->isChecked());
    EXPECT_FALSE(QFile::exists(options));  // reading writes nothing
    EXPECT_EQ(w->mainWindow->windowTitle(), "DAVERAR ver 1.0");  // no section: built-in texts stay
  }
  writeFile(options, "HLP=0\r\nCOM=4\r\n");
  ScriptedDialogs dialogs;
  auto w = startUp(dialogs, dir.path());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->programming->selectedPortIndex(), 4);
  EXPECT_FALSE(w->mainWindow->hintsOn());
}

TEST(StartUp, MissingLanguageFileIsReportedAndNoWindowIsMade) {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  auto w = startUp(dialogs, dir.path());
  EXPECT_EQ(w, nullptr);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].isError);
  EXPECT_TRUE(dialogs.shown[0].text.contains("Jezyk.DAN"));
  EXPECT_TRUE(dialogs.shown[0].text.contains("No such file or directory")) << dialogs.shown[0].text.toStdString();
}

TEST(StartUp, ShippedLanguageFileInEnglish) {
  QFile shipped(QStringLiteral(DAVERAR_SOURCE_DIR "/lang/Jezyk.DAN"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  QByteArray data = shipped.readAll();
  data.replace("DEF_LENG=POLSKI", "DEF_LENG=ENGLISH");
  QTemporaryDir dir;
  writeFile(dir.filePath("Jezyk.DAN"), data);

  ScriptedDialogs dialogs;
  auto w = startUp(dialogs, dir.path());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->mainWindow->Nowe1->text(), "New settings");
  EXPECT_EQ(w->mainWindow->ComboBoxWarunek->count(), 24);
  EXPECT_EQ(w->mainWindow->ComboBoxReakcja->count(), 5);
}
