// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/termination_signal.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>
#endif

namespace kestrova::ui {

#ifdef Q_OS_UNIX
namespace {

// The signal handler may only write to a descriptor; the event loop reads
// the other end.
int signalPipe[2] = {-1, -1};
// The signals whose handler is installed here and later reset to the default.
constexpr int kSignals[] = {SIGTERM, SIGINT};

extern "C" void OnTerminationSignal(int) {
  const char byte = 1;
  // write may be called from a signal handler. Its result is ignored: if the socket is full, a
  // byte is already waiting and the event loop still wakes.
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  // Without the socket pair, no notifier or handler is set up and both signals keep their default
  // action.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
  notifier_ = notifier;
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    // One byte is read per activation, so each signal received gives one call. A second Ctrl+C
    // calls close again.
    if (::read(signalPipe[1], &byte, 1) == 1 && onSignal_) onSignal_();
  });
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  // The handlers are installed only after the notifier exists, so any byte the handler writes is
  // read.
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

TerminationSignal::~TerminationSignal() {
  // Only a failed setup leaves the descriptor at -1; then there is nothing to undo.
  if (signalPipe[0] < 0) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // The default actions come back before the sockets close, so a late signal never writes to a
  // closed descriptor.
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
  delete notifier_;  // before its descriptor goes
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  // Resetting the shared descriptors lets a later instance set them up again; they are
  // process-wide, hence one instance at a time.
  signalPipe[0] = signalPipe[1] = -1;
}

#else

// Here the callback is kept but never called.
TerminationSignal::TerminationSignal(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {}
TerminationSignal::~TerminationSignal() = default;

#endif

}  // namespace kestrova::ui
