#include "platform/Files.h"

#include <QFile>
#include <QSaveFile>

namespace daverar {

std::optional<QByteArray> readWholeFile(const QString& path, QString* reason) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    QByteArray data = file.readAll();
    if (file.error() == QFileDevice::NoError) return data;
  }
  if (reason) *reason = file.errorString();
  return std::nullopt;
}

bool writeWholeFile(const QString& path, std::string_view data, QString* reason) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) &&
      file.write(data.data(), static_cast<qint64>(data.size())) == static_cast<qint64>(data.size()) && file.commit())
    return true;
  if (reason) *reason = file.errorString();
  return false;
}

}  // namespace daverar
