// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace kestrova::ui {
namespace {

// Where the build embeds the translations.
const QString kEmbedded = QStringLiteral(":/i18n");

}  // namespace

Translations::Translations(UiLanguage language) {
  switch (language) {
    case UiLanguage::English: complete_ = Install(QStringLiteral("kestrova_en"), {kEmbedded}); break;
    case UiLanguage::Chinese:
      // Embedded where the build found it, else the Qt installation's own.
      complete_ =
          Install(QStringLiteral("qtbase_zh_CN"), {kEmbedded, QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
      break;
  }
}

// Each translator takes itself out of the application when it is destroyed.
Translations::~Translations() = default;

bool Translations::Install(const QString& name, const QStringList& folders) {
  for (const QString& folder : folders) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator.get())) {
      installed_.push_back(std::move(translator));
      return true;
    }
  }
  return false;
}

}  // namespace kestrova::ui
