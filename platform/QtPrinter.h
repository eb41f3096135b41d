#pragma once
// The report's printer on a paged paint device (a QPrinter, or a QPdfWriter
// for a PDF file): device units are the device's pixels, texts are drawn with
// a QPainter in the chosen font.

#include <QFont>
#include <QPainter>
#include <QString>

#include "core/Printer.h"

class QPagedPaintDevice;

namespace daverar {

class QtPrinter : public Printer {
 public:
  explicit QtPrinter(QPagedPaintDevice& device);

  int dpiX() const override;
  int dpiY() const override;
  int pageWidth() const override;
  int pageHeight() const override;
  bool beginDocument() override;
  void newPage() override;
  bool endDocument() override;
  void setFont(std::string_view name, int pointSize) override;
  int textWidth(std::string_view text) override;
  int textHeight(std::string_view text) override;
  void drawText(int x, int y, std::string_view text) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;

 private:
  QPagedPaintDevice& device_;
  QPainter painter_;
  QFont font_;
  QPoint at_;
};

}  // namespace daverar
