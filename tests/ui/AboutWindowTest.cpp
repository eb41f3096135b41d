// The about window as the operator uses it: typing, the picture's
// double-click and the hidden credit, closing and reopening.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "core/LanguageFile.h"
#include "core/TextTable.h"
#include "platform/TextCodec.h"
#include "ui/AboutWindow.h"

#include "ShownText.h"

using daverar::shown_text::shown;
using namespace daverar;

namespace {

// The fill colour of the credit ellipse; creditDrawn and the pixel checks compare against it
// exactly, as a QRgb.
const QRgb kLightGrey = qRgb(192, 192, 192);
// The code word; the credit cases show it matches in any letter case, but only as the whole
// buffer.
const QString kCodeWord = QStringLiteral("TUKAN");

// Counts pixels equal to colour exactly; for an indexed image pixel() gives the colour table's
// QRgb, so the 8-bit bitmap can be compared with qRgb values.
int countPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

// Black pixels in a band around a line of credit text.
int blackPixelsIn(const QImage& image, const QRect& band) {
  return countPixels(image.copy(band), qRgb(0, 0, 0));
}

// Members are built in declaration order: the window first, then its named children looked up from
// it, and plain is its picture before any click or key, the baseline the tests compare with.
struct AboutWindowTest : ::testing::Test {
  AboutWindow box;
  QLabel* icon = box.findChild<QLabel*>("ProgramIcon");
  QPushButton* ok = box.findChild<QPushButton*>("OKButton");
  QTimer* timer = box.findChild<QTimer*>("Timer1");
  QImage plain = box.picture();

  // A missing child aborts the test here, before any test dereferences the pointer.
  void SetUp() override {
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(timer, nullptr);
  }

  void doubleClickPicture() { QTest::mouseDClick(icon, Qt::LeftButton); }

  // The ellipse covers most of the bitmap and leaves its corners alone.
  bool creditDrawn() const {
    const QImage& p = box.picture();
    // Both probe points sit at mid-height near the left and right ends, inside the ellipse; the
    // grey count must also grow by over 20000 of the 33128 pixels (328 × 101).
    return p.pixel(30, 50) == kLightGrey && p.pixel(300, 50) == kLightGrey &&
           countPixels(p, kLightGrey) > countPixels(plain, kLightGrey) + 20000;
  }

  // What the label shows, brought back to the bitmap's size.
  QImage shownPicture() const {
    // Converted to RGB32 so its pixels compare directly with kLightGrey and with plain's colours.
    return icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(AboutWindowTest, IsAFixedDialogWithTheProductPictureAndBuiltInTexts) {
  EXPECT_EQ(box.windowTitle(), "O programie");
  // Fixed, 370 wide, and as tall as its texts need, a line each (249 for the built-in ones).
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
  EXPECT_EQ(box.minimumSize(), QSize(370, 249));

  EXPECT_EQ(box.picture().size(), QSize(328, 101));
  EXPECT_EQ(box.picture().format(), QImage::Format_Indexed8);
  EXPECT_EQ(box.picture().colorCount(), 256);
  // The label is larger than the 328 × 101 pixmap and stretches it, while pixmap() still reports
  // the bitmap's own size.
  EXPECT_EQ(icon->size(), QSize(338, 113));
  EXPECT_TRUE(icon->hasScaledContents());
  EXPECT_EQ(icon->pixmap().size(), QSize(328, 101));

  const TextTable builtin;
  struct Label {
    const char* name;
    TextKey key;
  };
  // Without any language file each label already shows its key's text from a default TextTable,
  // and none is empty.
  for (const auto& [name, key] : std::initializer_list<Label>{
           {"ProductName", "PRODUCTNAME"}, {"FIRMA", "FIRMA"}, {"Adress", "ADRESS"}, {"Tel", "TEL"}}) {
    SCOPED_TRACE(name);
    auto* label = box.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), toQt(builtin.text(key)));
    EXPECT_FALSE(label->text().isEmpty());
  }
  EXPECT_EQ(box.findChild<QLabel*>("ProductName")->text(), "DAVERAR ver 1.1");

