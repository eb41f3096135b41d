#pragma once
// Message boxes (and, later, the file and print dialogs) behind an interface,
// so that windows can be tested without a person to answer them.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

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
  virtual void showPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) = 0;
};

// The real boxes.
class QtDialogs : public Dialogs {
 public:
  void message(QWidget* parent, const QString& caption, const QString& text) override;
  void error(QWidget* parent, const QString& caption, const QString& text) override;
  QString saveFileName(QWidget* parent, const QStringList& filters, const QString& defaultSuffix,
                       const QString& start) override;
  QString openFileName(QWidget* parent, const QStringList& filters, const QString& defaultSuffix,
                       const QString& start) override;
  bool choosePrinter(QWidget* parent, QPrinter& printer) override;
  void showPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;
};

// Records what would have been shown; for tests.
class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    bool isError;
    QString caption;
    QString text;
  };
  std::vector<Shown> shown;

  void message(QWidget*, const QString& caption, const QString& text) override {
    shown.push_back({false, caption, text});
  }
  void error(QWidget*, const QString& caption, const QString& text) override {
    shown.push_back({true, caption, text});
  }

  // Answers for the file dialogs, taken in order; none left (or "") is a cancel.
  std::deque<QString> fileAnswers;
  struct FileDialog {
    bool save;
    QStringList filters;
    QString defaultSuffix;
  };
  std::vector<FileDialog> fileDialogs;

  QString saveFileName(QWidget*, const QStringList& filters, const QString& suffix, const QString&) override {
    return answer({true, filters, suffix});
  }
  QString openFileName(QWidget*, const QStringList& filters, const QString& suffix, const QString&) override {
    return answer({false, filters, suffix});
  }

  // The print dialog prints into this PDF file; empty: the operator cancels.
  QString printToPdf;
  int printDialogs = 0;
  // The preview draws into this PDF file, so a test can read what it showed.
  QString previewToPdf;
  int previews = 0;
  bool choosePrinter(QWidget*, QPrinter& printer) override;
  void showPrintPreview(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;

 private:
  QString answer(FileDialog dialog) {
    fileDialogs.push_back(std::move(dialog));
    if (fileAnswers.empty()) return {};
    QString name = fileAnswers.front();
    fileAnswers.pop_front();
    return name;
  }
};

}  // namespace daverar
