#pragma once
// The report's printer on a QPrinter: device units are the printer's pixels,
// texts are drawn with a QPainter in the chosen font.

#include <QFont>
#include <QPainter>
#include <QString>

#include "core/Printer.h"

class QPrinter;

namespace daverar {

class QtPrinter : public Printer {
 public:
  explicit QtPrinter(QPrinter& printer);

  int dpiX() const override;
  int dpiY() const override;
  int pageWidth() const override;
  int pageHeight() const override;
  void beginDocument() override;
  void newPage() override;
  void endDocument() override;
  void setFont(std::string_view name, int pointSize) override;
  int textWidth(std::string_view text) override;
  int textHeight(std::string_view text) override;
  void drawText(int x, int y, std::string_view text) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;

  // The printing system refused the document (for example a PDF file that
  // cannot be written); nothing was printed.
  bool failed() const { return failed_; }

 private:
  QPrinter& printer_;
  QPainter painter_;
  QFont font_;
  QPoint at_;
  bool failed_ = false;
};

}  // namespace daverar
