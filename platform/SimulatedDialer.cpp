#include "platform/SimulatedDialer.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

namespace daverar {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kNsPerSecond = 1'000'000'000;
constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
constexpr int kLargestChunk = 5;
constexpr qint64 kLargestChunkGapUs = 1500;  // pieces of an answer come up to 1.5 ms apart

QString systemError(const char* what) {
  return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

void toLowerAscii(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

}  // namespace

SimulatedDialer::SimulatedDialer(const SimulatorOptions& options, QObject* parent)
    : QObject(parent), options_(options), random_(options.seed) {
  sendTimerFd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (sendTimerFd_ >= 0) {
    sendTimerNotifier_ = new QSocketNotifier(sendTimerFd_, QSocketNotifier::Read, this);
    connect(sendTimerNotifier_, &QSocketNotifier::activated, this, [this] {
      std::uint64_t expirations = 0;
      while (::read(sendTimerFd_, &expirations, sizeof expirations) < 0 && errno == EINTR) {
      }
      sendPending();
    });
  }
}

SimulatedDialer::~SimulatedDialer() {
  delete sendTimerNotifier_;
  if (sendTimerFd_ >= 0) ::close(sendTimerFd_);
  delete readNotifier_;
  delete writeNotifier_;
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

Result<> SimulatedDialer::open() {
  auto fail = [&](const QString& reason) -> Result<> {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
    devicePath_.clear();
    return Failure{reason};
  };
  if (master_ >= 0) return fail(QStringLiteral("the simulated dialer is already open"));

  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return fail(systemError("posix_openpt"));
  if (::grantpt(master_) != 0) return fail(systemError("grantpt"));
  if (::unlockpt(master_) != 0) return fail(systemError("unlockpt"));
  const char* name = ::ptsname(master_);
  if (!name) return fail(systemError("ptsname"));
  devicePath_ = QString::fromLocal8Bit(name);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

  // Without a slave side held open, the master reads end (EIO) whenever the
  // tool closes its port, and the line settings would be lost with it.
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) return fail(systemError("open"));
  termios line{};
  if (::tcgetattr(slave_, &line) != 0) return fail(systemError("tcgetattr"));
  // Raw: no echo by the terminal itself, CR stays CR, every byte as it comes.
  ::cfmakeraw(&line);
  ::cfsetispeed(&line, B38400);
  ::cfsetospeed(&line, B38400);
  line.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
  line.c_cflag |= CS8 | CLOCAL | CREAD;
  line.c_cc[VMIN] = 1;
  line.c_cc[VTIME] = 0;
  if (::tcsetattr(slave_, TCSANOW, &line) != 0) return fail(systemError("tcsetattr"));

  clock_.start();
  readNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
  connect(readNotifier_, &QSocketNotifier::activated, this, &SimulatedDialer::readCommands);
  writeNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Write, this);
  writeNotifier_->setEnabled(false);
  connect(writeNotifier_, &QSocketNotifier::activated, this, [this] {
    writeNotifier_->setEnabled(false);
    sendPending();
  });
  return {};
}

void SimulatedDialer::readCommands() {
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(master_, buffer, sizeof buffer);
    if (count > 0) {
      emulator_.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // Only when the terminal is gone, which the slave side held open prevents.
    qWarning("simulated dialer: %s", qPrintable(systemError("read")));
    readNotifier_->setEnabled(false);
    break;
  }

  const qint64 now = clock_.nsecsElapsed();
  bool replied = false;
  while (std::optional<std::string> command = emulator_.nextCommand()) {
    ++commandsReceived_;
    if (slowAnswersDue_ > 0) ++commandsWhileThinking_;
    const bool silent = options_.silentAfter >= 0 && commandsReplied_ >= options_.silentAfter;
    if (!command->empty() && chance(options_.commandNoiseRate)) changeOneCharacter(*command);
    if (!silent) {
      ++commandsReplied_;
      const bool refused = chance(options_.nakRate);
      std::string reply = refused ? emulator_.refuse(*command) : emulator_.answer(*command);
      if (!refused) alterStoredByte(*command, reply);
      if (!refused && *command == "RD:" && chance(options_.dropDigitRate)) {
        // One of the 16 data digits in front of the closing CR LF is lost on the line.
        constexpr std::size_t kDigits = 2 * layout::kBlockSize;
        const std::size_t first = reply.size() - 2 - kDigits;
        reply.erase(first + std::uniform_int_distribution<std::size_t>(0, kDigits - 1)(random_), 1);
      }
      // A slow dialer echoes the command line at once and answers later.
      std::size_t echoLength = chance(options_.slowRate) ? reply.find('\n') + 1 : 0;
      if (options_.lowercase) toLowerAscii(reply);
      if (chance(options_.zeroRate)) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, reply.size() - 1)(random_);
        reply.insert(at, 1, '\0');
        if (at < echoLength) ++echoLength;
      }
      if (chance(options_.garbageRate)) {
        // Line noise: any bytes, CR and LF included, ahead of the answer.
        std::string noise(std::uniform_int_distribution<std::size_t>(1, 8)(random_), '\0');
        for (char& c : noise) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random_));
        reply.insert(0, noise);
        if (echoLength > 0) echoLength += noise.size();
      }
      // On a paced line the command itself took its time to arrive (with its
      // CR LF) before the dialer could begin to answer.
      const qint64 arrivalNs = options_.paceBaud > 0 ? static_cast<qint64>(command->size() + 2) * kBitsPerByte *
                                                            kNsPerSecond / options_.paceBaud
                                                      : 0;
      const qint64 notBeforeNs = now + arrivalNs + options_.latencyMs * kNsPerMs;
      if (echoLength > 0) {
        replies_.push_back({reply.substr(0, echoLength), notBeforeNs, false, false});
        replies_.push_back({reply.substr(echoLength), notBeforeNs + options_.slowMs * kNsPerMs, true, true});
        ++slowAnswersDue_;
      } else {
        replies_.push_back({std::move(reply), notBeforeNs, true, false});
      }
      replied = true;
    }
    emit commandReceived();
  }
  if (replied) sendPending();
}

