#pragma once
// A list of findings in a window of its own: every difference a verification
// found, or every problem of the settings. One line a finding: its message,
// for differences the window's and the dialer's value, and a note where the
// finding is expected. Double-click or Enter on a line brings its field into
// view in the main window; the list can be printed and saved as text.
//
// The window is not modal: the operator can correct the settings with the
// list open beside them. It shows the findings it was given and does not
// follow later changes. It opens beside the window that owns it and keeps
// clear of the field a line brings into view (see placement below).

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/Finding.h"
#include "core/TextTable.h"

class QPainter;
class QPrinter;
class QShowEvent;
class QPushButton;
class QTableWidget;

namespace daverar {

class Dialogs;

// Where the list goes on screen; rectangles are window frames (and a field)
// in global coordinates, `screen` the screen's available area.
namespace list_placement {

// Beside `owner`: to its right where the screen has room for the list as it
// is, else to its left, below or above it; where no side has, on the side
// with room for most of it, narrowed or lowered down to `minimum`; where no
// side has room even for that, at the edge of the screen where it covers the
// least of the owner.
QRect besideOwner(QSize list, QSize minimum, const QRect& owner, const QRect& screen);

// `list` as it is where it leaves `field` uncovered; else moved as little as
// it takes to the side of the field with room for it, shrunk down to
// `minimum` where no side has room for it whole. Where no side of the screen
// has room even for that, it stands beside the field and runs off the screen:
// the field stays in view.
QRect clearOfField(const QRect& list, QSize minimum, const QRect& field, const QRect& screen);

}  // namespace list_placement

// What a list holds, named in the heading of its printout: the differences a
// verification found, or the problems and notes of a check of the settings.
enum class FindingsSubject { kVerification, kCheck };

class FindingsWindow : public QDialog {
  Q_OBJECT

 public:
  // What a line asks the main window to bring into view and focus.
  using GoTo = std::function<void(const FocusTarget&)>;

  // `title` is the window's caption. The value columns are shown when the
  // list holds a difference; a list of problems and notes has the message
  // and note columns only. `settingsFile` names the settings the findings are
  // about in the printout's heading (empty: settings never saved).
  FindingsWindow(const QString& title, std::vector<Finding> findings, FindingsSubject subject,
                 const QString& settingsFile, const TextTable& texts, Dialogs& dialogs, GoTo goTo,
                 QWidget* parent = nullptr);

  const std::vector<Finding>& findings() const { return findings_; }
  QTableWidget* table() const { return table_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* closeButton() const { return close_; }

  // The list as text: the caption, the column headings, then one line a
  // finding, the columns separated by tabs (as saved).
  QStringList textLines() const;
  // What the printout says above the list: the settings file, the date and
  // what was compared or checked.
  QStringList printHeading() const;

  // Line `row` (0 for the first finding) brought into view in the main window.
  void goToLine(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void fillTable();
  void onPrint();
  void onSave();
  bool printLines(QPrinter& printer);
  QStringList columnHeadings() const;
  QStringList columnsOf(const Finding& f) const;
  // The window that owns the list: the one whose fields its lines bring into view.
  QWidget* owner() const;
  QSize frameMargins() const;
  void setFrame(const QRect& frame);
  void keepClearOfFocusedField();

  std::vector<Finding> findings_;
  FindingsSubject subject_;
  QString settingsFile_;
  const TextTable& texts_;
  Dialogs& dialogs_;
  GoTo goTo_;
  bool withValues_ = false;
  int contentWidth_ = 0;  // the columns as wide as their texts
  bool placed_ = false;   // put beside its owner when first shown

  QTableWidget* table_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace daverar
