// Texts from the language file and from the serial line are shown as the
// characters they are: markup in them is never rendered.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/ScriptedDialogs.h"
#include "platform/TextCodec.h"
#include "ui/StartUp.h"
#include "ShownText.h"

using daverar::shown_text::shown;
using namespace daverar;

namespace {

// Holds a bold tag, an image tag and an entity, so any widget that renders it as rich text shows
// something other than these characters, and a comparison with it tells plain text from markup.
const char kMarkup[] = "<b>bold</b> <img src=x.png> &amp;";

// Answers "SA:" properly and "RD:" with markup where the data belong.
class MarkupDialer {
 public:
  // The master end is non-blocking so that answer() can read until nothing is left. The slave end
  // is opened here and set raw, so the bytes pass without echo or line-ending changes. Its path is
  // what the program opens as its port.
  MarkupDialer() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    grantpt(master_);
    unlockpt(master_);
    path_ = QString::fromLocal8Bit(ptsname(master_));
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    // The notifier fires only while a Qt event loop runs, so the dialer answers only during calls
    // that wait in one.
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { answer(); });
  }
  ~MarkupDialer() {
    // The notifier goes before the descriptors are closed, so it never watches a closed master.
    notifier_.reset();
    ::close(slave_);
    ::close(master_);
  }
  const QString& path() const { return path_; }

 private:
  // Drains every byte waiting on the master into line_, then answers each complete CRLF-ended
  // command by echoing it and adding one reply line. For example, "SA:1\r\n" gets "SA:1\r\nSA:
  // OK\r\n", and any other command gets "RD: " followed by the markup. A command without its CRLF
  // stays in line_ for the next notification.
  void answer() {
    char buffer[256];
    ssize_t n;
    while ((n = ::read(master_, buffer, sizeof buffer)) > 0) line_.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = line_.find("\r\n")) != std::string::npos) {
      const std::string command = line_.substr(0, end);
      // Removes the command together with its two-byte CRLF.
      line_.erase(0, end + 2);
      const std::string reply = command + "\r\n" +
                                (command.rfind("SA:", 0) == 0 ? std::string("SA: OK") : "RD: " + std::string(kMarkup)) +
                                "\r\n";
      [[maybe_unused]] ssize_t w = ::write(master_, reply.data(), reply.size());
    }
  }

  int master_ = -1;
  int slave_ = -1;
  QString path_;
  // Bytes received but not yet ended by CRLF.
  std::string line_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// Closes the message box that comes up and reports what it showed.
struct BoxWatcher {
  QString text;
  // Starts as AutoText, so a box that was never seen cannot pass a PlainText check.
  Qt::TextFormat format = Qt::AutoText;
  bool seen = false;
  // Polls on zero-delay timers until a modal message box is up. The modal box runs its own event
  // loop, so the timer fires while the caller is blocked showing it. Accepting the box lets that
  // call return.
  void arm() {
    QTimer::singleShot(0, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen = true;
        text = box->text();
        format = box->textFormat();
        box->accept();
      } else {
        arm();  // not up yet
      }
    });
  }
};

}  // namespace

// Section X, chosen by DEF_LENG, gives the markup to every caption and hint key.
TEST(PlainText, LanguageFileMarkupIsShownAsWritten) {
  QTemporaryDir dir;
  QByteArray file = "DEF_LENG=X\r\n[X]\r\n";
  for (const KeyEntry& e : keyTable())
    if (e.kind == KeyKind::kCaption || e.kind == KeyKind::kHint) file += QByteArray(e.key.data(), e.key.size()) + "=" + kMarkup + "\r\n";
  QFile f(dir.filePath("Jezyk.DAN"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(file);
  f.close();

  ScriptedDialogs dialogs;
  auto w = startUp(dialogs, dir.path());
  ASSERT_TRUE(w);
  int labels = 0;
  for (QWidget* window : std::initializer_list<QWidget*>{w->mainWindow.get(), w->programming, w->about}) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
      // A buddied label holds its text with each "&" doubled, so shown() is needed to get back the
      // characters it displays.
      if ((label->buddy() ? shown(label->text()) : label->text()) != kMarkup) continue;
      ++labels;
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
  }
  // At least 20 labels must match, so the format check cannot pass by finding none.
  EXPECT_GE(labels, 20);
  EXPECT_EQ(w->mainWindow->windowTitle(), QStringLiteral("bez nazwy – ") + kMarkup);
  // The title doubles "&" so no character of the text becomes a mnemonic.
  EXPECT_EQ(w->mainWindow->findChild<QGroupBox*>("GroupBoxUstawienia")->title(), QString(kMarkup).replace("&", "&&"));
  // The tooltip is rich text, so the markup must arrive escaped as entities.
  EXPECT_TRUE(w->mainWindow->findChild<QWidget*>("EditPIN")->toolTip().contains("&lt;b&gt;bold&lt;/b&gt;"));
}

TEST(PlainText, MessageBoxesShowMarkupAsWritten) {
  QtDialogs dialogs;
  for (bool error : {false, true}) {
    BoxWatcher watcher;
    // Armed before the call, because the call blocks until the box closes.
    watcher.arm();
    if (error) dialogs.error(nullptr, "caption", kMarkup);
    else dialogs.message(nullptr, "caption", kMarkup);
    EXPECT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.text, kMarkup);
    EXPECT_EQ(watcher.format, Qt::PlainText);
  }
}

TEST(PlainText, MarkupInAReadAnswerIsShownAsWritten) {
  MarkupDialer dialer;
  // The pty's path is given in DAVERAR_COM1, and port index 0 is selected below, so the operation
  // talks to the dialer above.
  qputenv("DAVERAR_COM1", dialer.path().toLocal8Bit());
  TextTable texts;
  QtDialogs dialogs;
  ProgrammingWindow programming(texts, dialogs);
  programming.selectPortIndex(0);
  DeviceImage image;
  BoxWatcher watcher;
  // Queued because runDeviceOperation blocks: start and the watcher run inside the event loop it
  // waits in.
  QTimer::singleShot(0, &programming, [&] {
    programming.onStart();
    watcher.arm();
  });
  // The read fails because the RD answer carries markup where the data belong.
  EXPECT_FALSE(programming.runDeviceOperation(LinkMode::kRead, image, "start"));
  // Removed so that later tests do not see the pty path.
  qunsetenv("DAVERAR_COM1");
  EXPECT_TRUE(watcher.seen);
  EXPECT_EQ(watcher.format, Qt::PlainText);
  EXPECT_TRUE(watcher.text.endsWith("\"<b\"")) << watcher.text.toStdString();
}
