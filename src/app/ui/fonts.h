// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

#include "app/ui/control_layout.h"
#include "app/ui/key_button_layout.h"

namespace kestrova::ui {

// The named face first, then its usual substitutes, then an installed CJK
// face so the Chinese captions render where the named faces are missing.
QFont FontFor(const FontSpec& spec);
QFont KeyFont(KeyCaptionFont font);

}  // namespace kestrova::ui
