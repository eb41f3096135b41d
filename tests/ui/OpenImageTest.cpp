// Opening a dialer image kept in a file (a backup, or what the command line
// read): the window takes it as it takes a read from the dialer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "support/ScriptedDialogs.h"
#include "ui/MainWindow.h"
#include "WindowFixtures.h"

using namespace daverar;

namespace {

struct OpenImage : ::testing::Test {
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};
  QTemporaryDir dir;

  void SetUp() override {
    for (const KeyEntry& e : keyTable())
      if (e.kind == KeyKind::kStored && e.key != "PREFIX") texts.set(TextKey(e), std::string(e.key));
    ASSERT_TRUE(dir.isValid());
    menu.show();
    QApplication::setActiveWindow(&menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  }

  // Settings that come back from an image as they stand, left unsaved in the window.
  void configure() {
    window_fixtures::configureReadableSettings(menu, "12345678", "+48601000111", 42, "06:15");
  }

  QString writeFile(const QString& name, const QByteArray& data) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(data), data.size());
    return path;
  }

  // The image of the configured settings, in a file.
  QString configuredImageFile() {
    configure();
    EXPECT_FALSE(menu.model().encode(texts));
    const auto& bytes = menu.model().document().image().bytes;
    return writeFile("dialer.img", QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  }

  void open(const QString& path) {
    dialogs.fileAnswers.push_back(path);
    menu.Otworzobraz1->trigger();
  }

  // Back to new settings, the configured ones thrown away.
  void startAfresh() {
    dialogs.saveAnswers.push_back(Dialogs::UnsavedChanges::kDiscard);
    menu.Nowe1->trigger();
    dialogs.saveQuestions.clear();
  }
};

}  // namespace

TEST_F(OpenImage, TheImageBringsItsSettingsAsARead) {
  const QString path = configuredImageFile();
  const DialerSettings expected = menu.model().settings();
  const DeviceImage image = menu.model().document().image();
  startAfresh();
  ASSERT_NE(menu.model().settings(), expected);

  menu.setOptionsFilePath(dir.filePath("daverar.OPC"));
  open(path);
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_FALSE(dialogs.fileDialogs[0].save);
  EXPECT_EQ(dialogs.fileDialogs[0].start, dir.filePath("backups")) << "where the backups are";
  EXPECT_EQ(dialogs.fileDialogs[0].filters,
            QStringList({"MSG_F_FILTER_IMG (*.img *.IMG)", "MSG_F_FILTER_ALL (*)"}));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(menu.model().settings(), expected);
  EXPECT_EQ(menu.model().document().image(), image);  // programming it back writes the same image
  EXPECT_EQ(menu.EditPIN->text(), "12345678");
  EXPECT_EQ(menu.ComboBoxTelSMS->itemText(1), "Ab2: +48601000222");
  // Settings of no settings file, which the image file holds: a Save asks for a name.
  EXPECT_FALSE(menu.model().modified());
  EXPECT_EQ(menu.windowTitle(), "MSG_Q_UNTITLED – DAVERAR ver 1.0");
  EXPECT_TRUE(dialogs.saveQuestions.empty());
}

TEST_F(OpenImage, AnotherPasswordIsRefusedAsARead) {
  const QString path = configuredImageFile();
  startAfresh();
  menu.Edithaslo->setText("11111");
  open(path);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "MSG_D_HASLO");
  EXPECT_EQ(dialogs.shown[0].caption, "MSG_D");
  EXPECT_EQ(menu.model().settings().pin, "????");
  EXPECT_TRUE(menu.model().settings().reactions[0].empty());
  EXPECT_EQ(menu.Edithaslo->text(), "11111");
  EXPECT_EQ(menu.focusWidget(), menu.Edithaslo);
}

TEST_F(OpenImage, AFileThatIsNoImageIsRefused) {
  configure();
  ASSERT_FALSE(menu.model().encode(texts));
  const auto& bytes = menu.model().document().image().bytes;
  const QByteArray good(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QByteArray otherConstant = good;
  otherConstant[7] = '\x00';  // the dialer's 0x80
  const QByteArray settingsFile = QByteArray("TELEFON=0\r\nPIN=1234\r\n").leftJustified(4808, ' ');
  // The reason given; empty for a file that does not exist (the system's reason then).
  const struct {
    const char* name;
    QByteArray data;
    bool exists;
    const char* reason;
  } cases[] = {
      {"empty.img", {}, true, "MSG_F_IMAGE_SIZE"},
      {"short.img", QByteArray(4807, '\x55'), true, "MSG_F_IMAGE_SIZE"},
      {"long.img", QByteArray(4809, '\x55'), true, "MSG_F_IMAGE_SIZE"},
      {"settings.MVL", QByteArray(100000, '\x55'), true, "MSG_F_IMAGE_SIZE"},
      // Of an image's size, but no image: what it is instead.
      {"same-size.img", QByteArray(4808, '\x55'), true, "MSG_F_IMAGE_HEADER"},
      {"padded.MVL", settingsFile, true, "MSG_F_IMAGE_SETTINGS"},
      {"other-constant.img", otherConstant, true, "MSG_F_IMAGE_HEADER"},
      {"missing.img", {}, false, ""},
  };
  menu.model().document().markUnmodified();
  const DialerSettings before = menu.model().settings();
  const DeviceImage image = menu.model().document().image();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.shown.clear();
    const QString path = c.exists ? writeFile(c.name, c.data) : dir.filePath(c.name);
    open(path);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].isError);
    const QString start = QStringLiteral("MSG_F_READ „%1”:\n").arg(QDir::toNativeSeparators(path));
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(start)) << dialogs.shown[0].text.toStdString();
    if (c.exists) {
      EXPECT_EQ(dialogs.shown[0].text, start + c.reason);
    } else {
      EXPECT_FALSE(dialogs.shown[0].text.contains("MSG_F_IMAGE")) << dialogs.shown[0].text.toStdString();
    }
    EXPECT_EQ(menu.model().settings(), before);
    EXPECT_EQ(menu.model().document().image(), image);
    EXPECT_FALSE(menu.model().modified());
  }
}

TEST_F(OpenImage, UnsavedEditsAreAskedAboutFirst) {
  const QString path = configuredImageFile();
  startAfresh();
  menu.model().setPin("4321");
  const DialerSettings edited = menu.model().settings();

  dialogs.saveAnswers.push_back(Dialogs::UnsavedChanges::kCancel);
  open(path);
  EXPECT_EQ(dialogs.saveQuestions.size(), 1u);
  EXPECT_TRUE(dialogs.fileDialogs.empty());  // cancelled before a file was chosen
  EXPECT_EQ(menu.model().settings(), edited);
  EXPECT_TRUE(menu.model().modified());

  dialogs.fileAnswers.clear();
  dialogs.saveAnswers.push_back(Dialogs::UnsavedChanges::kDiscard);
  open(path);
  EXPECT_EQ(dialogs.saveQuestions.size(), 2u);
  EXPECT_EQ(menu.model().settings().pin, "12345678");
  EXPECT_FALSE(menu.model().modified());
}
