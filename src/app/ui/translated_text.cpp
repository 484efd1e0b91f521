// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/translated_text.h"

#include <QCoreApplication>

namespace kestrova::ui {

QString TranslatedText(const LogText& text) {
  // When no translation is installed for it, the lookup gives back the source text.
  QString translated = QCoreApplication::translate(text.context, text.source);
  // With no arguments, nothing is substituted, so a "%1" in the text stays as written.
  if (text.args.empty()) return translated;
  return QString::fromStdString(SubstituteArgs(translated.toStdString(), text.args));
}

}  // namespace kestrova::ui
