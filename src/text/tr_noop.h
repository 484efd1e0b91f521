// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks a text for translation where it is written, without translating it:
// it expands to the text itself. The translation tools read it as
// QT_TRANSLATE_NOOP(context, text), so the window can look the text up later
// under the same context.
#define KESTROVA_TR_NOOP(context, text) text
