#include "ui/StartUp.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QDate>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "support/ScriptedDialogs.h"
#include "platform/TextCodec.h"
#include "ShownText.h"

using daverar::shown_text::shown;
using namespace daverar;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

template <typename T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

QByteArray shippedLanguageFile() {
  QFile shipped(QStringLiteral(DAVERAR_SOURCE_DIR "/lang/Jezyk.DAN"));
  EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
  return shipped.readAll();
}

// Every caption the windows show and every text of the table, named by where it is.
QStringList captionsOf(const Windows& w) {
  QStringList out;
  for (QWidget* window : {static_cast<QWidget*>(w.mainWindow.get()), static_cast<QWidget*>(w.programming),
                          static_cast<QWidget*>(w.about)}) {
    out << window->windowTitle();
    for (auto* l : window->findChildren<QLabel*>()) out << l->objectName() + "=" + l->text();
    for (auto* g : window->findChildren<QGroupBox*>()) out << g->objectName() + "=" + g->title();
    for (auto* a : window->findChildren<QAction*>()) out << a->objectName() + "=" + a->text() + "|" + a->toolTip();
    for (auto* b : window->findChildren<QComboBox*>())
      for (int i = 0; i < b->count(); ++i) out << b->objectName() + "=" + b->itemText(i);
    for (auto* t : window->findChildren<QTabBar*>())
      for (int i = 0; i < t->count(); ++i) out << t->objectName() + "=" + t->tabText(i);
    for (auto* e : window->findChildren<QWidget*>()) out << e->objectName() + "?" + e->toolTip();
  }
  for (const KeyEntry& e : keyTable())
    out << QString::fromLatin1(e.key.data(), e.key.size()) + ":" + toQt(w.texts->text(TextKey(e)));
  return out;
}

}  // namespace

TEST(StartUp, LanguageFileSetsCaptionPrefixHeaderAndStoredTexts) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Jezyk.DAN"),
            "DEF_LENG=TEST\r\n"
            "[TEST]\r\n"
            "PROG_NAME=Dialer tool \xB3\r\n"  // ł
            "PREFIX=+420\r\n"
            "LP=No\r\n"
            "EVENT=Event\r\n"
            "REACTION=Reaction\r\n"
            "MSG_D_PIN=Bad PIN\r\n"
            "PRODUCTNAME=<b>x</b>\r\n"
            "HINT_PIN=first|<b>second</b>\r\n"
            "AB1=Sub 1\r\nAB2=Sub 2\r\n");
  ScriptedDialogs dialogs;
  auto w = startUp(dialogs, dir.path());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(dialogs.shown.empty());

  MainWindow& menu = *w->mainWindow;
  EXPECT_EQ(menu.windowTitle(), QStringLiteral("bez nazwy – Dialer tool ł"));
  EXPECT_EQ(child<QLineEdit>(&menu, "EditCentrumSMS")->text(), "+420");
  EXPECT_EQ(child<QLineEdit>(&menu, "EditNumer")->text(), "+420");
  for (const Subscriber& s : menu.model().settings().subscribers) EXPECT_EQ(s.number, "+420");

  auto* grid = child<QTableWidget>(&menu, "StringGridReakcje");
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "No");
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Event");
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Reaction");
  EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Treść SMS"));
  EXPECT_EQ(child<QGroupBox>(&menu, "GroupBoxReakcje")->title(), "Reaction");
  EXPECT_EQ(shown(child<QLabel>(&menu, "LabelReakcja")->text()), "Reaction");

  // Only two tab captions given: AB1 emptied the list, AB2 appended.
  auto* tabs = child<QTabBar>(&menu, "TabControlTelefony");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), "Sub 2");
  EXPECT_EQ(child<QComboBox>(&menu, "ComboBoxTelSMS")->itemText(0), "Su1: +420");

  EXPECT_EQ(w->texts->text("MSG_D_PIN"), "Bad PIN");
  // A message the file does not give keeps its built-in wording.
  EXPECT_TRUE(toQt(w->texts->text("MSG_D_CEN")).startsWith(QStringLiteral("Nieprawidłowy numer centrum SMS")));
  EXPECT_EQ(w->texts->text("PRINT_STRONA"), "Strona");

  // Texts from the file are shown as they are, never as markup.
  auto* product = child<QLabel>(w->about, "ProductName");
  EXPECT_EQ(product->text(), "<b>x</b>");
  EXPECT_EQ(product->textFormat(), Qt::PlainText);
  const QString tip = child<QLineEdit>(&menu, "EditPIN")->toolTip();
  EXPECT_TRUE(tip.contains("first<br>&lt;b&gt;second&lt;/b&gt;")) << tip.toStdString();
  EXPECT_EQ(child<QLineEdit>(&menu, "EditPIN")->toolTipDuration(), 23000);
}

