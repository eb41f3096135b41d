#include "platform/Dialogs.h"

#include <QMessageBox>

namespace daverar {

namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);  // texts come from files: never markup
  box.exec();
}

}  // namespace

void QtDialogs::message(QWidget* parent, const QString& caption, const QString& text) {
  showBox(parent, QMessageBox::NoIcon, caption, text);
}

void QtDialogs::error(QWidget* parent, const QString& caption, const QString& text) {
  showBox(parent, QMessageBox::Critical, caption, text);
}

}  // namespace daverar
