#pragma once
// Runs one block transfer over the serial port: the port's received bytes
// feed the protocol engine, its commands go out, and a timer hands it the
// time so that a silent dialer gets the command again and, in the end, gives
// up. Nothing blocks and nothing polls.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

#include "core/BlockTransfer.h"
#include "platform/SerialPort.h"

namespace daverar {

class TransferRunner : public QObject {
  Q_OBJECT

 public:
  enum class Outcome { kCompleted, kStopped, kTimedOut, kBadData, kPortLost, kRefused };
  Q_ENUM(Outcome)

  explicit TransferRunner(QObject* parent = nullptr);
  // The same over a port of the caller's (tests hand in one that fails).
  explicit TransferRunner(std::unique_ptr<SerialPort> port, QObject* parent = nullptr);

  // Opens "COM n" and sends the first command. Fails, with the system's
  // reason (and whether the system refused this user the device), when the
  // port cannot be opened or is lost while the first command is written;
  // finished() is not emitted then. Otherwise finished() comes later, from
  // the event loop.
  PortResult start(LinkMode mode, DeviceImage& image, int portNumber) {
    return startOn(mode, image, SerialPort::deviceNameFor(portNumber));
  }
  // The same on a device given by its path.
  PortResult startOn(LinkMode mode, DeviceImage& image, const QString& device);
  // Ends a running transfer at once: the port is closed and nothing more is sent.
  void stop();

  bool running() const { return transfer_ != nullptr; }
  int progress() const { return transfer_ ? lastProgress_ : 0; }
  int commandsSent() const { return commandsSent_; }
  // Of the running transfer, or of the last one once it has ended: the blocks
  // done, the time since the port was opened (until the end), and whether a
  // write command went out, after which a write cut short leaves the dialer
  // with some blocks new and the rest old.
  int blocksDone() const { return blocksDone_; }
  qint64 elapsedMs() const { return transfer_ ? clock_.elapsed() : finalElapsedMs_; }
  bool dataWritten() const { return dataWritten_; }

 signals:
  void progressChanged(int percent);
  // One more block done; blocksDone() and elapsedMs() tell how far and how fast.
  void blockDone(int blocksDone);
  // For kBadData the offending characters, for kPortLost the system's reason.
  void finished(daverar::TransferRunner::Outcome outcome, const QString& detail);

 private:
  void onReceived(const QByteArray& bytes);
  void onTimer();
  void afterStep(const BlockTransfer::Step& step);
  void finish(Outcome outcome, const QString& detail);

  std::unique_ptr<SerialPort> port_;
  QTimer timer_;
  QElapsedTimer clock_;
  std::unique_ptr<BlockTransfer> transfer_;
  int lastProgress_ = 0;
  int commandsSent_ = 0;
  int blocksDone_ = 0;
  bool dataWritten_ = false;
  qint64 finalElapsedMs_ = 0;
  bool starting_ = false;  // inside startOn: a loss is its result, not a finished()
  QString lostWhileStarting_;
};

}  // namespace daverar
