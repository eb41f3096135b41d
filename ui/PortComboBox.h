#pragma once
// The programming window's port list: asks for the system's ports each time
// it opens, and shows a long entry in its closed box cut short at the end, so
// that the device at its start stays readable.

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <functional>
#include <utility>

namespace daverar {

class PortComboBox : public QComboBox {
 public:
  PortComboBox(QWidget* parent, std::function<void()> beforeOpening)
      : QComboBox(parent), beforeOpening_(std::move(beforeOpening)) {}

  void showPopup() override {
    beforeOpening_();
    // The open list is as wide as its longest entry needs, even when the
    // closed box is narrower.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    QComboBox::showPopup();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }

 private:
  std::function<void()> beforeOpening_;
};

}  // namespace daverar
