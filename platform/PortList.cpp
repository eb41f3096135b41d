#include "platform/PortList.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

#include "platform/SerialPort.h"

namespace daverar {

namespace {

constexpr int kComCount = 9;

// Names compared with their runs of digits as numbers: ttyUSB2 before ttyUSB10.
bool namedBefore(const QString& a, const QString& b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      qsizetype endA = i, endB = j;
      while (endA < a.size() && a[endA].isDigit()) ++endA;
      while (endB < b.size() && b[endB].isDigit()) ++endB;
      // Leading zeros aside, a longer run is a larger number.
      QStringView numberA = QStringView(a).sliced(i, endA - i), numberB = QStringView(b).sliced(j, endB - j);
      while (numberA.size() > 1 && numberA.front() == u'0') numberA = numberA.sliced(1);
      while (numberB.size() > 1 && numberB.front() == u'0') numberB = numberB.sliced(1);
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (const int c = numberA.compare(numberB); c != 0) return c < 0;
      i = endA;
      j = endB;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

}  // namespace

std::vector<SystemPort> systemSerialPorts() {
  std::vector<SystemPort> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
    // "COM3", the name that opens it and that COM n maps to.
    ports.push_back({info.portName(), info.description()});
#else
    ports.push_back({info.systemLocation(), info.description()});
#endif
  }
  return ports;
}

QString PortEntry::label(const QString& absent) const {
  const QString dash = QStringLiteral(" — ");
  if (comNumber > 0) return QStringLiteral("COM %1").arg(comNumber) + dash + (present ? device : absent);
  if (!present) return device + dash + absent;
  return description.isEmpty() ? device : device + dash + description;
}

QString PortEntry::line() const {
  QString text = comNumber > 0 ? QStringLiteral("COM %1  ").arg(comNumber) + device : device;
  if (!description.isEmpty()) text += QStringLiteral(" — ") + description;
  return text;
}

std::vector<PortEntry> listPorts(const std::vector<SystemPort>& systemPorts) {
  std::vector<PortEntry> entries;
  for (int n = 1; n <= kComCount; ++n) {
    // A device the variable names is there when it exists; /dev/ttyS<n> exists
    // whether a port stands behind it or not, so only the system's word counts for it.
    const QString mapped = SerialPort::mappedDeviceFor(n);
    entries.push_back({n, SerialPort::deviceNameFor(n), {}, !mapped.isEmpty() && QFileInfo::exists(mapped)});
  }
  std::vector<SystemPort> sorted = systemPorts;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const SystemPort& a, const SystemPort& b) { return namedBefore(a.device, b.device); });
  for (const SystemPort& port : sorted) {
    const auto com = std::find_if(entries.begin(), entries.begin() + kComCount,
                                  [&](const PortEntry& e) { return e.device == port.device; });
    if (com != entries.begin() + kComCount) {
      com->description = port.description;
      com->present = true;
      continue;
    }
    if (port.device.isEmpty()) continue;
    entries.push_back({0, port.device, port.description, true});
  }
  return entries;
}

}  // namespace daverar
