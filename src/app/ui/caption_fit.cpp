// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace kestrova::ui {
namespace {

constexpr double kSmallestPoints = 6.0;
constexpr double kPointStep = 0.5;

// The style's own rectangle for the text, computed from the button's current state, font and
// caption, so indicator or frame space is excluded.
QRect ButtonRoom(const QAbstractButton* button, QStyle::SubElement element) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  return button->style()->subElementRect(element, &option, button);
}

QRect GroupBoxRoom(const QGroupBox* box) {
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.lineWidth = 1;
  const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  // The title may run to the frame's right edge, as far in as it starts.
  return {title.left(), title.top(), box->width() - 2 * title.left(), title.height()};
}

// This decides where the caption starts within its room in CaptionFits: labels keep their own
// alignment, push buttons centre, and everything else is taken as left-aligned.
Qt::Alignment CaptionAlignment(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->alignment();
  if (qobject_cast<const QPushButton*>(control) != nullptr) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

}  // namespace

// Controls of any other type have no caption here and an empty rectangle in CaptionRoom;
// CaptionFits treats an empty caption as fitting.
QString Caption(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
  return {};
}

QRect CaptionRoom(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->contentsRect();
  if (const auto* check = qobject_cast<const QCheckBox*>(control))
    return ButtonRoom(check, QStyle::SE_CheckBoxContents);
  if (const auto* option = qobject_cast<const QRadioButton*>(control)) {
    return ButtonRoom(option, QStyle::SE_RadioButtonContents);
  }
  if (const auto* button = qobject_cast<const QPushButton*>(control)) {
    return ButtonRoom(button, QStyle::SE_PushButtonContents);
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(control)) return GroupBoxRoom(box);
  return {};
}

bool CaptionFits(const QWidget* control) {
  const QString caption = Caption(control);
  if (caption.isEmpty()) return true;
  const QFontMetrics metrics(control->font());
  const QRect ink = metrics.boundingRect(caption);
  const int room = CaptionRoom(control).width();
  const int advance = metrics.horizontalAdvance(caption);
  const Qt::Alignment alignment = CaptionAlignment(control);
  int start = 0;
  // This is the horizontal offset of the pen origin; for room 100 and advance 80, centred, start
  // is 10.
  if (alignment & Qt::AlignHCenter) start = (room - advance) / 2;
  if (alignment & Qt::AlignRight) start = room - advance;
  // Ink is tested rather than advance, since glyphs may reach left of the origin or past the
  // advance; with start 10 and ink from -1 to 80, the edges land at 9 and 90, both within 0 to 99,
  // so the caption fits.
  return start + ink.left() >= 0 && start + ink.right() < room;
}

// Because each call starts again from the design font, a later call can grow a caption back after
// an earlier shrink.
void FitCaption(QWidget* control, const QFont& designFont) {
  QFont font = designFont;
  control->setFont(font);
  // The loop stops when the caption fits or the next 0.5 step would go below 6 points, so an
  // 8-point caption that never fits ends at 6. A font sized in pixels reports a point size of -1
  // and is never shrunk.
  while (!CaptionFits(control) && font.pointSizeF() - kPointStep >= kSmallestPoints) {
    font.setPointSizeF(font.pointSizeF() - kPointStep);
    control->setFont(font);
  }
}

}  // namespace kestrova::ui