// Puts the next piece of output on the line when its time has come, else
// arranges to be called again then. A paced piece appears when its last byte
// would have been sent, and an answer starts only once its command would have
// arrived, so an exchange takes the time it takes on a real line.
void SimulatedDialer::sendPending() {
  if (writeNotifier_->isEnabled()) return;  // the terminal's buffer is full
  while (!replies_.empty()) {
    Reply& reply = replies_.front();
    const qint64 now = clock_.nsecsElapsed();
    if (pieceLength_ == 0) {
      pieceLength_ = pieceSize(reply);
      const qint64 start = std::max(lineFreeNs_, reply.notBeforeNs);
      pieceDueNs_ = start;
      if (options_.paceBaud > 0)
        pieceDueNs_ += static_cast<qint64>(pieceLength_) * kBitsPerByte * kNsPerSecond / options_.paceBaud;
      lineFreeNs_ = pieceDueNs_;
      piece_.clear();
      for (std::size_t i = 0; i < pieceLength_; ++i)
        if (!chance(options_.dropRate)) piece_ += reply.bytes[sentOfFront_ + i];
    }
    if (pieceDueNs_ > now) {
      armSendTimer(pieceDueNs_ - now);
      return;
    }
    while (!piece_.empty()) {
      const ssize_t written = ::write(master_, piece_.data(), piece_.size());
      if (written > 0) {
        piece_.erase(0, static_cast<std::size_t>(written));
      } else if (written < 0 && errno == EINTR) {
        continue;
      } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        writeNotifier_->setEnabled(true);
        return;
      } else {
        qWarning("simulated dialer: %s", qPrintable(systemError("write")));
        piece_.clear();  // nobody to send to: the piece is lost like a dropped one
      }
    }
    if (sentOfFront_ == 0 && reply.slowAnswer) --slowAnswersDue_;  // done thinking
    sentOfFront_ += pieceLength_;
    pieceLength_ = 0;
    if (options_.chunked) {
      std::uniform_int_distribution<qint64> gapUs(100, kLargestChunkGapUs);
      lineFreeNs_ = std::max(lineFreeNs_, now) + gapUs(random_) * 1000;
    }
    if (sentOfFront_ == reply.bytes.size()) {
      const bool answered = reply.endsAnswer;
      replies_.pop_front();
      sentOfFront_ = 0;
      if (answered) {
        ++commandsAnswered_;
        emit commandAnswered();
      }
    }
  }
}

void SimulatedDialer::armSendTimer(qint64 delayNs) {
  itimerspec when{};
  when.it_value.tv_sec = static_cast<time_t>(delayNs / kNsPerSecond);
  when.it_value.tv_nsec = static_cast<long>(delayNs % kNsPerSecond);
  ::timerfd_settime(sendTimerFd_, 0, &when, nullptr);
}

void SimulatedDialer::alterStoredByte(std::string_view command, const std::string& reply) {
  const int at = options_.alterByte;
  const int block = emulator_.address();
  if (at < block || at >= block + layout::kBlockSize || !command.starts_with("WR:") ||
      !std::string_view(reply).ends_with("WR: OK\r\n"))
    return;
  emulator_.image()[at] = static_cast<Byte>(~emulator_.image()[at]);
}

// Noise on the line to the dialer. A hex digit turns into another one, so an
// address or data still look right to the dialer, which takes them: the worst
// case, since only the echo shows it. Anything else turns into another
// visible character, which the dialer mostly refuses.
void SimulatedDialer::changeOneCharacter(std::string& command) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  char& c = command[std::uniform_int_distribution<std::size_t>(0, command.size() - 1)(random_)];
  if (const int value = hexDigitValue(c); value >= 0) {
    // One of the 15 other values.
    c = kHexDigits[(value + std::uniform_int_distribution<int>(1, 15)(random_)) % 16];
  } else {
    const char was = c;
    while (c == was) c = static_cast<char>(std::uniform_int_distribution<int>(0x21, 0x7E)(random_));
  }
  ++commandsChanged_;
}

bool SimulatedDialer::chance(double rate) {
  if (rate <= 0.0) return false;
  if (rate >= 1.0) return true;
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

// Chunked output is cut anywhere, a CR LF included; a paced line hands over
// one line at a time, as a serial adapter passes on what came in a burst.
std::size_t SimulatedDialer::pieceSize(const Reply& reply) {
  const std::size_t remaining = reply.bytes.size() - sentOfFront_;
  if (options_.chunked) {
    const auto size = static_cast<std::size_t>(std::uniform_int_distribution<int>(1, kLargestChunk)(random_));
    return std::min(size, remaining);
  }
  if (options_.paceBaud > 0) {
    const std::size_t lineEnd = reply.bytes.find('\n', sentOfFront_);
    if (lineEnd != std::string::npos) return lineEnd + 1 - sentOfFront_;
  }
  return remaining;
}

}  // namespace daverar
