#pragma once
// A text box that takes only some characters from the operator, and at most
// so many: typed and pasted characters outside the set are dropped, and
// nothing is typed past the limit. Text the program puts in (from a file or
// the dialer) is shown as it is, neither filtered nor cut.

#include <QLineEdit>
#include <QString>

namespace daverar {

class FilteredLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit FilteredLineEdit(QWidget* parent = nullptr);

  // Characters the operator may type; empty for any.
  void setAllowedCharacters(const QString& allowed) { allowed_ = allowed; }
  // Length the operator may type up to; 0 for no limit.
  void setTypedLengthLimit(int limit) { limit_ = limit; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QString accepted(const QString& typed) const;
  void pasteFiltered();

  QString allowed_;
  int limit_ = 0;
};

}  // namespace daverar
