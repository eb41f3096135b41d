#include "platform/ReportPrinting.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QPrinter>

#include "core/SettingsReport.h"
#include "platform/QtPrinter.h"
#include "platform/TextCodec.h"

namespace daverar {

bool printSettingsReport(QPrinter& printer, const MainWindowModel& model, const TextTable& texts) {
  QtPrinter device(printer);
  const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  const QString file = QDir::toNativeSeparators(QString::fromStdString(model.settingsFileName));
  printSettingsReport({model.settings, model.lists, model.targetList, texts, fromQt(file), fromQt(date)}, device);
  return !device.failed();
}

}  // namespace daverar
