// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen scaled by QT_SCALE_FACTOR (CMake runs this test as
// it is and at 125 %, 150 % and 200 %; the captions' fit at those scales is checked by
// the language test, run at the same scales): every control keeps the place
// and size of its layout table, in the window's own (unscaled) pixels, and
// the window is drawn at the scale.
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include "app/ui/control_layout.h"
#include "app/ui/key_button_layout.h"
#include "app/ui/twips_to_pixels.h"
#include "window_fixture.h"

namespace kestrova::testing {
namespace {

QRect Pixels(const TwipsRect& rect) {
  return {TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width), TwipsToPixels(rect.height)};
}

using WindowAtScale = WindowFixture;

TEST_F(WindowAtScale, EveryControlKeepsItsPlaceAndTheWindowIsDrawnAtTheScale) {
  const double scale =
      qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
  ASSERT_GT(scale, 0.0);
  Connect();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), scale);
  EXPECT_EQ(window->size(), Pixels(kWindowClientTwips).size());
  EXPECT_EQ(window->grab().size(), (Pixels(kWindowClientTwips).size() * scale)) << "drawn with the scale's pixels";
  for (const ControlSpec& spec : WindowControls()) {
    const QWidget* control = window->control(QString::fromUtf8(spec.name.data(), qsizetype(spec.name.size())));
    ASSERT_NE(control, nullptr) << spec.name;
    EXPECT_EQ(control->geometry(), Pixels(spec.rect)) << spec.name;
  }
  for (const KeyButtonPlace& place : KeyButtonPlaces()) {
    EXPECT_EQ(window->Command_key(place.index)->geometry(), Pixels(place.rect)) << place.index;
  }
}

}  // namespace
}  // namespace kestrova::testing
