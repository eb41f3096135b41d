#include "platform/TextCodec.h"

#include <QTextCodec>

namespace daverar {

namespace {

QTextCodec* cp1250() {
  static QTextCodec* codec = [] {
    QTextCodec* c = QTextCodec::codecForName("Windows-1250");
    Q_ASSERT(c);
    return c;
  }();
  return codec;
}

}  // namespace

QString toQt(const std::string& text) {
  return cp1250()->toUnicode(text.data(), static_cast<int>(text.size()));
}

std::string fromQt(const QString& text) {
  const QByteArray bytes = cp1250()->fromUnicode(text);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString literalMnemonicText(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
  return escaped;
}

QString hintToolTip(const std::string& text) {
  if (text.empty()) return {};
  // Tool tips guess rich text from the content; escaping every character and
  // wrapping it in a pre-formatted paragraph keeps it plain whatever it says.
  QString html = toQt(text).toHtmlEscaped();
  html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
  html.replace(QLatin1Char('\r'), QLatin1String("<br>"));
  html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  return QLatin1String("<p style='white-space:pre'>") + html + QLatin1String("</p>");
}

}  // namespace daverar
