#pragma once
// Whole files in and out. Writing goes to a temporary file beside the target
// that replaces it only when complete, so a failure never destroys the old
// file. Failures come back with the system's reason.

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

namespace daverar {

std::optional<QByteArray> readWholeFile(const QString& path, QString* reason);
bool writeWholeFile(const QString& path, std::string_view data, QString* reason);

inline std::string_view bytesOf(const QByteArray& data) {
  return std::string_view(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace daverar