  EXPECT_EQ(shown(ok->text()), "OK");
  EXPECT_TRUE(ok->isDefault());
  // The timer stays idle until the picture is double-clicked; 5000 ms is how long the code word
  // may be typed.
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(timer->interval(), 5000);
  EXPECT_EQ(box.keyBuffer(), "");
}

TEST_F(AboutWindowTest, LanguageTextsAreShownAsPlainText) {
  const std::map<std::string_view, const char*> labelOfKey = {
      {"PRODUCTNAME", "ProductName"}, {"FIRMA", "FIRMA"}, {"ADRESS", "Adress"}, {"TEL", "Tel"}};
  int applied = 0;
  // Walks the real key table to get each label's KeyEntry; keys for other windows are skipped.
  for (const KeyEntry& entry : keyTable()) {
    const auto label = labelOfKey.find(entry.key);
    if (label == labelOfKey.end()) continue;
    ++applied;
    SCOPED_TRACE(label->second);
    // The value's non-ASCII bytes are in the language file's single-byte encoding and must come
    // out converted, while the <b> tags and the & stay literal because the label shows plain text.
    box.applyEntry(entry, "<b>" + std::string(entry.key) + " \xB3\xF3" "d\x9F & syn</b>");
    auto* shown = box.findChild<QLabel*>(label->second);
    EXPECT_EQ(shown->text(), "<b>" + QString::fromLatin1(entry.key) + QString::fromUtf8(" łódź & syn</b>"));
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
  }
  // Guards against the loop passing by finding none of the four keys.
  EXPECT_EQ(applied, 4);
}

TEST_F(AboutWindowTest, OpensCentredOnTheScreenNotOverItsOwner) {
  QWidget owner;
  owner.setGeometry(0, 0, 200, 150);
  owner.show();
  AboutWindow owned(&owner);
  owned.show();
  // The owner sits at the top-left corner, so a window centred over it would be far from the
  // screen centre; two pixels of Manhattan distance allow for rounding.
  const QPoint screenCentre = owned.screen()->geometry().center();
  EXPECT_LE((owned.frameGeometry().center() - screenCentre).manhattanLength(), 2)
      << owned.frameGeometry().center().x() << "," << owned.frameGeometry().center().y();
  owned.close();
}

TEST(AboutWindowTyping, KeepsTheFirstTenTypedCharacters) {
  enum Target { kWindow, kButton };
  // Typing at the window and at its OK button fills one buffer; each case lists keystrokes in
  // order and the first ten characters that must remain, later ones being dropped rather than
  // pushing earlier ones out; spaces and digits count too.
  const struct {
    std::vector<std::pair<Target, QString>> typing;
    std::string buffer;
  } cases[] = {
      {{{kWindow, "abc"}}, "abc"},
      {{{kButton, "abc"}}, "abc"},
      {{{kWindow, "abcdefghijklmn"}}, "abcdefghij"},
      {{{kButton, "ABCDEFGHIJ"}, {kButton, "K"}}, "ABCDEFGHIJ"},
      {{{kWindow, "abcde"}, {kButton, "fghijklm"}}, "abcdefghij"},
      {{{kButton, "a b1"}}, "a b1"},
  };
  // A fresh window for each case, since the buffer would otherwise carry over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buffer);
    AboutWindow box;
    box.show();
    auto* ok = box.findChild<QPushButton*>("OKButton");
    for (const auto& [target, text] : c.typing)
      QTest::keyClicks(target == kWindow ? static_cast<QWidget*>(&box) : ok, text);
    EXPECT_EQ(box.keyBuffer(), c.buffer);
    box.close();
  }
}

TEST_F(AboutWindowTest, KeysThatTypeNoTextStayOutOfTheBuffer) {
  box.show();
  QTest::keyClicks(ok, "ab");
  // Backspace does not delete from the buffer, and arrow, modifier and function keys add nothing
  // to it.
  for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Shift, Qt::Key_F1})
    QTest::keyClick(ok, key);
  EXPECT_EQ(box.keyBuffer(), "ab");
  EXPECT_TRUE(box.isVisible());
  box.close();
}

