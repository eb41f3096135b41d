// The hint switch, which hint a control shows, and the options file that
// remembers the switch and the serial port.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <sys/stat.h>

#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "ui/MainWindow.h"
#include "ui/ProgrammingWindow.h"

using namespace daverar;

namespace {

struct OptionsAndHints : ::testing::Test {
  QTemporaryDir dir;
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};
  ProgrammingWindow programming{texts, dialogs, &menu};

  void SetUp() override {
    menu.setProgrammingWindow(&programming);
    menu.setOptionsFilePath(path());
  }

  QString path() const { return dir.filePath("daverar.OPC"); }

  void writeOptions(const QByteArray& data) {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }

  QByteArray readOptions() {
    QFile f(path());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  void applyHint(std::string_view key, const std::string& value) {
    for (const KeyEntry& e : keyTable())
      if (e.key == key) menu.applyEntry(e, value.find('|') == std::string::npos ? value : [&] {
        std::string v = value;
        for (char& c : v)
          if (c == '|') c = '\r';
        return v;
      }());
  }

  // The hint the operator sees with the mouse resting on a widget, or "" for none.
  QString hintOver(QWidget* widget) {
    menu.show();
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
};

}  // namespace

TEST_F(OptionsAndHints, NoFileMeansHintsOnAndComOneAndWritesNothing) {
  programming.selectPortIndex(5);
  menu.loadOptions();
  EXPECT_TRUE(menu.Podpowiedzi1->isChecked());
  EXPECT_EQ(programming.selectedPortIndex(), 0);
  EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(OptionsAndHints, FileContentsAsRead) {
  struct Case { QByteArray data; bool hints; int port; };
  const Case cases[] = {
      {"HLP=0\r\nCOM=4\r\n", false, 4},
      {"hlp=0\r\nCOM=2\r\n", true, 2},
      {"HLP=1\r\nCOM=12\r\n", true, -1},
  };
  for (const Case& c : cases) {
    writeOptions(c.data);
    menu.loadOptions();
    EXPECT_EQ(menu.Podpowiedzi1->isChecked(), c.hints) << c.data.constData();
    EXPECT_EQ(programming.selectedPortIndex(), c.port) << c.data.constData();
  }
}

TEST_F(OptionsAndHints, TogglingWritesTheFileEachTime) {
  menu.loadOptions();
  menu.Podpowiedzi1->trigger();
  EXPECT_EQ(readOptions(), "HLP=0\r\nCOM=0\r\n");
  QFile::remove(path());
  menu.Podpowiedzi1->trigger();
  EXPECT_EQ(readOptions(), "HLP=1\r\nCOM=0\r\n");

  // The operator's port choice is recorded with the hint state.
  auto* ports = programming.findChild<QComboBox*>("ComboBoxRS");
  ports->setCurrentIndex(6);
  emit ports->activated(6);
  EXPECT_EQ(readOptions(), "HLP=1\r\nCOM=6\r\n");
}

TEST_F(OptionsAndHints, UnwritableFileIsReportedAndTheSwitchStays) {
  texts.set("MSG_F_OPT_SAVE", "Cannot write the options file");
  menu.setOptionsFilePath(dir.filePath("no-such-folder/daverar.OPC"));
  menu.loadOptions();
  menu.Podpowiedzi1->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].isError);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("Cannot write the options file „"));
  EXPECT_TRUE(dialogs.shown[0].text.contains("daverar.OPC"));
  EXPECT_FALSE(menu.Podpowiedzi1->isChecked());
}

TEST_F(OptionsAndHints, FailedWriteOnAFullDiskIsReportedAndKeepsTheOldFile) {
  writeOptions("HLP=1\r\nCOM=3\r\n");
  menu.loadOptions();
  {
    FileSizeLimit limit(0);
    menu.Podpowiedzi1->trigger();
  }
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains("File too large")) << dialogs.shown[0].text.toStdString();
  EXPECT_EQ(readOptions(), "HLP=1\r\nCOM=3\r\n");
}

// A FIFO in its place would block the read, and the program's start with it.
TEST_F(OptionsAndHints, OptionsFileThatIsNoFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
  programming.selectPortIndex(5);
  menu.loadOptions();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains("not a regular file")) << dialogs.shown[0].text.toStdString();
  EXPECT_TRUE(menu.Podpowiedzi1->isChecked());
  EXPECT_EQ(programming.selectedPortIndex(), 0);
  menu.Podpowiedzi1->trigger();  // nor is it replaced
  EXPECT_FALSE(QFileInfo(path()).isFile());
}

TEST_F(OptionsAndHints, WhichHintShows) {
  applyHint("HINT_PIN", "Kod PIN|karty SIM");
  applyHint("HINT_USTAWIENIA", "Ustawienia <b>podstawowe</b>");
  applyHint("HINT_TEST", "Czasy testu");
  menu.loadOptions();  // hints on

  EXPECT_EQ(hintOver(menu.EditPIN), "<p style='white-space:pre'>Kod PIN<br>karty SIM</p>");
  // Controls without their own text show their group's; plain text, markup shown as written.
  EXPECT_EQ(hintOver(menu.EditCentrumSMS), "<p style='white-space:pre'>Ustawienia &lt;b&gt;podstawowe&lt;/b&gt;</p>");
  EXPECT_EQ(hintOver(menu.Edithaslo), "<p style='white-space:pre'>Ustawienia &lt;b&gt;podstawowe&lt;/b&gt;</p>");
  EXPECT_EQ(hintOver(menu.MaskEditTime[3]), "<p style='white-space:pre'>Czasy testu</p>");
  EXPECT_EQ(hintOver(menu.CheckBoxLinia7), "");  // no text of its own nor of its group
  EXPECT_EQ(hintOver(menu.StringGridReakcje), "");

  menu.Podpowiedzi1->trigger();  // off
  EXPECT_EQ(hintOver(menu.EditPIN), "");
  EXPECT_EQ(hintOver(menu.MaskEditTime[3]), "");
}
