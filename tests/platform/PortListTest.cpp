// The port list shared by the programming window and `daverar-cli ports`:
// COM 1..9 first, then the system's own ports, each once.

#include "platform/PortList.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/QtPrinters.h"

using namespace daverar;

namespace {

// COM 1..9 behind known devices, so that a system port can stand behind one of them.
struct PortList : ::testing::Test {
  void SetUp() override {
    for (int n = 1; n <= 9; ++n)
      qputenv(QStringLiteral("DAVERAR_COM%1").arg(n).toLatin1().constData(),
              QStringLiteral("/dev/ttyS%1").arg(n - 1).toLatin1());
  }
  void TearDown() override {
    for (int n = 1; n <= 9; ++n) qunsetenv(QStringLiteral("DAVERAR_COM%1").arg(n).toLatin1().constData());
  }
};

QStringList linesOf(const std::vector<PortEntry>& entries) {
  QStringList lines;
  for (const PortEntry& e : entries) lines << e.line();
  return lines;
}

QStringList labelsOf(const std::vector<PortEntry>& entries) {
  QStringList labels;
  for (const PortEntry& e : entries) labels << e.label();
  return labels;
}

QStringList comLines(const QString& firstDescription = {}) {
  QStringList lines;
  for (int n = 1; n <= 9; ++n) lines << QStringLiteral("COM %1  /dev/ttyS%2").arg(n).arg(n - 1);
  if (!firstDescription.isEmpty()) lines[0] += QStringLiteral(" — ") + firstDescription;
  return lines;
}

QStringList comLabels() {
  QStringList labels;
  for (int n = 1; n <= 9; ++n) labels << QStringLiteral("COM %1").arg(n);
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
       {{"/dev/ttyS0", "16550A"}, {"/dev/ttyUSB0", "CP2102"}},
       comLines("16550A") << "/dev/ttyUSB0 — CP2102",
       comLabels() << "/dev/ttyUSB0 — CP2102"},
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
