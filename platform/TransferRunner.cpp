#include "platform/TransferRunner.h"

#include "platform/TextCodec.h"

namespace daverar {

TransferRunner::TransferRunner(QObject* parent) : TransferRunner(std::make_unique<SerialPort>(), parent) {}

TransferRunner::TransferRunner(std::unique_ptr<SerialPort> port, QObject* parent)
    : QObject(parent), port_(std::move(port)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TransferRunner::onTimer);
  connect(port_.get(), &SerialPort::received, this, &TransferRunner::onReceived);
  connect(port_.get(), &SerialPort::lost, this, [this](const QString& reason) {
    if (transfer_) finish(Outcome::kPortLost, reason);
  });
}

PortResult TransferRunner::startOn(LinkMode mode, DeviceImage& image, const QString& device) {
  stop();
  // Nothing of the last transfer is taken for this one's, opened or not.
  blocksDone_ = 0;
  dataWritten_ = false;
  finalElapsedMs_ = 0;
  if (PortResult opened = port_->openDevice(device); !opened) return opened;
  transfer_ = std::make_unique<BlockTransfer>(mode, image);
  lastProgress_ = 0;
  clock_.start();
  starting_ = true;
  lostWhileStarting_.clear();
  afterStep(transfer_->start(clock_.elapsed()));
  starting_ = false;
  if (transfer_) return {};
  // The port went away under the first command: to the caller it is a port
  // that could not be used, and no transfer has begun.
  return PortFailure{PortFailure::Kind::kOther, lostWhileStarting_};
}

void TransferRunner::stop() {
  if (transfer_) finish(Outcome::kStopped, {});
}

void TransferRunner::onReceived(const QByteArray& bytes) {
  if (!transfer_) return;
  afterStep(transfer_->receive(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                               clock_.elapsed()));
}

void TransferRunner::onTimer() {
  if (transfer_) afterStep(transfer_->onTimer(clock_.elapsed()));
}

void TransferRunner::afterStep(const BlockTransfer::Step& step) {
  if (!step.send.empty()) {
    port_->write(step.send);
    // A port may report its loss from inside the write (it does on Windows),
    // and the transfer has then ended.
    if (!transfer_) return;
  }
  commandsSent_ = transfer_->commandsSent();
  dataWritten_ = transfer_->dataWritten();
  if (step.progress != lastProgress_) {
    lastProgress_ = step.progress;
    emit progressChanged(lastProgress_);
    if (!transfer_) return;  // stopped by whoever shows the progress
  }
  if (transfer_->blocksDone() != blocksDone_) {
    blocksDone_ = transfer_->blocksDone();
    emit blockDone(blocksDone_);
    if (!transfer_) return;
  }
  if (step.outcome) {
    using Kind = BlockTransfer::Outcome::Kind;
    switch (step.outcome->kind) {
      case Kind::kCompleted: finish(Outcome::kCompleted, {}); return;
      case Kind::kBadData: finish(Outcome::kBadData, toQt(step.outcome->badData)); return;
      case Kind::kTimedOut: finish(Outcome::kTimedOut, {}); return;
      case Kind::kRefused: finish(Outcome::kRefused, {}); return;
    }
  }
  // Wake when the engine next needs the time, and not before.
  const qint64 wait = *transfer_->deadline() - clock_.elapsed();
  timer_.start(static_cast<int>(wait > 0 ? wait : 0));
}

void TransferRunner::finish(Outcome outcome, const QString& detail) {
  finalElapsedMs_ = clock_.elapsed();
  timer_.stop();
  port_->close();
  transfer_.reset();
  if (starting_) {
    lostWhileStarting_ = detail;  // startOn() says so
    return;
  }
  emit finished(outcome, detail);
}

}  // namespace daverar
