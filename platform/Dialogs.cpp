#include "platform/Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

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

bool QtDialogs::messageWithButton(QWidget* parent, const QString& caption, const QString& text,
                                  const QString& button) {
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  QPushButton* other = box.addButton(button, QMessageBox::ActionRole);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  return box.clickedButton() == other;
}

Dialogs::UnsavedChanges QtDialogs::askToSave(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                  parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);  // also what closing the box answers
  switch (box.exec()) {
    case QMessageBox::Save: return UnsavedChanges::kSave;
    case QMessageBox::Discard: return UnsavedChanges::kDiscard;
    default: return UnsavedChanges::kCancel;
  }
}

namespace {

QString runFileDialog(QWidget* parent, bool save, const QStringList& filters, const QString& defaultSuffix,
                      const QString& start) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(defaultSuffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);  // "Pliki ustawień [*.MVL]", without the pattern again
  // A folder to look in, or a file to start from.
  if (QFileInfo(start).isDir())
    dialog.setDirectory(start);
  else if (!start.isEmpty())
    dialog.selectFile(start);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QString QtDialogs::saveFileName(QWidget* parent, const QStringList& filters, const QString& defaultSuffix,
                                const QString& start) {
  return runFileDialog(parent, true, filters, defaultSuffix, start);
}

QString QtDialogs::openFileName(QWidget* parent, const QStringList& filters, const QString& defaultSuffix,
                                const QString& start) {
  return runFileDialog(parent, false, filters, defaultSuffix, start);
}

bool QtDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::showPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.resize(900, 700);
  // The preview's print button opens the print dialog, which sets the printer
  // up for whichever printer is chosen there: one that does not offer the
  // paper of the preview's page setup falls back to its own default (A4), and
  // the pages would be laid out afresh on that paper. What the preview showed
  // last is what gets printed. The preview draws through a recording
  // (picture) engine; printing draws through the printer's own.
  QPageLayout shown = printer.pageLayout();
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint, &shown](QPrinter* p) {
    const bool previewing = p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Picture;
    if (previewing) shown = p->pageLayout();
    else if (!p->pageLayout().isEquivalentTo(shown)) p->setPageLayout(shown);
    paint(p);
  });
  dialog.exec();
}

}  // namespace daverar