TEST(AboutWindowClosing, EnterAndOkCloseWithOkTypedLettersDoNot) {
  const struct {
    const char* how;
    std::function<void(AboutWindow&, QPushButton*)> act;
  } cases[] = {
      {"Return at the window", [](AboutWindow& b, QPushButton*) { QTest::keyClick(&b, Qt::Key_Return); }},
      {"Enter at the window", [](AboutWindow& b, QPushButton*) { QTest::keyClick(&b, Qt::Key_Enter); }},
      {"Return at the button", [](AboutWindow&, QPushButton* ok) { QTest::keyClick(ok, Qt::Key_Return); }},
      {"click on OK", [](AboutWindow&, QPushButton* ok) { QTest::mouseClick(ok, Qt::LeftButton); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    AboutWindow box;
    auto* ok = box.findChild<QPushButton*>("OKButton");
    QSignalSpy accepted(&box, &QDialog::accepted);
    box.show();
    // Letters, including ones typed at the focused OK button, must not close the window; only the
    // action under test accepts it, exactly once.
    QTest::keyClicks(&box, "xyz");
    QTest::keyClicks(ok, "qwerty");
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(accepted.count(), 0);
    c.act(box, ok);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(box.result(), QDialog::Accepted);
  }
}

TEST_F(AboutWindowTest, ShownModallyItReturnsOkWhenTheOperatorPressesEnter) {
  // The fallback only keeps a broken window from hanging the run.
  QTimer::singleShot(10000, &box, &QDialog::reject);
  // A zero delay runs only once exec's own event loop is going, so the keys reach the dialog while
  // it is modal; if nothing closes it, the fallback's reject makes exec return Rejected and the
  // test fails instead of hanging.
  QTimer::singleShot(0, &box, [this] {
    QTest::keyClicks(ok, kCodeWord);
    QTest::keyClick(ok, Qt::Key_Return);
  });
  EXPECT_EQ(box.exec(), QDialog::Accepted);
  // Accepting the dialog leaves the typed word in the buffer.
  EXPECT_EQ(box.keyBuffer(), kCodeWord.toStdString());
}

TEST_F(AboutWindowTest, DoubleClickStartsTheFiveSecondWindowAndEmptiesTheBuffer) {
  box.show();
  QTest::keyClicks(&box, "abc");
  doubleClickPicture();
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 5000);
  EXPECT_EQ(box.keyBuffer(), "");
  // A single double-click opens the window for the word; the picture is left as it was.
  EXPECT_EQ(box.picture(), plain);
  box.close();
}

TEST(AboutWindowCredit, CodeWordBetweenTwoDoubleClicksDrawsTheCredit) {
  const struct {
    QString typed;
    bool credit;
  } cases[] = {
      {"TUKAN", true}, {"tukan", true}, {"TuKaN", true},
      {"TUKA", false}, {"TUKANY", false}, {"XTUKAN", false}, {"", false}, {"TUKAM", false},
  };
  // Only the full word in any letter case draws the credit; a prefix, a longer word, a character
  // before it, an empty buffer or one wrong letter all miss. In every case the timer is running
  // after the second double-click; a miss empties the buffer, while a hit keeps the word.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    AboutWindow box;
    const QImage plain = box.picture();
    auto* icon = box.findChild<QLabel*>("ProgramIcon");
    auto* timer = box.findChild<QTimer*>("Timer1");
    box.show();
    QTest::mouseDClick(icon, Qt::LeftButton);
    QTest::keyClicks(&box, c.typed);
    QTest::mouseDClick(icon, Qt::LeftButton);

    EXPECT_TRUE(timer->isActive());
    if (c.credit) {
      EXPECT_NE(box.picture(), plain);
      EXPECT_EQ(box.keyBuffer(), c.typed.toStdString());
    } else {
      EXPECT_EQ(box.picture(), plain);
      EXPECT_EQ(box.keyBuffer(), "");
    }
    box.close();
  }
}

