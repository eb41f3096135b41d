#pragma once
// What the settings report needs of a printer, in the printer's own device
// units. Texts are Windows-1250. The program prints through Qt; tests use a
// printer with simple fixed metrics that records what was drawn.

#include <string_view>

namespace daverar {

class Printer {
 public:
  virtual ~Printer() = default;

  virtual int dpiX() const = 0;
  virtual int dpiY() const = 0;
  virtual int pageWidth() const = 0;
  virtual int pageHeight() const = 0;

  // False when the printing system refused the document or could not finish
  // it: nothing, or not all of it, was printed.
  virtual bool beginDocument() = 0;
  virtual void newPage() = 0;
  virtual bool endDocument() = 0;

  virtual void setFont(std::string_view name, int pointSize) = 0;
  virtual int textWidth(std::string_view text) = 0;
  virtual int textHeight(std::string_view text) = 0;
  // Text with its top-left corner at (x, y).
  virtual void drawText(int x, int y, std::string_view text) = 0;
  // Straight lines with the default pen.
  virtual void moveTo(int x, int y) = 0;
  virtual void lineTo(int x, int y) = 0;
};

}  // namespace daverar
