// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/back_color.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace kestrova::ui {
namespace {

constexpr const char* kProperty = "BackColor";
// A colour with this top bit set names a system colour rather than an RGB value, and is shown as
// the application palette's button colour.
constexpr ColourValue kSystemColourBit = 0x80000000;

}  // namespace

void SetBackColor(QWidget* widget, ColourValue colour) {
  // The raw value is stored, system bit included, so BackColor returns exactly what was set even
  // when the palette shows a resolved colour.
  widget->setProperty(kProperty, QVariant::fromValue(colour));
  QPalette palette = widget->palette();
  if ((colour & kSystemColourBit) != 0) {
    palette.setColor(QPalette::Button, QApplication::palette().color(QPalette::Button));
  } else {
    // 0x00BBGGRR
    palette.setColor(QPalette::Button, QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                                              static_cast<int>((colour >> 16) & 0xFF)));
  }
  widget->setPalette(palette);
}

ColourValue BackColor(const QWidget* widget) {
  const QVariant value = widget->property(kProperty);
  // A widget that was never given a colour reads as the button-face default.
  return value.isValid() ? value.value<ColourValue>() : kButtonFaceColour;
}

}  // namespace kestrova::ui
