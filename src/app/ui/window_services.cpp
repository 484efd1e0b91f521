// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/window_services.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QThread>
#include <QUrl>

#include "app/ui/message_boxes.h"

namespace kestrova::ui {

// Only port and the six functions set below are filled; inputs, windowRawInput and echoStatusLine
// stay empty, so nothing here reads what the switch plays or echoes the log.
WindowServices DesktopServices(hid::HidPort& port) {
  WindowServices services;
  services.port = &port;
  // The window's thread sleeps outright, so no events are handled until the wait ends.
  services.sleep = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
  services.now = [] {
    const QDateTime now = QDateTime::currentDateTime();
    // Fields go in the order year, month, day, hour, minute, second, all from local time.
    return LocalDateTime{now.date().year(), now.date().month(),  now.date().day(),
                         now.time().hour(), now.time().minute(), now.time().second()};
  };
  services.confirm = [](QWidget* owner, const QString& title, const QString& text) {
    // True only for OK; any other result of the box, such as Cancel, gives false.
    return ConfirmationBox(owner, title, text)->exec() == QMessageBox::Ok;
  };
  services.inform = [](QWidget* owner, const QString& text) { InformationBox(owner, text)->exec(); };
  services.openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
  return services;
}

}  // namespace kestrova::ui
