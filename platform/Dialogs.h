#pragma once
// Message boxes (and, later, the file and print dialogs) behind an interface,
// so that windows can be tested without a person to answer them.

#include <QString>
#include <vector>

class QWidget;

namespace daverar {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal box with an OK button and no icon.
  virtual void message(QWidget* parent, const QString& caption, const QString& text) = 0;
  // A modal box with an OK button and the error icon.
  virtual void error(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// The real boxes.
class QtDialogs : public Dialogs {
 public:
  void message(QWidget* parent, const QString& caption, const QString& text) override;
  void error(QWidget* parent, const QString& caption, const QString& text) override;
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
};

}  // namespace daverar
