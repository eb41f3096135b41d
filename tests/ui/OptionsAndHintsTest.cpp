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
#include <QAbstractItemView>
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

  // The system's serial ports as the programming window finds them, set by each test.
  std::vector<SystemPort> systemPorts;
  void useSystemPorts() {
    programming.setPortSource([this] { return systemPorts; });
  }

  QComboBox* portList() { return programming.findChild<QComboBox*>("ComboBoxRS"); }

  // The entries as the operator sees them on opening the list.
  QStringList openedPortList() {
    QComboBox* ports = portList();
    ports->showPopup();
    QStringList labels;
    for (int i = 0; i < ports->count(); ++i) labels << ports->itemText(i);
    ports->hidePopup();
    return labels;
  }

  // Opens the list, moves to the entry and presses Enter, as the operator chooses.
  void choosePort(const QString& label) {
    QComboBox* ports = portList();
    ports->showPopup();
    const int index = ports->findText(label);
    ASSERT_GE(index, 0) << label.toStdString();
    ports->view()->setCurrentIndex(ports->model()->index(index, 0));
    QTest::keyClick(ports->view(), Qt::Key_Return);
    ASSERT_FALSE(ports->view()->isVisible());
    ASSERT_EQ(ports->currentText(), label);
  }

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
      // A port the list does not have: COM 1, as without a file.
      {"HLP=1\r\nCOM=12\r\n", true, 0},
      {"HLP=0\r\nCOM=99\r\n", false, 0},
      {"HLP=1\r\nCOM=-5\r\n", true, 0},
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

// COM 1..9 with no device behind them: the system's ports in these tests are others.
QStringList comEntries(const QString& absent = "missing") {
  QStringList labels;
  for (int n = 1; n <= 9; ++n) labels << QStringLiteral("COM %1 — %2").arg(n).arg(absent);
  return labels;
}

// A USB adapter is chosen from the list; COM= keeps the COM port chosen before,
// for older copies of the program, and PORT= the adapter.
TEST_F(OptionsAndHints, ChosenSystemPortIsKeptOnItsOwnLine) {
  systemPorts = {{"/dev/ttyUSB0", "FT232R USB UART"}};
  useSystemPorts();
  writeOptions("HLP=1\r\nCOM=4\r\n");
  menu.loadOptions();
  EXPECT_EQ(openedPortList(), comEntries("brak") << "/dev/ttyUSB0 — FT232R USB UART");

  choosePort("/dev/ttyUSB0 — FT232R USB UART");
  EXPECT_EQ(readOptions(), "HLP=1\r\nCOM=4\r\nPORT=/dev/ttyUSB0\r\n");
  menu.Podpowiedzi1->trigger();
  EXPECT_EQ(readOptions(), "HLP=0\r\nCOM=4\r\nPORT=/dev/ttyUSB0\r\n");

  choosePort("COM 2 — brak");
  EXPECT_EQ(readOptions(), "HLP=0\r\nCOM=1\r\n");
  choosePort("/dev/ttyUSB0 — FT232R USB UART");
  EXPECT_EQ(readOptions(), "HLP=0\r\nCOM=1\r\nPORT=/dev/ttyUSB0\r\n");
}

// At start-up the remembered port is chosen again; one that is not plugged in
// stays chosen, marked, so that plugging it in is all it takes.
TEST_F(OptionsAndHints, RememberedPortIsChosenAgainAtStartUp) {
  texts.set("COMPORT_ABSENT", "missing");
  useSystemPorts();
  struct Case { const char* name; std::vector<SystemPort> system; QStringList after; QString chosen; };
  const Case cases[] = {
      {"plugged in", {{"/dev/ttyACM0", ""}, {"/dev/ttyUSB0", "FT232R"}}, {"/dev/ttyACM0", "/dev/ttyUSB0 — FT232R"},
       "/dev/ttyUSB0 — FT232R"},
      {"not plugged in", {{"/dev/ttyACM0", ""}}, {"/dev/ttyACM0", "/dev/ttyUSB0 — missing"},
       "/dev/ttyUSB0 — missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    systemPorts = c.system;
    writeOptions("HLP=1\r\nCOM=2\r\nPORT=/dev/ttyUSB0\r\n");
    menu.loadOptions();
    EXPECT_EQ(portList()->currentText(), c.chosen);
    EXPECT_EQ(programming.chosenDevice(), "/dev/ttyUSB0");
    EXPECT_EQ(openedPortList(), comEntries() << c.after);
    EXPECT_EQ(portList()->currentText(), c.chosen);
    menu.Podpowiedzi1->trigger();  // nor is it forgotten when the file is written again
    EXPECT_EQ(readOptions(), "HLP=0\r\nCOM=2\r\nPORT=/dev/ttyUSB0\r\n");
  }
  // A file without the line chooses the COM port, as it always has.
  writeOptions("HLP=1\r\nCOM=2\r\n");
  menu.loadOptions();
  EXPECT_EQ(portList()->currentText(), "COM 3 — missing");
  EXPECT_EQ(programming.chosenDevice(), "");
}

// Each opening asks the system again: new ports appear in their place, the
// choice stays on its device, and a port pulled out stays chosen, marked.
TEST_F(OptionsAndHints, PortListIsLookedUpEachTimeItOpens) {
  texts.set("COMPORT_ABSENT", "missing");
  useSystemPorts();
  menu.loadOptions();
  EXPECT_EQ(openedPortList(), comEntries());

  systemPorts = {{"/dev/ttyUSB1", "CP2102"}};
  choosePort("/dev/ttyUSB1 — CP2102");

  systemPorts = {{"/dev/ttyUSB1", "CP2102"}, {"/dev/ttyACM0", ""}, {"/dev/ttyUSB0", "FT232R"}};
  EXPECT_EQ(openedPortList(), comEntries() << "/dev/ttyACM0" << "/dev/ttyUSB0 — FT232R" << "/dev/ttyUSB1 — CP2102");
  EXPECT_EQ(portList()->currentText(), "/dev/ttyUSB1 — CP2102");

  systemPorts = {{"/dev/ttyUSB0", "FT232R"}};
  EXPECT_EQ(openedPortList(), comEntries() << "/dev/ttyUSB0 — FT232R" << "/dev/ttyUSB1 — missing");
  EXPECT_EQ(portList()->currentText(), "/dev/ttyUSB1 — missing");
  EXPECT_EQ(readOptions(), "HLP=1\r\nCOM=0\r\nPORT=/dev/ttyUSB1\r\n");  // only the operator's choice writes

  // Once another port is chosen, the missing one leaves the list.
  choosePort("COM 3 — missing");
  EXPECT_EQ(openedPortList(), comEntries() << "/dev/ttyUSB0 — FT232R");
  EXPECT_EQ(portList()->currentText(), "COM 3 — missing");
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