TEST(StartUp, OptionsFileChoosesPortAndHintsOverTheLanguageFilePreset) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Jezyk.DAN"), "DEF_COM=4\r\n");
  const QString options = dir.filePath("ui_tests.OPC");  // named after the running program
  {
    ScriptedDialogs dialogs;
    auto w = startUp(dialogs, dir.path());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->programming->selectedPortIndex(), 0);  // no options file: COM 1, hints on
    EXPECT_TRUE(w->mainWindow->hintsOn());
    EXPECT_TRUE(w->mainWindow->Podpowiedzi1->isChecked());
    EXPECT_FALSE(QFile::exists(options));  // reading writes nothing
    EXPECT_EQ(w->mainWindow->windowTitle(), "bez nazwy – DAVERAR ver 1.0");  // no section: built-in texts stay
  }
  writeFile(options, "HLP=0\r\nCOM=4\r\n");
  ScriptedDialogs dialogs;
  auto w = startUp(dialogs, dir.path());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->programming->selectedPortIndex(), 4);
  EXPECT_FALSE(w->mainWindow->hintsOn());
}

TEST(StartUp, MissingLanguageFileIsReportedAndNoWindowIsMade) {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  auto w = startUp(dialogs, dir.path());
  EXPECT_EQ(w, nullptr);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].isError);
  EXPECT_TRUE(dialogs.shown[0].text.contains("Jezyk.DAN"));
  // The system's reason, in the words Qt gives it now: a test before this one
  // may have switched Qt's own texts to the interface's language.
  QFile missing(dir.filePath("Jezyk.DAN"));
  ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
  EXPECT_TRUE(dialogs.shown[0].text.contains(missing.errorString())) << dialogs.shown[0].text.toStdString();
}

TEST(StartUp, ShippedLanguageFileInEnglish) {
  QFile shipped(QStringLiteral(DAVERAR_SOURCE_DIR "/lang/Jezyk.DAN"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  QByteArray data = shipped.readAll();
  data.replace("DEF_LENG=POLSKI", "DEF_LENG=ENGLISH");
  QTemporaryDir dir;
  writeFile(dir.filePath("Jezyk.DAN"), data);

  ScriptedDialogs dialogs;
  auto w = startUp(dialogs, dir.path());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(shown(w->mainWindow->Nowe1->text()), "New settings");
  EXPECT_EQ(w->mainWindow->ComboBoxWarunek->count(), 24);
  EXPECT_EQ(w->mainWindow->ComboBoxReakcja->count(), 5);
}

// Qt's own buttons and dialogs and the date speak the language the file chose, not the machine's.
TEST(StartUp, QtStandardTextsFollowTheChosenLanguage) {
  struct Case {
    const char* defLeng;
    const char* cancel;
    const char* date;  // 13 December 2026, short form
  };
  const Case cases[] = {
      {"POLSKI", "Anuluj", "13.12.2026"},
      {"ENGLISH", "Cancel", "12/13/26"},
      {"NO SUCH SECTION", "Anuluj", "13.12.2026"},  // built-in texts are Polish
  };
  for (const Case& c : cases) {
    QByteArray data = shippedLanguageFile();
    data.replace("DEF_LENG=POLSKI", QByteArray("DEF_LENG=") + c.defLeng);
    QTemporaryDir dir;
    writeFile(dir.filePath("Jezyk.DAN"), data);
    ScriptedDialogs dialogs;
    auto w = startUp(dialogs, dir.path());
    ASSERT_NE(w, nullptr) << c.defLeng;
    QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancel)) << c.defLeng;
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 13), QLocale::ShortFormat), c.date) << c.defLeng;
  }
}

