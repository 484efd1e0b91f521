// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: the window program as it ships, with its options, over the
// tests' simulated foot switch instead of the system's HID devices, for
// checks from outside the program (the accessibility bus) on a machine
// without a way to make a HID device. Each line on standard input drives the
// switch: "plug" plugs it in, "unplug" pulls it out; the program answers
// each with the same word on standard output once done. The next timer tick
// (350 ms) then finds the change, as with a real switch.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <iostream>
#include <string>

#include "app/ui/program.h"
#include "fake_hid_port.h"
#include "simulated_foot_switch.h"

using namespace kestrova;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  testing::SimulatedFootSwitch footSwitch;
  testing::FakeHidPort* port = nullptr;
  std::string pending;
  const auto onInput = [&](QSocketNotifier* notifier) {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      notifier->setEnabled(false);  // the driver went away; the window stays
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string command = pending.substr(0, end);
      if (command == "plug") footSwitch.PlugInto(*port);
      if (command == "unplug") footSwitch.UnplugFrom(*port);
      std::cout << command << std::endl;
    }
  };
  return ui::RunProgram([&] {
    auto fake = std::make_unique<testing::FakeHidPort>();
    port = fake.get();
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&onInput, notifier] { onInput(notifier); });
    return fake;
  });
}
