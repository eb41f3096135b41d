#include "ui/HintController.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace daverar {

HintController::HintController(QWidget* window, QWidget* area) : QObject(window), window_(window) {
  for (QWidget* w : area->findChildren<QWidget*>()) w->installEventFilter(this);
}

void HintController::addControl(QWidget* control) { display_[control] = false; }

void HintController::setHintsOn(bool on) {
  for (auto& [widget, display] : display_) display = on;
}

void HintController::setProblem(QWidget* control, bool on) {
  if (on)
    problems_.insert(control);
  else
    problems_.erase(control);
}

void HintController::setDisplayTime(int milliseconds) {
  displayMs_ = milliseconds;
  for (QWidget* w : window_->findChildren<QWidget*>()) w->setToolTipDuration(milliseconds);
}

bool HintController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    if (auto* widget = qobject_cast<QWidget*>(watched)) return showHint(widget, event);
  }
  return QObject::eventFilter(watched, event);
}

// Whether a hint shows is decided by the nearest control, the pointed one
// included, that has a display setting of its own; its text is the nearest
// non-empty hint text on the way out.
bool HintController::showHint(QWidget* widget, QEvent* event) {
  bool display = problems_.count(widget) > 0;
  for (QWidget* w = widget; !display && w; w = w->parentWidget()) {
    if (auto it = display_.find(w); it != display_.end()) {
      display = it->second;
      break;
    }
  }
  QString text;
  for (QWidget* w = widget; w && text.isEmpty(); w = w->parentWidget()) text = w->toolTip();

  auto* help = static_cast<QHelpEvent*>(event);
  if (display && !text.isEmpty())
    QToolTip::showText(help->globalPos(), text, widget, {}, displayMs_);
  else
    QToolTip::hideText();
  return true;
}

}  // namespace daverar