// A text editor saves the file as UTF-8 with a byte-order mark: the windows show what the original shows.
TEST(StartUp, ShippedLanguageFileSavedAsUtf8WithMarkShowsTheSameCaptions) {
  for (const char* language : {"POLSKI", "ENGLISH"}) {
    QByteArray original = shippedLanguageFile();
    original.replace("DEF_LENG=POLSKI", QByteArray("DEF_LENG=") + language);
    const QByteArray utf8 = "\xEF\xBB\xBF" + toQt(std::string(original.constData(), original.size())).toUtf8();
    ASSERT_NE(utf8.mid(3), original);

    QStringList shown[2];
    int i = 0;
    for (const QByteArray& data : {original, utf8}) {
      QTemporaryDir dir;
      writeFile(dir.filePath("Jezyk.DAN"), data);
      ScriptedDialogs dialogs;
      auto w = startUp(dialogs, dir.path());
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(dialogs.shown.empty()) << language;
      shown[i++] = captionsOf(*w);
    }
    EXPECT_EQ(shown[1], shown[0]) << language;
    EXPECT_TRUE(shown[0].contains(QStringLiteral("MENU_PREVIEW:") +
                                  (language == std::string("POLSKI") ? QStringLiteral("Podgląd wydruku")
                                                                     : QStringLiteral("Print preview"))))
        << language;
  }
}

// A file from which nothing can be applied is reported; the program starts with its built-in texts, and no
// message it may show is empty.
TEST(StartUp, LanguageFileWithoutApplicableSectionIsReportedAndBuiltInTextsStay) {
  const QByteArray cases[] = {
      "DEF_COM=4\r\n[POLSKI]\r\nMENU_NEW=x\r\n",             // no DEF_LENG
      "DEF_LENG=ENGLISH\r\n[POLSKI]\r\nMENU_NEW=x\r\n",      // its section is missing
      "DEF_LENG=POLSKI\r\n[POLSKI]\r\n[ENGLISH]\r\nMENU_NEW=x\r\n",  // empty
      "DEF_LENG=POLSKI\xEF\xBB\xBF\r\n[POLSKI]\r\nMENU_NEW=x\r\n",   // a mark where none belongs
  };
  for (const QByteArray& data : cases) {
    QTemporaryDir dir;
    writeFile(dir.filePath("Jezyk.DAN"), data);
    ScriptedDialogs dialogs;
    auto w = startUp(dialogs, dir.path());
    ASSERT_NE(w, nullptr) << data.toStdString();
    ASSERT_EQ(dialogs.shown.size(), 1u) << data.toStdString();
    EXPECT_TRUE(dialogs.shown[0].isError);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Plik języka nie zawiera sekcji")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains(QDir::toNativeSeparators(dir.filePath("Jezyk.DAN"))));
    EXPECT_EQ(w->mainWindow->windowTitle(), "bez nazwy – DAVERAR ver 1.0");
    EXPECT_EQ(shown(w->mainWindow->Nowe1->text()), "Nowe ustawienia");
    for (const KeyEntry& e : keyTable()) {
      if (e.key.starts_with("MSG_")) {
        EXPECT_FALSE(w->texts->text(TextKey(e)).empty()) << e.key;
      }
    }
  }
}

// Installed, the program takes the language file shipped beside it when the
// working directory has none, and keeps its options in the user's
// configuration folder, never in the working directory (the home folder when
// started from the menu). A working directory with its own language file
// keeps both there, as it always did.
TEST(StartUp, InstalledProgramReadsTheShippedFileAndKeepsOptionsInTheConfigFolder) {
  QTemporaryDir root;
  const QString bin = root.filePath("usr/bin");
  const QString config = root.filePath("config/daverar");
  const QString home = root.filePath("home");
  ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(root.filePath("usr/share/daverar")) && QDir().mkpath(home));
  QByteArray english = shippedLanguageFile();
  english.replace("DEF_LENG=POLSKI", "DEF_LENG=ENGLISH");
  writeFile(root.filePath("usr/share/daverar/Jezyk.DAN"), english);

  {
    ScriptedDialogs dialogs;
    auto w = startUp(dialogs, findFilePlaces(home, bin, config));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(shown(w->mainWindow->Nowe1->text()), "New settings");  // the shipped file's English section
    w->mainWindow->Podpowiedzi1->trigger();                  // a preference changed: the options file is written
    EXPECT_TRUE(QFile::exists(config + "/ui_tests.OPC"));
    EXPECT_TRUE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  }

  // A folder with its own language file: its file and options, the installed ones untouched.
  writeFile(home + "/Jezyk.DAN", shippedLanguageFile());
  ScriptedDialogs dialogs;
  auto w = startUp(dialogs, findFilePlaces(home, bin, config));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(shown(w->mainWindow->Nowe1->text()), "Nowe ustawienia");
  EXPECT_TRUE(w->mainWindow->hintsOn());  // the configuration folder's options are not this folder's
  w->mainWindow->Podpowiedzi1->trigger();
  EXPECT_TRUE(QFile::exists(home + "/ui_tests.OPC"));
}