TEST_F(AboutWindowTest, CreditIsAGreyEllipseWithThreeBlackLinesInTheBitmapsPixels) {
  box.show();
  doubleClickPicture();
  QTest::keyClicks(ok, kCodeWord);
  doubleClickPicture();

  const QImage& p = box.picture();
  ASSERT_TRUE(creditDrawn());
  EXPECT_EQ(p.size(), QSize(328, 101));
  EXPECT_EQ(p.format(), QImage::Format_Indexed8);
  // The credit is drawn into the 8-bit bitmap itself with its original colour table, so only pixel
  // indices change.
  EXPECT_EQ(p.colorTable(), plain.colorTable());
  // Corners lie outside the ellipse; its edge runs through the middle of each side.
  for (const QPoint corner : {QPoint(0, 0), QPoint(327, 0), QPoint(0, 100), QPoint(327, 100)})
    EXPECT_EQ(p.pixel(corner), plain.pixel(corner)) << corner.x() << "," << corner.y();
  // The ellipse outline is black where it touches the left edge at mid-height (0, 50) and the top
  // edge at column 164, half of 328; one pixel inward is already the grey fill.
  EXPECT_EQ(p.pixel(0, 50), qRgb(0, 0, 0));
  EXPECT_EQ(p.pixel(164, 0), qRgb(0, 0, 0));
  EXPECT_EQ(p.pixel(1, 50), kLightGrey);
  // Each line of text starts at its own place; the grey left of them stays bare.
  EXPECT_GT(blackPixelsIn(p, QRect(150, 15, 60, 14)), 20);
  EXPECT_GT(blackPixelsIn(p, QRect(120, 45, 60, 14)), 20);
  EXPECT_GT(blackPixelsIn(p, QRect(117, 70, 60, 14)), 20);
  // The grey from x 30 to 114 across the middle lines holds no black at all.
  EXPECT_EQ(blackPixelsIn(p, QRect(30, 35, 85, 30)), 0);

  // The label shows the new bitmap.
  const QImage shown = shownPicture();
  EXPECT_EQ(shown.pixel(30, 50), kLightGrey);
  EXPECT_EQ(shown.pixel(0, 0), plain.pixel(0, 0));

  // More double-clicks within the five seconds leave it as it is.
  doubleClickPicture();
  EXPECT_EQ(box.picture(), p);
  EXPECT_EQ(box.keyBuffer(), kCodeWord.toStdString());
  box.close();
}

TEST_F(AboutWindowTest, TenCharactersTypedBeforeTheCodeWordNeedAnotherDoubleClick) {
  box.show();
  doubleClickPicture();
  // Fourteen characters fill the buffer with the ten digits, so the word never gets in.
  QTest::keyClicks(&box, "0123456789" + kCodeWord);
  EXPECT_EQ(box.keyBuffer(), "0123456789");
  // The second double-click finds no match: it leaves the picture plain, empties the buffer and
  // leaves a new five-second window open.
  doubleClickPicture();
  EXPECT_EQ(box.picture(), plain);
  EXPECT_EQ(box.keyBuffer(), "");

  QTest::keyClicks(&box, kCodeWord);
  // Typed into that new window, the word now draws the credit.
  doubleClickPicture();
  EXPECT_TRUE(creditDrawn());
  box.close();
}

TEST_F(AboutWindowTest, CodeWordWithoutARunningTimerOnlyStartsIt) {
  box.show();
  // Typed before any double-click, the word is thrown away when the first double-click empties the
  // buffer.
  QTest::keyClicks(&box, kCodeWord);
  doubleClickPicture();
  EXPECT_EQ(box.picture(), plain);
  EXPECT_EQ(box.keyBuffer(), "");
  EXPECT_TRUE(timer->isActive());
  box.close();
}

TEST_F(AboutWindowTest, RightClicksDoNothing) {
  box.show();
  QTest::keyClicks(&box, "ab");
  // A right-button double-click neither starts the timer nor clears the buffer.
  QTest::mouseDClick(icon, Qt::RightButton);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(box.keyBuffer(), "ab");
  box.close();
}

// Waits out the real five seconds: the one slow case.
TEST_F(AboutWindowTest, SecondDoubleClickAfterTheTimerRanOutOnlyRestartsIt) {
  QSignalSpy timeout(timer, &QTimer::timeout);
  box.show();
  doubleClickPicture();
  QTest::keyClicks(&box, kCodeWord);
  // Up to seven seconds for the five-second timer to fire once; it then stops rather than
  // repeating, and the word stays in the buffer.
  ASSERT_TRUE(timeout.wait(7000));
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(box.keyBuffer(), kCodeWord.toStdString());

  // After the timeout a double-click counts as a first one again: plain picture, empty buffer,
  // timer started anew; a timeout count of 1 shows the stopped timer did not fire again.
  doubleClickPicture();
  EXPECT_EQ(box.picture(), plain);
  EXPECT_EQ(box.keyBuffer(), "");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timeout.count(), 1);
  box.close();
}

