#pragma once
// A dialer on a pseudo-terminal: the tool opens devicePath() as it would open
// a serial port, and a DialerEmulator answers on the other side. The options
// put in what real lines do to a transfer: refused commands, answers arriving
// in pieces or in lower case, think time (before the echo, or between the echo
// and the answer), a paced line, lost bytes, read answers that lose a digit,
// commands changed on their way to the dialer, and a dialer that falls silent. All waiting is done by timers; an idle
// simulator takes no CPU.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <deque>
#include <random>
#include <string>
#include <string_view>

#include "core/DialerEmulator.h"
#include "platform/Result.h"

class QSocketNotifier;

namespace daverar {

struct SimulatorOptions {
  unsigned seed = 1;       // of every random choice below, so a run can be repeated
  double nakRate = 0.0;    // chance that a command is refused ("ERROR") and not carried out
  bool chunked = false;    // output in pieces of 1..5 bytes up to 1.5 ms apart
  bool lowercase = false;  // echo and answer in lower case
  int latencyMs = 0;       // think time before each answer
  int paceBaud = 0;        // output at this line rate, 10 bits a byte; 0 = as fast as it goes
  double dropRate = 0.0;   // chance that an output byte is lost
  int silentAfter = -1;    // after this many answered commands nothing more is sent; -1 = never
  double garbageRate = 0.0;  // chance that a few stray bytes go out before an answer
  double zeroRate = 0.0;     // chance that a zero byte turns up inside an answer
  double slowRate = 0.0;     // chance that the dialer echoes a command at once but answers slowMs later
  int slowMs = 2000;
  double dropDigitRate = 0.0;  // chance that a read answer loses one of its 16 digits
  // A dialer whose memory fails at one place: the byte at this offset of the
  // image is stored inverted by every write of its block, which is still
  // echoed and acknowledged as sent; -1 = a sound memory.
  int alterByte = -1;
  // Chance that a command arrives with one character changed (a hex digit
  // into another one); the dialer carries out and echoes what arrived.
  double commandNoiseRate = 0.0;
};

class SimulatedDialer : public QObject {
  Q_OBJECT

 public:
  explicit SimulatedDialer(const SimulatorOptions& options = {}, QObject* parent = nullptr);
  ~SimulatedDialer() override;

  // Creates the pseudo-terminal and starts serving; fails with the reason
  // when the system refuses.
  Result<> open();
  // The terminal the tool opens as its serial port; empty before open().
  QString devicePath() const { return devicePath_; }

  DialerEmulator& emulator() { return emulator_; }
  // The faults of the line, which may change while it serves (a line that
  // turns bad in the middle of a transfer); the seed counts only at the start.
  SimulatorOptions& options() { return options_; }
  const DialerEmulator& emulator() const { return emulator_; }

  int commandsReceived() const { return commandsReceived_; }
  int commandsAnswered() const { return commandsAnswered_; }
  // Commands that came while the dialer was still thinking over a slow
  // answer: the tool sent them without waiting for it.
  int commandsWhileThinking() const { return commandsWhileThinking_; }
  // Commands that arrived changed by the noise of commandNoiseRate.
  int commandsChanged() const { return commandsChanged_; }

 signals:
  // A complete command line has arrived (answered later, or never when silent).
  void commandReceived();
  // The last byte of a command's echo and answer has been sent.
  void commandAnswered();

 private:
  // The output for one command, or for part of it: a slow dialer's echo and
  // its answer go out as two, the answer's think time counted from the echo's.
  struct Reply {
    std::string bytes;
    qint64 notBeforeNs;  // the think time ends here
    bool endsAnswer;     // the command has been answered once these bytes are out
    bool slowAnswer;     // the answer of a slow dialer, awaited until its first byte is out
  };

  void readCommands();
  // The alterByte fault, after a write command has been carried out.
  void alterStoredByte(std::string_view command, const std::string& reply);
  void sendPending();
  bool chance(double rate);
  std::size_t pieceSize(const Reply& reply);
  void changeOneCharacter(std::string& command);

  SimulatorOptions options_;
  DialerEmulator emulator_;
  std::mt19937 random_;

  int master_ = -1;
  int slave_ = -1;  // held open so the line stays up between the tool's opens
  QString devicePath_;
  QSocketNotifier* readNotifier_ = nullptr;
  QSocketNotifier* writeNotifier_ = nullptr;  // only while the terminal's buffer is full

  QElapsedTimer clock_;
  // Wakes the output when its next piece is due, to the microsecond: a
  // millisecond timer's rounding would add up over a paced transfer.
  int sendTimerFd_ = -1;
  QSocketNotifier* sendTimerNotifier_ = nullptr;
  void armSendTimer(qint64 delayNs);
  std::deque<Reply> replies_;
  std::size_t sentOfFront_ = 0;  // bytes of the first reply already on the line
  std::size_t pieceLength_ = 0;  // bytes of the first reply in the piece under way
  std::string piece_;            // what is left of that piece after losses, not yet written
  qint64 pieceDueNs_ = 0;        // when the piece goes out
  qint64 lineFreeNs_ = 0;        // the line is busy (paced, or a gap between chunks) until then

  int commandsReceived_ = 0;
  int commandsReplied_ = 0;  // replies decided on, counted for silentAfter
  int commandsAnswered_ = 0;
  int slowAnswersDue_ = 0;
  int commandsWhileThinking_ = 0;
  int commandsChanged_ = 0;
};

}  // namespace daverar
