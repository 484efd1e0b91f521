// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QTimer>

namespace kestrova::testing {

// SetUp routes every window service to a field of the fixture, so a test can read sleeps,
// questions, messages, opened URLs and echoed lines afterwards. `inputs` and `windowRawInput` are
// copied here, so a test must set them before SetUp runs.
void WindowFixture::SetUp() {
  ui::WindowServices services;
  services.port = &port;
  services.inputs = inputs;
  services.windowRawInput = windowRawInput;
  services.sleep = [this](int ms) { sleeps.push_back(ms); };
  // The lambdas capture `this` and read the fields at each call, so a test may change `clock` or
  // `answerOk` after SetUp and the window sees the new value.
  services.now = [this] { return clock; };
  services.confirm = [this](QWidget*, const QString& title, const QString& text) {
    questions.push_back({title, text});
    return answerOk;
  };
  services.inform = [this](QWidget*, const QString& text) { messages.push_back(text); };
  services.openUrl = [this](const QString& url) { openedUrls.push_back(url); };
  services.echoStatusLine = [this](const QString& line) { echoedLines.push_back(line); };
  window = std::make_unique<ui::USB>(std::move(services));
  // Ticks are run by the tests themselves.
  window->Timer1->stop();
  // Form_Load runs only after Timer1 is stopped, so a timer tick never runs until a test calls
  // Timer1_Timer itself.
  window->Form_Load();
}

void WindowFixture::TearDown() {
  // The window is destroyed first so that it closes its handles before the port is checked. The
  // streamed `front()` is evaluated only when the expectation fails, which means the misuse list
  // is not empty.
  window.reset();
  EXPECT_EQ(port.openHandleCount(), 0u) << "the window left device handles open";
  EXPECT_TRUE(port.misuse().empty()) << port.misuse().front();
}

void WindowFixture::Connect() {
  footSwitch.PlugInto(port);
  // This one tick runs the same device discovery that the stopped timer would have run.
  window->Timer1_Timer();
}

QStringList WindowFixture::LogMessages() const {
  QStringList lines;
  for (int i = 0; i < window->lstResults->count(); ++i) {
    const QString line = window->lstResults->item(i)->text();
    // This keeps the text after the first "]:" and drops the time stamp in front of it.
    lines << line.mid(line.indexOf("]:") + 2);
  }
  return lines;
}

std::vector<std::string> WindowFixture::ReportsToDevice() const {
  std::vector<std::string> reports;
  for (const auto& written : port.writes()) {
    // Only writes to the vendor path count. LED reports that reach the keyboard interface are left
    // out.
    if (written.path == footSwitch.vendorPath()) reports.push_back(HexBytes(written.report));
  }
  return reports;
}

void WindowFixture::TypeSwitch(const QString& text) { window->Combo1->setEditText(text); }

}  // namespace kestrova::testing
