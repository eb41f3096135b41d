/*
 * Adapts a paged paint device to the Printer interface: beginDocument starts a QPainter on it and
 * endDocument ends it, and drawing calls made while the painter is inactive draw nothing. The font
 * lives in font_, so text can be measured before painting starts, and it is applied when painting
 * begins. Lines run from a current point that moveTo sets.
 */
#include "platform/QtPrinter.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>

#include "platform/TextCodec.h"

namespace daverar {

QtPrinter::QtPrinter(QPagedPaintDevice& device) : device_(device) {}

int QtPrinter::dpiX() const { return device_.logicalDpiX(); }
int QtPrinter::dpiY() const { return device_.logicalDpiY(); }
int QtPrinter::pageWidth() const { return device_.width(); }
int QtPrinter::pageHeight() const { return device_.height(); }

bool QtPrinter::beginDocument() {
  // A second call while painting keeps the running painter instead of beginning again.
  if (painter_.isActive()) return true;
  if (!painter_.begin(&device_)) return false;
  painter_.setFont(font_);
  return true;
}

void QtPrinter::newPage() {
  if (painter_.isActive()) device_.newPage();
}

// A printer that fails to finish the job says so here.
bool QtPrinter::endDocument() { return painter_.isActive() && painter_.end(); }

void QtPrinter::setFont(std::string_view name, int pointSize) {
  font_ = QFont(toQt(std::string(name)), pointSize);
  if (painter_.isActive()) painter_.setFont(font_);
}

// Measured against the printer itself, also before the document begins.
int QtPrinter::textWidth(std::string_view text) {
  return QFontMetrics(font_, &device_).horizontalAdvance(toQt(std::string(text)));
}

int QtPrinter::textHeight(std::string_view) { return QFontMetrics(font_, &device_).height(); }

void QtPrinter::drawText(int x, int y, std::string_view text) {
  if (!painter_.isActive()) return;
  // The caller's y is the top of the text; adding the ascent gives the baseline QPainter draws on.
  painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), toQt(std::string(text)));
}

void QtPrinter::moveTo(int x, int y) { at_ = QPoint(x, y); }

void QtPrinter::lineTo(int x, int y) {
  if (painter_.isActive()) painter_.drawLine(at_, QPoint(x, y));
  // The current point moves even when the painter is inactive and nothing is drawn.
  at_ = QPoint(x, y);
}

}  // namespace daverar
