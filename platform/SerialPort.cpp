#include "platform/SerialPort.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace daverar {

namespace {

constexpr qint64 kMaxRead = 255;

}  // namespace

SerialPort::SerialPort(QObject* parent) : QObject(parent) {
  connect(&port_, &QSerialPort::readyRead, this, &SerialPort::onReadyRead);
  connect(&port_, &QSerialPort::errorOccurred, this, &SerialPort::onError);
}

SerialPort::~SerialPort() { close(); }

QString SerialPort::mappedDeviceFor(int portNumber) {
  return QString::fromLocal8Bit(qgetenv(QStringLiteral("DAVERAR_COM%1").arg(portNumber).toLatin1().constData()));
}

QString SerialPort::deviceNameFor(int portNumber) {
  if (QString mapped = mappedDeviceFor(portNumber); !mapped.isEmpty()) return mapped;
#ifdef Q_OS_WIN
  return QStringLiteral("COM%1").arg(portNumber);
#else
  return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

PortResult SerialPort::openDevice(const QString& device) {
  close();
  port_.setPortName(device);
  if (!port_.open(QIODevice::ReadWrite)) {
    PortFailure failure{PortFailure::Kind::kOther, port_.errorString()};
#ifdef Q_OS_UNIX
    // The usual first hurdle on Linux: serial devices belong to the dialout
    // group. The port says "permission" of a device another program holds
    // locked as well; only a device this user may not read and write is
    // refused access. (On Windows a refused COM port is one in use.)
    if (port_.error() == QSerialPort::PermissionError && QFileInfo::exists(device) &&
        ::access(QFile::encodeName(device).constData(), R_OK | W_OK) != 0)
      failure.kind = PortFailure::Kind::kAccessDenied;
#endif
    return failure;
  }
  // Line settings that a device refuses (a pseudo-terminal has no modem
  // lines) change nothing in the protocol; their results are not looked at.
  port_.setBaudRate(QSerialPort::Baud38400);
  port_.setDataBits(QSerialPort::Data8);
  port_.setParity(QSerialPort::NoParity);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
  port_.setRequestToSend(false);
  port_.setDataTerminalReady(true);
  port_.clearError();
  return {};
}

void SerialPort::close() {
  if (port_.isOpen()) port_.close();
}

void SerialPort::write(const std::string& bytes) {
  if (!port_.isOpen() || bytes.empty()) return;
  port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void SerialPort::onReadyRead() {
  while (port_.isOpen() && port_.bytesAvailable() > 0) {
    const QByteArray bytes = port_.read(kMaxRead);
    if (bytes.isEmpty()) break;
    emit received(bytes);
  }
}

void SerialPort::onError(QSerialPort::SerialPortError error) {
  // Only a port that has gone away ends a transfer; other line errors show
  // at most as a missing or refused answer, which the protocol handles.
  if (error != QSerialPort::ResourceError || !port_.isOpen()) return;
  const QString reason = port_.errorString();
  port_.clearError();
  close();
  emit lost(reason);
}

}  // namespace daverar
