#pragma once
// When a control's hint shows. Each control with a hint key has a display
// setting of its own, all switched together by the help menu's hint switch;
// a control without one follows the nearest container that has one. The
// texts themselves are the controls' tool tips.

#include <QObject>
#include <map>
#include <set>

class QEvent;
class QWidget;

namespace daverar {

class HintController : public QObject {
  Q_OBJECT

 public:
  // Watches every control under `area`; the display time reaches every control of `window`.
  HintController(QWidget* window, QWidget* area);

  // A control with a display setting of its own, off until the switch turns it on.
  void addControl(QWidget* control);
  void setHintsOn(bool on);
  // A control whose tool tip tells what is wrong with it: shown even while hints are off.
  void setProblem(QWidget* control, bool on);

  // How long a hint stays on screen.
  void setDisplayTime(int milliseconds);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool showHint(QWidget* widget, QEvent* event);

  QWidget* window_;
  std::map<QWidget*, bool> display_;
  std::set<QWidget*> problems_;
  int displayMs_ = 23000;
};

}  // namespace daverar
