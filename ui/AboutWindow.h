#pragma once
// The about window: product picture, name and the maker's details. A
// double-click on the picture, the code word typed and a second double-click
// within five seconds draw the author's credit over the picture until the
// window closes.

#include <QDialog>
#include <QImage>
#include <cstddef>
#include <string>

#include "core/LanguageFile.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

namespace daverar {

class AboutWindow : public QDialog, public LanguageSink {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  void applyEntry(const KeyEntry& entry, const std::string& value) override;
  void presetPort(int) override {}

  // Characters typed since the last double-click that cleared them,
  // Windows-1250, at most kKeyBufferSize.
  const std::string& keyBuffer() const { return keyBuffer_; }
  // The bitmap behind ProgramIcon, in its own 328 x 101 pixels.
  const QImage& picture() const { return picture_; }

  static constexpr std::size_t kKeyBufferSize = 10;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private slots:
  void onCodeWindowElapsed();

 private:
  void onShown();
  void onClosed();
  void onWindowKey(const QKeyEvent& key);
  void onOkButtonKey(const QKeyEvent& key);
  void onPictureDoubleClicked();

  void appendTyped(const QKeyEvent& key);
  void drawCredit();
  void showPicture();
  void placeTexts();
  void centreOnScreen();

  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* FIRMA;
  QLabel* Adress;
  QLabel* Tel;
  QPushButton* OKButton;
  QTimer* Timer1;

  QImage picture_;
  QImage backup_;
  std::string keyBuffer_;
};

}  // namespace daverar
