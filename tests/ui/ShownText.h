#pragma once
// What a button, menu item or buddied label shows for the text it holds:
// the Alt key's "&" marker is not shown, and "&&" shows one "&".

#include <QString>

namespace daverar::shown_text {

inline QString shown(const QString& held) {
  QString out;
  for (qsizetype i = 0; i < held.size(); ++i) {
    if (held[i] != QLatin1Char('&')) {
      out += held[i];
    } else if (i + 1 < held.size() && held[i + 1] == QLatin1Char('&')) {
      out += QLatin1Char('&');
      ++i;
    }
  }
  return out;
}

}  // namespace daverar::shown_text
