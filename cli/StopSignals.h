#pragma once
// Ctrl+C, kill and a closed terminal (SIGINT, SIGTERM, SIGHUP) turned into a
// Qt signal. The handler does the only thing that is safe there: it writes a
// byte to a socket pair, whose other end a QSocketNotifier watches in the
// event loop. One instance at a time.

#include <QObject>
#include <QString>

#include "platform/Result.h"

class QSocketNotifier;

namespace daverar::cli {

class StopSignals : public QObject {
  Q_OBJECT

 public:
  explicit StopSignals(QObject* parent = nullptr);
  ~StopSignals() override;  // the default handlers again

  Result<> install();
  // The signal that asked to stop; 0 while none has.
  int received() const { return received_; }

 signals:
  void stopRequested();

 private:
  void readSignal();

  QSocketNotifier* notifier_ = nullptr;
  int received_ = 0;
  bool installed_ = false;
};

}  // namespace daverar::cli
