#include "ui/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoreApplication>

#include "core/LanguageFile.h"
#include "core/OptionsFile.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "platform/Translations.h"

namespace daverar {

namespace {

constexpr int kHintDisplayMilliseconds = 23000;

// Every entry goes to the text table and to each window, which takes what is its own.
class AllWindowsSink : public LanguageSink {
 public:
  explicit AllWindowsSink(Windows& w) : w_(w) {}
  void applyEntry(const KeyEntry& entry, const std::string& value) override {
    w_.texts->set(TextKey(entry), value);
    w_.mainWindow->applyEntry(entry, value);
    w_.programming->applyEntry(entry, value);
    w_.about->applyEntry(entry, value);
  }
  void presetPort(int portNumber) override { w_.programming->presetPort(portNumber); }
  void sectionChosen(const std::string& name) override { languageName = name; }
  void sectionEntry(const std::string& section, const KeyEntry& entry, const std::string& value) override {
    w_.mainWindow->model().document().applySectionEntry(section, entry, value);
  }

  std::string languageName;

 private:
  Windows& w_;
};

}  // namespace

std::unique_ptr<Windows> startUp(Dialogs& dialogs, const QString& workingDirectory) {
  return startUp(dialogs, findFilePlaces(workingDirectory, QString(), QString()));
}

std::unique_ptr<Windows> startUp(Dialogs& dialogs, const FilePlaces& places) {
  auto w = std::make_unique<Windows>();
  w->texts = std::make_unique<TextTable>();  // every built-in text, report texts included

  w->mainWindow = std::make_unique<MainWindow>(*w->texts, dialogs);  // runs New settings
  w->programming = new ProgrammingWindow(*w->texts, dialogs, w->mainWindow.get());  // COM 1 selected
  w->about = new AboutWindow(w->mainWindow.get());
  w->mainWindow->setProgrammingWindow(w->programming);
  w->mainWindow->setAboutWindow(w->about);

  const QString& path = places.languageFile;
  const Result<QByteArray> data = readWholeFile(path, kLanguageFileLimit);
  if (!data) {
    // Built-in texts only: there is no language file to take them from.
    dialogs.error(nullptr, QStringLiteral("DAVERAR"),
                  toQt(w->texts->text("MSG_F_LANG")) +
                      QStringLiteral(" „%1”:\n%2\n\n")
                          .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), data.error()) +
                      toQt(w->texts->text("MSG_F_LANG_NEED")));
    return nullptr;
  }

  AllWindowsSink sink(*w);
  const bool applied = readLanguageFile(bytesOf(*data), sink);
  // Qt's dialogs speak the interface's language; the built-in texts are Polish.
  useLanguage(applied ? languageCodeOf(sink.languageName) : "pl");
  if (!applied) {
    // The program runs on with its built-in texts, but the operator learns why they are not the file's.
    dialogs.error(nullptr, QStringLiteral("DAVERAR"),
                  toQt(w->texts->text("MSG_F_LANG_NONE")) +
                      QStringLiteral(":\n%1\n\n").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())) +
                      toQt(w->texts->text("MSG_F_LANG_OWN")));
  }

  w->mainWindow->startWithNewSettings();  // the file's prefix, lists and captions take effect
  w->mainWindow->setHintDisplayTime(kHintDisplayMilliseconds);

  // The options file is named after the program and lies beside the language
  // file in the working directory, or, installed, in the user's configuration folder.
  const QString programFile = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  if (places.installed) QDir().mkpath(places.optionsFolder);
  w->mainWindow->setOptionsFilePath(QDir(places.optionsFolder).filePath(toQt(optionsFileNameFor(fromQt(programFile)))));
  w->mainWindow->loadOptions();
  return w;
}

}  // namespace daverar
