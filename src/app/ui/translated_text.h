// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "text/log_text.h"

namespace kestrova::ui {

// The text in the user's language: its source looked up under its context,
// then the arguments put in, all in one pass, so an argument holding "%2"
// is never substituted again.
QString TranslatedText(const LogText& text);

}  // namespace kestrova::ui
