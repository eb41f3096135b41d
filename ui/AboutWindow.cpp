/*
 * Builds a fixed-size modal about dialog from an 8-bit indexed product picture, shown scaled up in
 * a label, and four word-wrapped text labels, with an OK button. The labels start from the
 * built-in text table, and applyEntry can replace them from language entries. Printable keys that
 * reach the window or the OK button are collected in keyBuffer_. A left double-click on the
 * picture clears that buffer and starts a five-second timer. A second double-click while the timer
 * runs, with the buffer matching kCodeWord, paints the credit into the picture. Showing the window
 * stores the picture as a backup, and hiding it restores the backup and stops the timer.
 */
#include "ui/AboutWindow.h"

#include <algorithm>

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <string_view>

#include "core/TextTable.h"
#include "platform/TextCodec.h"
#include "ui/Mnemonics.h"

namespace daverar {

namespace {

// The bitmap's own size; the 338 x 113 label stretches it with setScaledContents.
constexpr int kPictureWidth = 328;
constexpr int kPictureHeight = 101;
// 96 dots per inch divided by 0.0254 metres per inch is about 3779.5, rounded to 3780.
constexpr int kDotsPerMeter96Dpi = 3780;  // the bitmap is drawn for 96 dpi
// How long after the first double-click a second one can draw the credit.
constexpr int kCodeWindowMs = 5000;
constexpr std::string_view kCodeWord = "TUKAN";

const QColor kBackgroundTop(0x0f, 0x2a, 0x4a);
const QColor kBackgroundBottom(0x1d, 0x5f, 0x7a);

// Plain text, so a value from the text table is shown as written and never read as rich text.
QLabel* plainLabel(QWidget* parent, const char* name, const TextTable& texts, TextKey key) {
  auto* label = new QLabel(toQt(texts.text(key)), parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// 256 colours: the 16 standard ones (light grey among them, for the credit),
// a 6 x 6 x 6 colour cube and 24 steps of the background's gradient.
QList<QRgb> pictureColours() {
  QList<QRgb> colours = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
  };
  // 216 colours, each channel stepping by 51 through 0, 51, ..., 255, at index 16 + r*36 + g*6 +
  // b; with the 16 before and the 24 after, the table holds exactly 256.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) colours.append(qRgb(r * 51, g * 51, b * 51));
  constexpr int kSteps = 24;
  for (int i = 0; i < kSteps; ++i) {
    // Integer interpolation from top (i = 0) to bottom (i = 23); for example red from 15 to 29 at
    // i = 12 gives 15 + 14*12/23 = 22.
    const auto mix = [i](int top, int bottom) { return top + (bottom - top) * i / (kSteps - 1); };
    colours.append(qRgb(mix(kBackgroundTop.red(), kBackgroundBottom.red()),
                        mix(kBackgroundTop.green(), kBackgroundBottom.green()),
                        mix(kBackgroundTop.blue(), kBackgroundBottom.blue())));
  }
  return colours;
}

// The product picture: a dialer with its antenna sending, and the product's name.
QImage productPicture() {
  // Drawn in full colour with antialiasing, then reduced to the palette at the end.
  QImage canvas(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  canvas.setDotsPerMeterX(kDotsPerMeter96Dpi);
  canvas.setDotsPerMeterY(kDotsPerMeter96Dpi);
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0, kBackgroundTop);
    sky.setColorAt(1, kBackgroundBottom);
    p.fillRect(canvas.rect(), sky);

    // Radio waves from the antenna's tip.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xff, 0xcc, 0x33), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Three arcs of radius 8, 16 and 24, centred at (67, 8); Qt measures angles in sixteenths of a
    // degree, so each starts at -40° and spans 80°, opening to the right.
    for (int r = 8; r <= 24; r += 8) p.drawArc(QRectF(67 - r, 8 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);

    // Antenna and its lamp.
    p.setPen(QPen(QColor(0, 0, 51), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(62, 20), QPointF(62, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 51, 51));
    p.drawEllipse(QPointF(62, 7), 3, 3);

    // The dialer's case, display and keypad, in colours the palette holds.
    p.setPen(QPen(QColor(0, 0, 51), 1.5));
    p.setBrush(QColor(204, 204, 204));
    p.drawRoundedRect(QRectF(18, 16, 56, 76), 8, 8);
    p.setBrush(QColor(0, 51, 0));
    p.drawRect(QRectF(25, 23, 42, 16));
    p.setPen(QColor(102, 255, 102));
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(10);
    small.setBold(true);
    p.setFont(small);
    p.drawText(QRectF(25, 23, 42, 16), Qt::AlignCenter, QStringLiteral("GSM"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(51, 51, 102));
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 3; ++col) p.drawRoundedRect(QRectF(27 + col * 13, 45 + row * 11, 10, 7), 2, 2);

    // The name, a line under it and what the program is for.
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(38);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(96, 10, 226, 46), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DAVERAR"));
    p.setPen(QPen(QColor(0xff, 0xcc, 0x33), 2));
    p.drawLine(QPointF(98, 60), QPointF(314, 60));
    QFont subtitle(QStringLiteral("Liberation Sans"));
    subtitle.setPixelSize(13);
    p.setFont(subtitle);
    p.setPen(QColor(0xd0, 0xe4, 0xf0));
    p.drawText(QRectF(98, 66, 220, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Konfiguracja dialera GSM"));
  }
  // Each pixel takes the nearest palette colour, so antialiased edges snap to the cube or to the
  // gradient steps.
  return canvas.convertToFormat(QImage::Format_Indexed8, pictureColours());
}

// Only a–z are raised, so bytes above 0x7F pass unchanged and the match against kCodeWord ignores
// case only for ASCII letters.
std::string upperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle(QStringLiteral("O programie"));
  // Title, system menu and close button only, with no minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // Initial size; placeTexts later sets the height the texts need.
  setFixedSize(370, 243);
  QFont windowFont(QStringLiteral("Liberation Sans"));
  windowFont.setPixelSize(11);
  setFont(windowFont);

  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(8, 8, 354, 190);

  // Default texts, used until applyEntry brings a language file's values.
  const TextTable builtin;
  picture_ = productPicture();
  ProgramIcon = new QLabel(panel);
  ProgramIcon->setObjectName("ProgramIcon");
  ProgramIcon->setGeometry(8, 6, 338, 113);
  ProgramIcon->setScaledContents(true);
  // Lets eventFilter catch double-clicks on the picture.
  ProgramIcon->installEventFilter(this);
  showPicture();

  ProductName = plainLabel(panel, "ProductName", builtin, "PRODUCTNAME");
  FIRMA = plainLabel(panel, "FIRMA", builtin, "FIRMA");
  Adress = plainLabel(panel, "Adress", builtin, "ADRESS");
  Tel = plainLabel(panel, "Tel", builtin, "TEL");
  for (QLabel* label : {ProductName, FIRMA, Adress, Tel}) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
  }

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(147, 206, 75, 27);
  OKButton->setDefault(true);
  // A focused button gets key presses before the window, so they are caught here to be counted.
  OKButton->installEventFilter(this);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  // Must run after OKButton exists, because it moves the button and resizes the window.
  placeTexts();
  assignMnemonics(this);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // The timer is not started here; the first double-click on the picture starts it.
  Timer1->setInterval(kCodeWindowMs);
  connect(Timer1, &QTimer::timeout, this, &AboutWindow::onCodeWindowElapsed);
}

void AboutWindow::applyEntry(const KeyEntry& entry, const std::string& value) {
  const QString text = toQt(value);
  // Keys other than these four return without a relayout.
  const TextKey key(entry);
  if (key == "PRODUCTNAME") ProductName->setText(text);
  else if (key == "FIRMA") FIRMA->setText(text);
  else if (key == "ADRESS") Adress->setText(text);
  else if (key == "TEL") Tel->setText(text);
  else return;
  // New text may wrap onto a different number of lines, so the labels, panel, button and window
  // are placed again.
  placeTexts();
}

// Each text on a line of its own under the picture, centred and as tall as
// its words need: a long address wraps between words, and nothing is cut.
// The window grows to hold them.
void AboutWindow::placeTexts() {
  constexpr int kTextWidth = 338;
  // Just below the picture label, which ends at 6 + 113 = 119.
  int y = 121;
  for (QLabel* label : {ProductName, FIRMA, Adress, Tel}) {
    // At least 18 pixels, so even an empty label keeps its line.
    const int height = std::max(18, label->heightForWidth(kTextWidth));
    label->setGeometry(8, y, kTextWidth, height);
    y += height;
  }
  QWidget* panel = ProductName->parentWidget();
  // The panel ends 3 pixels below the last text, the button sits 9 below the panel, and the window
  // ends 11 below the button.
  panel->resize(panel->width(), y + 3);
  OKButton->move(OKButton->x(), panel->geometry().bottom() + 9);
  setFixedSize(width(), OKButton->geometry().bottom() + 11);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  // The key is counted before the base class acts on it, such as Escape closing the dialog.
  onWindowKey(*event);
  QDialog::keyPressEvent(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == OKButton && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    onOkButtonKey(key);
    // The button itself acts on Space (and on Enter and the arrows, which
    // type nothing). Any other typed character stops here, so that it does
    // not reach the window's own handler and count twice.
    const QString typed = key.text();
    return !typed.isEmpty() && typed.front().isPrint() && key.key() != Qt::Key_Space;
  }
  if (watched == ProgramIcon && event->type() == QEvent::MouseButtonDblClick &&
      static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton) {
    onPictureDoubleClicked();
    // Consumed, so the label does nothing more with the double-click.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void AboutWindow::showEvent(QShowEvent* event) {
  // Spontaneous shows come from the window system, for example on restoring a minimised window;
  // only a show called by the program centres the window and takes the backup.
  if (!event->spontaneous()) {
    centreOnScreen();
    onShown();
  }
  QDialog::showEvent(event);
}

// Every way of closing (OK, Enter, Escape, the title bar) ends in a hide.
void AboutWindow::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) onClosed();
  QDialog::hideEvent(event);
}

// QImage copies share their pixels until one is changed, and drawCredit assigns a new image to
// picture_, so backup_ keeps the unmarked picture.
void AboutWindow::onShown() { backup_ = picture_; }

void AboutWindow::onClosed() {
  // Null only if the window hides before it was ever shown.
  if (!backup_.isNull()) {
    picture_ = backup_;
    showPicture();
  }
  Timer1->stop();
}

void AboutWindow::onWindowKey(const QKeyEvent& key) { appendTyped(key); }

void AboutWindow::onOkButtonKey(const QKeyEvent& key) { appendTyped(key); }

void AboutWindow::appendTyped(const QKeyEvent& key) {
  // Each character is converted to the Windows-1250 bytes that the buffer holds.
  for (const char c : fromQt(key.text())) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;  // Enter, Backspace, Escape: keys, not text
    // Once ten characters are held, later ones are dropped rather than shifted in, so the code
    // word must be the whole of what is typed after the double-click.
    if (keyBuffer_.size() < kKeyBufferSize) keyBuffer_ += c;
  }
}

void AboutWindow::onPictureDoubleClicked() {
  // A match inside the window draws the credit and leaves the timer alone; any other double-click
  // opens a fresh five-second window with an empty buffer.
  if (Timer1->isActive() && upperAscii(keyBuffer_) == kCodeWord) {
    drawCredit();
    return;
  }
  Timer1->stop();
  Timer1->setInterval(kCodeWindowMs);
  Timer1->start();
  keyBuffer_.clear();
}

// Stopping on the first timeout makes the timer fire once per window.
void AboutWindow::onCodeWindowElapsed() { Timer1->stop(); }

// Drawn into the bitmap itself, in its pixels, and mapped back onto its palette.
void AboutWindow::drawCredit() {
  // Painted in full colour, with the same dots per metre as productPicture.
  QImage canvas = picture_.convertToFormat(QImage::Format_RGB32);
  canvas.setDotsPerMeterX(kDotsPerMeter96Dpi);
  canvas.setDotsPerMeterY(kDotsPerMeter96Dpi);
  {
    QPainter p(&canvas);
    p.setPen(QPen(Qt::black, 1));
    // Light grey is one of the palette's 16 standard colours, so the ellipse keeps its colour
    // after reduction.
    p.setBrush(QColor(192, 192, 192));
    // A one-pixel outline around this rectangle covers the bitmap edge to edge.
    p.drawEllipse(canvas.rect().adjusted(0, 0, -1, -1));

    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(10);
    font.setStyleStrategy(QFont::NoAntialias);  // pure black on the palette
    p.setFont(font);
    p.setPen(Qt::black);
    // Each line runs from (x, y) to the bitmap's right and bottom edges, on a single line, with
    // anything past the edge clipped.
    const auto textAt = [&](int x, int y, const QString& text) {
      p.drawText(QRect(x, y, canvas.width() - x, canvas.height() - y),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    };
    textAt(150, 15, QStringLiteral("Autor programu:"));
    textAt(120, 45, QStringLiteral("Witold Przyk\u0142adny"));
    textAt(117, 70, QStringLiteral("tel. +48 00 000 00 99"));
  }
  // Reduced back onto the picture's own colour table, so a second credit is drawn over the first
  // on the same palette.
  picture_ = canvas.convertToFormat(QImage::Format_Indexed8, picture_.colorTable());
  showPicture();
}

// A new pixmap is made from picture_ on each call.
void AboutWindow::showPicture() { ProgramIcon->setPixmap(QPixmap::fromImage(picture_)); }

void AboutWindow::centreOnScreen() {
  // Centres on the screen of the parent's top-level window, or on the dialog's own screen when it
  // has no parent; with no screen, the position is left as it is.
  const QWidget* anchor = parentWidget() ? parentWidget()->window() : this;
  const QScreen* screen = anchor->screen();
  if (!screen) return;
  const QRect frame = frameGeometry();
  // The frame includes the title bar, so the whole window as it appears is centred.
  move(screen->geometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
}

}  // namespace daverar
