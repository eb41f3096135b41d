#include "ui/FilteredLineEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <limits>

namespace daverar {

FilteredLineEdit::FilteredLineEdit(QWidget* parent) : QLineEdit(parent) {
  setAcceptDrops(false);  // dropped text would pass the filter by
  // A line edit cuts what it is given at 32,767 characters: a file's longer
  // field would be shown cut, and an edit would drop the rest for good.
  setMaxLength(std::numeric_limits<int>::max());
}

QString FilteredLineEdit::accepted(const QString& typed) const {
  QString result;
  for (QChar c : typed) {
    if (c.category() == QChar::Other_Control) continue;
    if (!allowed_.isEmpty() && !allowed_.contains(c)) continue;
    result += c;
  }
  if (limit_ > 0) {
    const int room = limit_ - (text().size() - selectedText().size());
    result.truncate(room > 0 ? room : 0);
  }
  return result;
}

void FilteredLineEdit::pasteFiltered() {
  if (isReadOnly()) return;
  const QString text = accepted(QGuiApplication::clipboard()->text());
  if (!text.isEmpty()) insert(text);
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Paste) {
    pasteFiltered();
    event->accept();
    return;
  }
  const QString typed = event->text();
  const bool printable = !typed.isEmpty() && !typed.at(0).isNull() && typed.at(0).category() != QChar::Other_Control;
  if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
      accepted(typed) != typed) {
    event->accept();  // dropped, as if not typed
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void FilteredLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String("edit-paste")) {
      action->disconnect();
      connect(action, &QAction::triggered, this, &FilteredLineEdit::pasteFiltered);
    }
  }
  menu->exec(event->globalPos());
  delete menu;
}

}  // namespace daverar
