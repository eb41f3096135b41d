// The port list shared by the programming window and `daverar-cli ports`:
// COM 1..9 first, each saying whether a device is behind it, then the
// system's own ports, each once.

#include "platform/PortList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/Files.h"
#include "platform/SerialPort.h"
#include "support/QtPrinters.h"
#include "support/Succeeded.h"

using namespace daverar;

namespace {

const QString kAbsent = QStringLiteral("missing");

QByteArray variableFor(int n) { return QStringLiteral("DAVERAR_COM%1").arg(n).toLatin1(); }

// COM 1..9 mapped to devices in a folder of the test's, none of which exists
// until a case makes it, so that a system port can stand behind one of them.
struct PortList : ::testing::Test {
  QTemporaryDir dir;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (int n = 1; n <= 9; ++n) qputenv(variableFor(n).constData(), device(n).toLocal8Bit());
  }
  void TearDown() override {
    for (int n = 1; n <= 9; ++n) qunsetenv(variableFor(n).constData());
  }
  QString device(int n) const { return dir.filePath(QStringLiteral("ttyS%1").arg(n - 1)); }

  QStringList comLines(const QString& firstDescription = {}) const {
    QStringList lines;
    for (int n = 1; n <= 9; ++n) lines << QStringLiteral("COM %1  ").arg(n) + device(n);
    if (!firstDescription.isEmpty()) lines[0] += QStringLiteral(" — ") + firstDescription;
    return lines;
  }
  // The window's COM entries; those with a device behind them name it.
  QStringList comLabels(const std::vector<int>& present = {}) const {
    QStringList labels;
    for (int n = 1; n <= 9; ++n) {
      const bool there = std::find(present.begin(), present.end(), n) != present.end();
      labels << QStringLiteral("COM %1 — ").arg(n) + (there ? device(n) : kAbsent);
    }
    return labels;
  }
};

QStringList linesOf(const std::vector<PortEntry>& entries) {
  QStringList lines;
  for (const PortEntry& e : entries) lines << e.line();
  return lines;
}

QStringList labelsOf(const std::vector<PortEntry>& entries) {
  QStringList labels;
  for (const PortEntry& e : entries) labels << e.label(kAbsent);
  return labels;
}

}  // namespace

TEST_F(PortList, ComOneToNineThenTheSystemsPortsEachOnce) {
  struct Case {
    const char* name;
    std::vector<SystemPort> system;
    QStringList lines;   // as daverar-cli ports prints them
    QStringList labels;  // as the window's list shows them
  };
  const Case cases[] = {
      {"no system ports", {}, comLines(), comLabels()},
      {"a USB adapter with its description",
       {{"/dev/ttyUSB0", "FT232R USB UART"}},
       comLines() << "/dev/ttyUSB0 — FT232R USB UART",
       comLabels() << "/dev/ttyUSB0 — FT232R USB UART"},
      {"a port the system describes not",
       {{"/dev/ttyACM0", ""}},
       comLines() << "/dev/ttyACM0",
       comLabels() << "/dev/ttyACM0"},
      {"a port already behind COM 1",
       {{device(1), "16550A"}, {"/dev/ttyUSB0", "CP2102"}},
       comLines("16550A") << "/dev/ttyUSB0 — CP2102",
       comLabels({1}) << "/dev/ttyUSB0 — CP2102"},
      {"numbers in names in their order",
       {{"/dev/ttyUSB10", ""}, {"/dev/ttyACM0", ""}, {"/dev/ttyUSB2", ""}, {"/dev/ttyUSB1", ""}, {"COM10", ""},
        {"COM9", ""}},
       comLines() << "/dev/ttyACM0" << "/dev/ttyUSB1" << "/dev/ttyUSB2" << "/dev/ttyUSB10" << "COM9" << "COM10",
       comLabels() << "/dev/ttyACM0" << "/dev/ttyUSB1" << "/dev/ttyUSB2" << "/dev/ttyUSB10" << "COM9" << "COM10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PortEntry> entries = listPorts(c.system);
    EXPECT_EQ(linesOf(entries).join('\n'), c.lines.join('\n'));
    EXPECT_EQ(labelsOf(entries).join('\n'), c.labels.join('\n'));
  }
}

// A device behind COM n is one the system reports or, for a device the
// variable names (the simulated dialer's terminal, which the system does not
// count among its serial ports), one that exists. The default /dev/ttyS<n>
// exists whether a port stands behind it or not: only the system's word counts for it.
TEST_F(PortList, ComEntryHasADeviceWhenTheSystemReportsItOrItsMappedDeviceExists) {
  ASSERT_TRUE(succeeded(writeWholeFile(device(2), "")));  // COM 2's device exists
  qunsetenv(variableFor(5).constData());  // COM 5 and 6 open /dev/ttyS4 and /dev/ttyS5
  qunsetenv(variableFor(6).constData());
  const std::vector<PortEntry> entries =
      listPorts({{device(3), "pseudo-terminal"}, {SerialPort::deviceNameFor(6), "16550A"}});
  QStringList labels = comLabels({2, 3});
  labels[4] = QStringLiteral("COM 5 — ") + kAbsent;
  labels[5] = QStringLiteral("COM 6 — ") + SerialPort::deviceNameFor(6);
  EXPECT_EQ(labelsOf(entries).join('\n'), labels.join('\n'));
  ASSERT_EQ(entries.size(), 9u);  // every system port is behind a COM entry
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(entries[n - 1].present, n == 2 || n == 3 || n == 6) << "COM " << n;

  // The device that existed is gone.
  ASSERT_TRUE(QFile::remove(device(2)));
  EXPECT_FALSE(listPorts({})[1].present);
}
