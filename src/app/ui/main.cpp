// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/ui/application_identity.h"
#include "app/ui/caret_blink_timeout.h"
#include "app/ui/program_style.h"
#include "app/ui/usb_window.h"
#include "hid/platform_port.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  kestrova::ui::SetApplicationIdentity();
  kestrova::ui::UseStyleThatDrawsBackColours();

  const kestrova::ui::CaretBlinkTimeout caretBlinkTimeout;
  const auto port = kestrova::hid::MakePlatformPort();
  kestrova::ui::USB window(kestrova::ui::DesktopServices(*port));
  window.Form_Load();
  return QApplication::exec();
}
