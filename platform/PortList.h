#pragma once
// The ports an installer can choose from: "COM 1" to "COM 9", each with the
// device behind it, then every other serial port the system reports (a USB
// adapter, a modem's ACM port). The programming window's list and
// `daverar-cli ports` both show this list.

#include <QString>
#include <functional>
#include <vector>

namespace daverar {

// A serial port as the system reports it: the device to open and what the
// system says it is ("FT232R USB UART"), empty when it says nothing.
struct SystemPort {
  QString device;
  QString description;

  bool operator==(const SystemPort&) const = default;
};

// Where the system's ports come from; tests hand in their own.
using PortSource = std::function<std::vector<SystemPort>()>;

// The serial ports the system reports now.
std::vector<SystemPort> systemSerialPorts();

struct PortEntry {
  int comNumber = 0;    // 1..9 for "COM n", 0 for another port of the system's
  QString device;       // what opening the entry opens
  QString description;  // the system's words for the device, if it reports it
  // A device is behind the entry. For COM n: the system reports its device,
  // or DAVERAR_COM<n> maps it to a device that exists (the simulated
  // dialer's pseudo-terminal, which the system does not count among its
  // serial ports). The system's other ports are there by being listed.
  bool present = true;

  // What the programming window's list shows: "COM 1 — /dev/ttyS0" for COM n
  // with a device behind it and "COM 3 — brak" (`absent`, the language's
  // word) without; for another port "/dev/ttyUSB0 — FT232R USB UART", or the
  // device alone when the system gives no description, and
  // "/dev/ttyUSB0 — brak" for one that has gone.
  QString label(const QString& absent) const;
  // One line of `daverar-cli ports`: COM n names its device as well
  // ("COM 1  /dev/ttyS0 — 16550A"); the others are their device and description.
  QString line() const;

  bool operator==(const PortEntry&) const = default;
};

// "COM 1".."COM 9" with the devices they open (see SerialPort::deviceNameFor),
// then the system's ports in the order of their names (ttyUSB2 before
// ttyUSB10). A system port that is already behind one of COM 1..9 is not
// listed again: its COM entry carries its description instead.
std::vector<PortEntry> listPorts(const std::vector<SystemPort>& systemPorts);

}  // namespace daverar
