/*
 * Turns SIGINT, SIGTERM and SIGHUP into the stopRequested Qt signal. install() opens a
 * non-blocking socket pair, has a QSocketNotifier watch its read end and sets onStopSignal as the
 * handler, which writes the signal number as one byte. readSignal() then drains the pair in the
 * event loop and keeps the last number it read. The pair is file-scope, so every instance shares
 * it.
 */
#include "cli/StopSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace daverar::cli {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
int signalPipe[2] = {-1, -1};  // [0] read by the event loop, [1] written by the handler

// Saves and restores errno so the interrupted code sees its own value; when the pair is full, the
// byte is dropped rather than blocking.
extern "C" void onStopSignal(int number) {
  const int savedErrno = errno;
  const char byte = static_cast<char>(number);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {}

StopSignals::~StopSignals() {
  if (installed_)
    for (int number : kStopSignals) std::signal(number, SIG_DFL);
  delete notifier_;
  for (int& fd : signalPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

Result<> StopSignals::install() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
    return Failure{QStringLiteral("socketpair: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
  // A flood of signals must never block the handler.
  ::fcntl(signalPipe[1], F_SETFL, ::fcntl(signalPipe[1], F_GETFL) | O_NONBLOCK);
  ::fcntl(signalPipe[0], F_SETFL, ::fcntl(signalPipe[0], F_GETFL) | O_NONBLOCK);
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::readSignal);

  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes system calls interrupted by the signal resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int number : kStopSignals) ::sigaction(number, &action, nullptr);
  installed_ = true;
  return {};
}

void StopSignals::readSignal() {
  char byte = 0;
  while (::read(signalPipe[0], &byte, 1) == 1) received_ = byte;
  if (received_ != 0) emit stopRequested();
}

}  // namespace daverar::cli
