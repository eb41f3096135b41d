#pragma once
// The serial line to the dialer: "COM n" opened for exclusive use at 38400
// baud, 8 data bits, no parity, one stop bit, no flow control, RTS off and
// DTR on. Everything is asynchronous: received bytes arrive as a signal.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <optional>
#include <string>
#include <utility>

namespace daverar {

// Why a port did not open: the system's reason and, apart from it, whether
// the system refused this user the device (on Linux a serial device belongs
// to a group, usually dialout, that the user may not be in). The program has
// advice of its own for that, in the user's language; the reason stays the
// system's.
struct PortFailure {
  enum class Kind { kOther, kAccessDenied };
  Kind kind = Kind::kOther;
  QString reason;
};

// What opening a port gives back: success, or its PortFailure.
//   if (const PortResult opened = port.openDevice(path); !opened) show(opened.error());
class [[nodiscard]] PortResult {
 public:
  PortResult() = default;
  PortResult(PortFailure failure) : failure_(std::move(failure)) {}

  explicit operator bool() const { return !failure_; }
  // Of a failure only.
  const QString& error() const { return failure_->reason; }
  bool accessDenied() const { return failure_ && failure_->kind == PortFailure::Kind::kAccessDenied; }

 private:
  std::optional<PortFailure> failure_;
};

class SerialPort : public QObject {
  Q_OBJECT

 public:
  explicit SerialPort(QObject* parent = nullptr);
  ~SerialPort() override;

  // The device behind "COM n": the path in the environment variable
  // DAVERAR_COM<n> when it is set, else /dev/ttyS<n-1> (COM<n> on Windows).
  static QString deviceNameFor(int portNumber);
  // The path DAVERAR_COM<n> maps "COM n" to; empty when it is not set.
  static QString mappedDeviceFor(int portNumber);

  // Fails, with the system's reason, when the port cannot be opened.
  PortResult open(int portNumber) { return openDevice(deviceNameFor(portNumber)); }
  // The same for a device given by its path (/dev/ttyUSB0, a pseudo-terminal).
  PortResult openDevice(const QString& device);
  void close();
  bool isOpen() const { return port_.isOpen(); }
  // May report lost() before it returns, when the system fails the write at
  // once (Windows does). Virtual so that tests can hand in a failing port.
  virtual void write(const std::string& bytes);

 signals:
  // The bytes of one read, at most 255 at a time, as the dialer's line delivers them.
  void received(const QByteArray& bytes);
  // The port went away (for example a USB adapter pulled out).
  void lost(const QString& reason);

 private:
  void onReadyRead();
  void onError(QSerialPort::SerialPortError error);

  QSerialPort port_;
};

}  // namespace daverar
