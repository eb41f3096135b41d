#pragma once
// Dialogs that nobody has to answer: what would have been shown is recorded,
// and the file and print dialogs answer from a script.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"

namespace daverar {

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    bool isError;
    QString caption;
    QString text;
    QString button = {};  // the box's button beside OK; empty for a box with OK alone
  };
  std::vector<Shown> shown;

  void message(QWidget*, const QString& caption, const QString& text) override {
    shown.push_back({false, caption, text});
  }
  void error(QWidget*, const QString& caption, const QString& text) override {
    shown.push_back({true, caption, text});
  }

  // Answers to boxes with a button beside OK, taken in order: true presses
  // that button; none left is OK.
  std::deque<bool> buttonAnswers;
  bool messageWithButton(QWidget*, const QString& caption, const QString& text, const QString& button) override {
    shown.push_back({false, caption, text, button});
    if (buttonAnswers.empty()) return false;
    const bool pressed = buttonAnswers.front();
    buttonAnswers.pop_front();
    return pressed;
  }

  // Answers to the save question, taken in order; none left is a Cancel, as Esc is.
  std::deque<UnsavedChanges> saveAnswers;
  struct Question {
    QString caption;
    QString text;
  };
  std::vector<Question> saveQuestions;

  UnsavedChanges askToSave(QWidget*, const QString& caption, const QString& text) override {
    saveQuestions.push_back({caption, text});
    if (saveAnswers.empty()) return UnsavedChanges::kCancel;
    const UnsavedChanges choice = saveAnswers.front();
    saveAnswers.pop_front();
    return choice;
  }

  // Answers for the file dialogs, taken in order; none left (or "") is a cancel.
  std::deque<QString> fileAnswers;
  struct FileDialog {
    bool save;
    QStringList filters;
    QString defaultSuffix;
    QString start;  // the file or folder the dialog starts from
  };
  std::vector<FileDialog> fileDialogs;

  QString saveFileName(QWidget*, const QStringList& filters, const QString& suffix, const QString& start) override {
    return answer({true, filters, suffix, start});
  }
  QString openFileName(QWidget*, const QStringList& filters, const QString& suffix, const QString& start) override {
    return answer({false, filters, suffix, start});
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
