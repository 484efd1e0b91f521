// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/control_factory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "app/ui/back_color.h"
#include "app/ui/caption_fit.h"
#include "app/ui/clickable_label.h"
#include "app/ui/fonts.h"
#include "app/ui/qt_text.h"
#include "app/ui/twips_to_pixels.h"

namespace kestrova::ui {
namespace {

// Green and White are fixed colours, and the others come from the application palette
// (WindowBackground maps to Base). Default returns an invalid QColor, so callers check for Default
// before calling.
QColor RoleColour(ColourRole role) {
  const QPalette& palette = QApplication::palette();
  switch (role) {
    case ColourRole::HighlightText: return palette.color(QPalette::HighlightedText);
    case ColourRole::WindowText: return palette.color(QPalette::WindowText);
    case ColourRole::WindowBackground: return palette.color(QPalette::Base);
    case ColourRole::Green: return QColor(0, 128, 0);
    case ColourRole::White: return QColor(255, 255, 255);
    case ColourRole::Default: break;
  }
  return {};
}

// Captions in the user's language; the texts of boxes are data and stay.
QString ShownCaption(const ControlSpec& spec) {
  // Combo, text and list box captions are data, such as Text_delay's "0", and are only converted.
  // Every other caption is looked up under kCaptionContext; the std::string gives translate the
  // null-terminated text a string_view need not have.
  switch (spec.kind) {
    case ControlKind::ComboBox:
    case ControlKind::TextBox:
    case ControlKind::ListBox: return Text(spec.caption);
    default: break;
  }
  return QCoreApplication::translate(kCaptionContext, std::string(spec.caption).c_str());
}

// One case per ControlKind; a list box ignores its caption, and a plain QWidget is the fallback.
QWidget* NewWidget(const ControlSpec& spec, QWidget* parent) {
  const QString caption = ShownCaption(spec);
  switch (spec.kind) {
    case ControlKind::Frame: return new QGroupBox(caption, parent);
    case ControlKind::Label: return new ClickableLabel(caption, parent);
    case ControlKind::Button: return new QPushButton(caption, parent);
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      // The combo box shows the caption as its edit text, and NoInsert keeps entered text from
      // being added as an item.
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setEditText(caption);
      return combo;
    }
    case ControlKind::TextBox: return new QLineEdit(caption, parent);
    case ControlKind::ListBox: return new QListWidget(parent);
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(caption, parent);
      box->setChecked(spec.checked);
      return box;
    }
    case ControlKind::OptionButton: {
      auto* option = new QRadioButton(caption, parent);
      option->setChecked(spec.checked);
      return option;
    }
  }
  return new QWidget(parent);
}

// Button colours go to the Button and ButtonText roles, and all others to Window and WindowText.
// Autofill is needed so a non-button actually paints its Window colour; a Default role leaves its
// palette entry untouched.
void ApplyColours(const ControlSpec& spec, QWidget* widget) {
  QPalette palette = widget->palette();
  if (spec.back != ColourRole::Default) {
    if (spec.kind == ControlKind::Button) {
      palette.setColor(QPalette::Button, RoleColour(spec.back));
    } else {
      palette.setColor(QPalette::Window, RoleColour(spec.back));
      widget->setAutoFillBackground(true);
    }
  }
  if (spec.text != ColourRole::Default) {
    palette.setColor(spec.kind == ControlKind::Button ? QPalette::ButtonText : QPalette::WindowText,
                     RoleColour(spec.text));
  }
  widget->setPalette(palette);
}

}  // namespace

void PlaceInTwips(QWidget* widget, const TwipsRect& rect) {
  widget->setGeometry(TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width),
                      TwipsToPixels(rect.height));
}

void SetCaption(QWidget* control, const QString& caption) {
  // The status label is set at every discovery run; fitting is only needed on a change.
  if (caption == Caption(control)) return;
  // Only labels and buttons take the new text; for any other control the text stays, but the font
  // is still refitted below.
  if (auto* label = qobject_cast<QLabel*>(control)) label->setText(caption);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(caption);
  const auto controls = WindowControls();
  // The control's table row is found by its objectName. Widgets without a row, such as the key
  // buttons, keep their font unchanged.
  const auto spec = std::ranges::find(controls, control->objectName().toStdString(), &ControlSpec::name);
  // Fitting always starts from the design font, so a caption that gets shorter can grow back to
  // its design size.
  if (spec != controls.end()) FitCaption(control, FontFor(spec->font));
}

QWidget* CreateControl(const ControlSpec& spec, QWidget* parent) {
  // The name is set first, then the geometry; geometry comes before FitCaption because the
  // caption's room depends on the control's size. Colours come after fitting.
  QWidget* widget = NewWidget(spec, parent);
  widget->setObjectName(Text(spec.name));
  PlaceInTwips(widget, spec.rect);
  FitCaption(widget, FontFor(spec.font));
  ApplyColours(spec, widget);
  // A graphical button without its own back colour still shows the button face colour.
  if (spec.graphical && spec.back == ColourRole::Default) SetBackColor(widget, kButtonFaceColour);
  widget->setEnabled(spec.enabled);
  widget->setVisible(spec.visible);
  return widget;
}

}  // namespace kestrova::ui
