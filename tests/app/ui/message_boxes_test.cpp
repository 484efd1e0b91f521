// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <utility>

#include "app/ui/application_identity.h"
#include "app/ui/window_services.h"
#include "fake_hid_port.h"

#ifdef KESTROVA_HAVE_XCB
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace kestrova::ui {
namespace {

// Expected texts, compared exactly. The information box takes no title argument and must show
// "Kestrova".
const QString kTitle = "温馨提示";
const QString kQuestion = "确定清空设备所有键值?";
const QString kNotHex = "请输入的数据是16进制的范围";

// What a box shows: its title, text, icon and buttons.
void ExpectShows(const QMessageBox& box, const QString& title, const QString& text,
                 QMessageBox::StandardButtons buttons) {
  EXPECT_EQ(box.windowTitle(), title);
  EXPECT_EQ(box.text(), text);
  // Neither a standard icon nor a custom pixmap may show.
  EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
  EXPECT_TRUE(box.iconPixmap().isNull());
  EXPECT_EQ(box.standardButtons(), buttons);
  // Ok must be the default button even when Cancel is offered too.
  EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::Ok));
}

TEST(MessageBoxes, ShowOnlyTheirTextTitleAndButtons) {
  ExpectShows(*ConfirmationBox(nullptr, kTitle, kQuestion), kTitle, kQuestion, QMessageBox::Ok | QMessageBox::Cancel);
  ExpectShows(*InformationBox(nullptr, kNotHex), "Kestrova", kNotHex, QMessageBox::Ok);
}

// Answers the modal box that the desktop services open, after looking at it.
void AnswerNextBox(QMessageBox::StandardButton answer, const std::function<void(const QMessageBox&)>& look) {
  // The zero-delay timer runs the lambda only once control is back in an event loop. Here that is
  // the modal loop of the box opened by the call that follows AnswerNextBox, so the box is open by
  // then. The captures are copies because AnswerNextBox returns before the lambda runs.
  QTimer::singleShot(0, [answer, look] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no modal message box is open";
    look(*box);
    // Clicking the chosen button closes the box and ends its modal loop, so the service call
    // returns.
    box->button(answer)->click();
  });
}

TEST(MessageBoxes, TheDesktopServicesShowTheRealBoxesAndReturnTheAnswer) {
  testing::FakeHidPort port;
  const WindowServices services = DesktopServices(port);
  // Ok must come back as true and Cancel as false.
  for (const auto& [answer, expected] : {std::pair{QMessageBox::Ok, true}, std::pair{QMessageBox::Cancel, false}}) {
    AnswerNextBox(answer, [](const QMessageBox& box) {
      ExpectShows(box, kTitle, kQuestion, QMessageBox::Ok | QMessageBox::Cancel);
    });
    EXPECT_EQ(services.confirm(nullptr, kTitle, kQuestion), expected);
  }
  // inform returns nothing, so this flag is the only proof that a box was shown and looked at.
  bool looked = false;
  AnswerNextBox(QMessageBox::Ok, [&looked](const QMessageBox& box) {
    ExpectShows(box, "Kestrova", kNotHex, QMessageBox::Ok);
    looked = true;
  });
  services.inform(nullptr, kNotHex);
  EXPECT_TRUE(looked);
}

#ifdef KESTROVA_HAVE_XCB
// The title the X server holds for a window: what the window manager shows.
std::string TitleOnTheScreen(QWidget& widget) {
  // The title is read from the X server over Qt's own xcb connection, not from the widget.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  // Interns an atom by name; 0 means the atom is created if it does not yet exist. The reply is
  // released with std::free, as xcb replies are, and a failed reply gives XCB_ATOM_NONE.
  const auto atom = [connection](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t value = XCB_ATOM_NONE;
    if (reply != nullptr) value = reply->atom;
    std::free(reply);
    return value;
  };
  const auto window = static_cast<xcb_window_t>(widget.winId());
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024), nullptr);
  std::string title;
  // With no reply the title stays empty, so the comparison fails instead of the test crashing.
  if (reply != nullptr) {
    title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                 static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  }
  std::free(reply);
  return title;
}

// Qt may add to a title on its way to the screen; only the X server tells
// what the user sees.
TEST(MessageBoxes, OnX11TheConfirmationTitleReachesTheScreenUnchanged) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X11 platform";
  // The application identity is set as the program sets it, so anything Qt would add to the title
  // from it shows up here.
  SetApplicationIdentity();
  const auto box = ConfirmationBox(nullptr, kTitle, kQuestion);
  box->show();
  // Lets the show and its title reach the X server before the property is read.
  QApplication::processEvents();
  EXPECT_EQ(TitleOnTheScreen(*box), kTitle.toStdString());
  box->hide();
}
#endif

}  // namespace
}  // namespace kestrova::ui
