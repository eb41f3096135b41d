#include "platform/QtPrinter.h"

#include <QFontMetrics>
#include <QPrinter>

#include "platform/TextCodec.h"

namespace daverar {

QtPrinter::QtPrinter(QPrinter& printer) : printer_(printer) {}

int QtPrinter::dpiX() const { return printer_.logicalDpiX(); }
int QtPrinter::dpiY() const { return printer_.logicalDpiY(); }
int QtPrinter::pageWidth() const { return printer_.width(); }
int QtPrinter::pageHeight() const { return printer_.height(); }

void QtPrinter::beginDocument() {
  if (painter_.isActive()) return;
  failed_ = !painter_.begin(&printer_);
  if (!failed_) painter_.setFont(font_);
}

void QtPrinter::newPage() {
  if (painter_.isActive()) printer_.newPage();
}

void QtPrinter::endDocument() {
  if (painter_.isActive()) painter_.end();
}

void QtPrinter::setFont(std::string_view name, int pointSize) {
  font_ = QFont(toQt(std::string(name)), pointSize);
  if (painter_.isActive()) painter_.setFont(font_);
}

// Measured against the printer itself, also before the document begins.
int QtPrinter::textWidth(std::string_view text) {
  return QFontMetrics(font_, &printer_).horizontalAdvance(toQt(std::string(text)));
}

int QtPrinter::textHeight(std::string_view) { return QFontMetrics(font_, &printer_).height(); }

void QtPrinter::drawText(int x, int y, std::string_view text) {
  if (!painter_.isActive()) return;
  painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), toQt(std::string(text)));
}

void QtPrinter::moveTo(int x, int y) { at_ = QPoint(x, y); }

void QtPrinter::lineTo(int x, int y) {
  if (painter_.isActive()) painter_.drawLine(at_, QPoint(x, y));
  at_ = QPoint(x, y);
}

}  // namespace daverar