TEST(AboutWindowReopening, ClosingUndoesTheCreditAndStopsTheTimer) {
  const struct {
    const char* how;
    std::function<void(AboutWindow&)> close;
  } cases[] = {
      {"OK", [](AboutWindow& b) { QTest::mouseClick(b.findChild<QPushButton*>("OKButton"), Qt::LeftButton); }},
      {"Enter", [](AboutWindow& b) { QTest::keyClick(&b, Qt::Key_Return); }},
      {"title bar", [](AboutWindow& b) { b.close(); }},
  };
  // Each case draws the credit and then closes the window its own way.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    AboutWindow box;
    const QImage plain = box.picture();
    auto* icon = box.findChild<QLabel*>("ProgramIcon");
    auto* timer = box.findChild<QTimer*>("Timer1");

    box.show();
    QTest::mouseDClick(icon, Qt::LeftButton);
    QTest::keyClicks(&box, kCodeWord);
    QTest::mouseDClick(icon, Qt::LeftButton);
    ASSERT_NE(box.picture(), plain);

    c.close(box);
    ASSERT_FALSE(box.isVisible());
    EXPECT_EQ(box.picture(), plain);
    // The label's pixmap is compared in RGB32, a form both images convert to, so it too must show
    // the plain bitmap.
    EXPECT_EQ(icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              plain.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(timer->isActive());

    // Shown again: the plain picture, and the typed word is still there.
    box.show();
    EXPECT_EQ(box.picture(), plain);
    // Closing restores the picture but keeps the buffer, so the word typed before survives
    // reopening.
    EXPECT_EQ(box.keyBuffer(), kCodeWord.toStdString());
    EXPECT_FALSE(timer->isActive());
    box.close();
  }
}

TEST_F(AboutWindowTest, CreditCanBeDrawnAgainAfterReopening) {
  // Two showings of the same window: the second proves that closing left it able to draw the
  // credit again.
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    box.show();
    doubleClickPicture();
    QTest::keyClicks(&box, kCodeWord);
    doubleClickPicture();
    EXPECT_TRUE(creditDrawn());
    box.close();
    EXPECT_EQ(box.picture(), plain);
  }
}

}  // namespace

// Each text of the window is shown whole, on lines of its own that do not
// overlap, in both sections of the shipped language file and with a text far
// longer than a line.
TEST(AboutWindow, EveryTextIsShownWholeInEitherLanguage) {
  // The shipped language file, read from the source tree.
  QFile shipped(QStringLiteral(DAVERAR_SOURCE_DIR "/lang/Jezyk.DAN"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const std::string polish = shipped.readAll().toStdString();
  std::string english = polish;
  // The English variant differs only in the section it selects; 15 is the length of
  // DEF_LENG=POLSKI.
  english.replace(english.find("DEF_LENG=POLSKI"), 15, "DEF_LENG=ENGLISH");
  std::string longAddress = polish;
  // The added text goes right after ADRESS=, 9 characters past the line break found, so it comes
  // before the address already there.
  longAddress.replace(longAddress.find("\r\nADRESS=") + 9, 0, "Centrum Handlowe Przykladowe, pawilon numer 12, pietro drugie, ");

  for (const std::string& file : {polish, english, longAddress}) {
    AboutWindow box;
    // The window itself is the sink the file's entries are applied to.
    readLanguageFile(file, box);
    box.show();
    const QRect inside = box.rect();
    // Starts at -1 so the first label may sit at y 0.
    int previousBottom = -1;
    for (const char* name : {"ProductName", "FIRMA", "Adress", "Tel"}) {
      auto* label = box.findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr) << name;
      EXPECT_FALSE(label->text().isEmpty()) << name;
      // Each label must be at least as tall as its text needs at its width, so wrapped lines are
      // not cut off.
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name << ": " << label->text().toStdString();
      const QRect onWindow(label->mapTo(&box, QPoint(0, 0)), label->size());
      EXPECT_TRUE(inside.contains(onWindow)) << name;
      // Labels are checked top to bottom; each must begin below where the one above ends.
      EXPECT_GT(onWindow.top(), previousBottom) << name << " overlaps the text above it";
      previousBottom = onWindow.bottom();
    }
    auto* ok = box.findChild<QPushButton*>("OKButton");
    // The OK button must also start below the last text and lie wholly inside the window.
    EXPECT_GT(ok->mapTo(&box, QPoint(0, 0)).y(), previousBottom);
    EXPECT_TRUE(inside.contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())));
  }
}
