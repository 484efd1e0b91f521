// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_places.h"

#include <stdexcept>
#include <string>

#include "app/ui/control_layout.h"
#include "app/ui/key_button_layout.h"
#include "app/ui/twips_to_pixels.h"
#include "keys/key_table.h"

namespace kestrova::e2e {
namespace {

// A linear search by name. An unknown name throws invalid_argument, so a misspelt control fails
// the test rather than giving a place.
const ControlSpec& Spec(std::string_view name) {
  for (const ControlSpec& spec : WindowControls()) {
    if (spec.name == name) return spec;
  }
  throw std::invalid_argument("no control " + std::string(name));
}

// Each control is placed in pixels inside its container, so the offsets add
// up pixel by pixel, as the window rounds them.
QRect Place(const TwipsRect& rect, std::string_view parent) {
  QRect place(TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width), TwipsToPixels(rect.height));
  // Walks up the parent chain until a control with an empty parent, the client area, is reached.
  // Each container adds its own converted offset, so rounding matches the window's nesting.
  for (std::string_view container = parent; !container.empty();) {
    const ControlSpec& spec = Spec(container);
    place.translate(TwipsToPixels(spec.rect.left), TwipsToPixels(spec.rect.top));
    container = spec.parent;
  }
  return place;
}

}  // namespace

QRect ControlPlace(std::string_view name) {
  const ControlSpec& spec = Spec(name);
  return Place(spec.rect, spec.parent);
}

QRect ClientArea() {
  return QRect(0, 0, TwipsToPixels(kWindowClientTwips.width), TwipsToPixels(kWindowClientTwips.height));
}

QRect KeyPlace(int index) {
  const KeyButtonPlace& place = KeyButtonPlaces().at(static_cast<std::size_t>(index));
  // Spare keys sit directly in the client area; all others sit inside FrameKeyBoard. Both tables'
  // at() throws on an index outside them.
  return Place(place.rect, keys::KeyTable().at(static_cast<std::size_t>(index)).spare ? "" : "FrameKeyBoard");
}

}  // namespace kestrova::e2e
