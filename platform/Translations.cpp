/*
 * Sets the default locale from a language code and keeps at most one Qt translator loaded,
 * removing the last one before loading the next.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace daverar {

bool useLanguage(std::string_view code) {
  if (code.empty()) return false;
  const QLocale locale(QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
  // The locale is set before the catalogue is looked for, so dates follow the code even when false
  // is returned.
  QLocale::setDefault(locale);

  // One translator for the program's life; a later call replaces its catalogue.
  static std::unique_ptr<QTranslator> translator;
  // If the new catalogue then fails to load, no translator stays installed.
  if (translator) {
    QCoreApplication::removeTranslator(translator.get());
    translator.reset();
  }
  auto loaded = std::make_unique<QTranslator>();
  // For "pl" this looks for a qtbase_pl catalogue in Qt's translations directory.
  if (!loaded->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  // Without an application object the translator is kept but not installed.
  if (QCoreApplication::instance()) QCoreApplication::installTranslator(loaded.get());
  translator = std::move(loaded);
  return true;
}

}  // namespace daverar
