#pragma once
// Message boxes, the file dialogs and the print dialogs behind an interface,
// so that windows can be tested without a person to answer them.

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace daverar {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal box with an OK button and no icon.
  virtual void message(QWidget* parent, const QString& caption, const QString& text) = 0;
  // A modal box with an OK button and the error icon.
  virtual void error(QWidget* parent, const QString& caption, const QString& text) = 0;
  // A modal box like message() with one more button beside OK, captioned
  // `button`: true when the operator pressed it, false for OK, Esc or closing.
  virtual bool messageWithButton(QWidget* parent, const QString& caption, const QString& text,
                                 const QString& button) = 0;

  // What the operator wants done with unsaved changes that are about to be thrown away.
  enum class UnsavedChanges { kSave, kDiscard, kCancel };
  // A modal question with Save, Discard and Cancel buttons; Esc and closing the box answer Cancel.
  virtual UnsavedChanges askToSave(QWidget* parent, const QString& caption, const QString& text) = 0;

  // The platform's file dialogs. `filters` are Qt filter entries ("Text (*.txt)");
  // the default suffix is added to a name typed without one. An empty result
  // means the operator cancelled. The save dialog does not ask before
  // replacing a file; the open dialog takes existing files only.
  virtual QString saveFileName(QWidget* parent, const QStringList& filters, const QString& defaultSuffix,
                               const QString& start) = 0;
  virtual QString openFileName(QWidget* parent, const QStringList& filters, const QString& defaultSuffix,
                               const QString& start) = 0;

  // The print dialog: false when the operator cancels.
  virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
  // The print preview, which draws its pages with `paint` as printing does.
  // Its print button prints on the paper (page size and orientation) of the
  // pages it showed last.
  virtual void showPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) = 0;
};

// The real boxes.
class QtDialogs : public Dialogs {
 public:
  void message(QWidget* parent, const QString& caption, const QString& text) override;
  void error(QWidget* parent, const QString& caption, const QString& text) override;
  bool messageWithButton(QWidget* parent, const QString& caption, const QString& text,
                         const QString& button) override;
  UnsavedChanges askToSave(QWidget* parent, const QString& caption, const QString& text) override;
  QString saveFileName(QWidget* parent, const QStringList& filters, const QString& defaultSuffix,
                       const QString& start) override;
  QString openFileName(QWidget* parent, const QStringList& filters, const QString& defaultSuffix,
                       const QString& start) override;
  bool choosePrinter(QWidget* parent, QPrinter& printer) override;
  void showPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;
};

}  // namespace daverar
