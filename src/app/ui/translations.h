// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "app/ui/ui_language.h"

class QTranslator;

namespace kestrova::ui {

// Puts the translations for a language in place on the running application
// and takes them out again when it goes. Chinese needs none of the
// program's own (its texts are Chinese) but Qt's, for the standard dialog
// buttons; English needs the program's.
class Translations {
 public:
  explicit Translations(UiLanguage language);
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // False when a translation the language needs could not be loaded.
  bool complete() const { return complete_; }

 private:
  bool Install(const QString& name, const QStringList& folders);

  std::vector<std::unique_ptr<QTranslator>> installed_;
  bool complete_ = true;
};

}  // namespace kestrova::ui
