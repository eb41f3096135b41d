// The main window's files: settings files (Open, Save, Save as, a file named
// at start), dialer images opened from a file, the printed report, and the
// options file that keeps the hints switch, the port, and the backup and check choices.

#include "ui/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include "core/OptionsFile.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ReportPrinting.h"
#include "platform/TextCodec.h"
#include "ui/DialerBackup.h"
#include "ui/HintController.h"
#include "ui/ProgrammingWindow.h"

namespace daverar {

// ---- settings files --------------------------------------------------------

namespace {

// Settings files and all files, named in the interface's language; the
// patterns follow the names, which the dialog shows alone.
QStringList settingsFileFilters(const TextTable& texts) {
  return {toQt(texts.text("MSG_F_FILTER_MVL")) + QStringLiteral(" (*.MVL *.mvl)"),
          toQt(texts.text("MSG_F_FILTER_ALL")) + QStringLiteral(" (*)")};
}
const QString kSettingsSuffix = QStringLiteral("MVL");

QStringList imageFileFilters(const TextTable& texts) {
  return {toQt(texts.text("MSG_F_FILTER_IMG")) + QStringLiteral(" (*.img *.IMG)"),
          toQt(texts.text("MSG_F_FILTER_ALL")) + QStringLiteral(" (*)")};
}
const QString kImageSuffix = QStringLiteral("img");

// A file that could not be read or written: the message, the file and the system's reason.
QString fileFailure(const TextTable& texts, TextKey message, const QString& path, const QString& reason) {
  return toQt(texts.text(message)) + QStringLiteral(" „%1”:\n%2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

void MainWindow::onSaveSettings() { saveSettings(); }

void MainWindow::onSaveSettingsAs() { saveSettingsAs(); }

// True when the settings were written.
bool MainWindow::saveSettings() {
  if (model_.document().fileName().empty()) return saveSettingsAs();
  return writeSettingsFile(QString::fromStdString(model_.document().fileName()));
}

bool MainWindow::saveSettingsAs() {
  const QString name =
      dialogs_.saveFileName(this, settingsFileFilters(texts_), kSettingsSuffix, QString::fromStdString(model_.document().fileName()));
  if (name.isEmpty()) return false;  // cancelled: nothing written
  return writeSettingsFile(name);
}

// Written to a temporary file that replaces the old one only when complete:
// a failed save leaves the old file as it was.
bool MainWindow::writeSettingsFile(const QString& path) {
  const Result<> written = writeWholeFile(path, model_.document().fileData());
  if (written) {
    model_.document().savedAs(path.toStdString());
    showUnsavedMark();
    return true;
  }
  dialogs_.error(this, caption_, fileFailure(texts_, "MSG_F_SAVE", path, written.error()));
  return false;
}

void MainWindow::onOpenSettings() {
  if (!unsavedChangesHandled()) return;
  const QString name =
      dialogs_.openFileName(this, settingsFileFilters(texts_), kSettingsSuffix, QString::fromStdString(model_.document().fileName()));
  if (!name.isEmpty()) openSettingsFile(name);
}

bool MainWindow::openSettingsFile(const QString& name) {
  const Result<QByteArray> data = readWholeFile(name, kSettingsFileLimit);
  if (!data) {
    dialogs_.error(this, caption_, fileFailure(texts_, "MSG_F_READ", name, data.error()));
    return false;
  }
  if (auto error = model_.openSettings(bytesOf(*data), name.toStdString())) {
    // Nothing of the file is taken: the window keeps its settings and file name.
    dialogs_.error(this, caption_,
                   fileFailure(texts_, "MSG_F_READ", name, toQt(settingsFileErrorText(*error, texts_))));
    return false;
  }
  mirrorModel();
  return true;
}

// A dialer's image kept in a file (a backup, or what the command line read)
// comes into the window as a read from the dialer would bring it, password
// check included; programming it back restores that dialer.
void MainWindow::onOpenImage() {
  if (!unsavedChangesHandled()) return;
  // Images are mostly the backups taken before programming: the dialog starts among them.
  const QString name = dialogs_.openFileName(this, imageFileFilters(texts_), kImageSuffix, backupFolder());
  if (name.isEmpty()) return;
  const Result<QByteArray> data = readWholeFile(name, layout::kImageSize);
  const QFileInfo info(name);
  if (!data && !(info.isFile() && info.size() > layout::kImageSize)) {
    dialogs_.error(this, caption_, fileFailure(texts_, "MSG_F_READ", name, data.error()));
    return;
  }
  const std::optional<ImageFileFault> fault =
      data ? imageFileFault(bytesOf(*data)) : ImageFileFault{ImageFileFault::Kind::kSize};
  if (fault) {
    // Nothing is taken from a file that cannot be an image: another size, a
    // settings file, or a header without the dialer's constants.
    const TextKey reason = fault->kind == ImageFileFault::Kind::kSettingsFile ? TextKey("MSG_F_IMAGE_SETTINGS")
                           : fault->kind == ImageFileFault::Kind::kConstant   ? TextKey("MSG_F_IMAGE_HEADER")
                                                                              : TextKey("MSG_F_IMAGE_SIZE");
    dialogs_.error(this, caption_, fileFailure(texts_, "MSG_F_READ", name, toQt(texts_.text(reason))));
    return;
  }
  DeviceImage& image = model_.document().image();
  for (int i = 0; i < layout::kImageSize; ++i) image[i] = static_cast<Byte>((*data)[i]);
  readEnded(true);
}

QString MainWindow::backupFolder() const {
  const QString optionsFolder =
      optionsFilePath_.isEmpty() ? QDir::currentPath() : QFileInfo(optionsFilePath_).absolutePath();
  return QDir(optionsFolder).filePath(QString::fromLatin1(kBackupFolderName));
}

// ---- printing --------------------------------------------------------------

void MainWindow::onPrint() {
  QPrinter printer(QPrinter::HighResolution);
  if (!dialogs_.choosePrinter(this, printer)) return;  // cancelled: nothing printed
  printReport(&printer);
}

void MainWindow::onPrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  dialogs_.showPrintPreview(this, printer, [this](QPrinter* p) { printReport(p); });
}

// One print path for the printer and the preview.
void MainWindow::printReport(QPrinter* printer) {
  const Result<> printed = daverar::printSettingsReport(*printer, model_.document(), texts_);
  if (printed) return;
  const QString output = printer->outputFileName().isEmpty() ? printer->printerName()
                                                             : QDir::toNativeSeparators(printer->outputFileName());
  dialogs_.error(this, caption_,
                 toQt(texts_.text("MSG_F_PRINT")) + QStringLiteral("\n%1\n%2").arg(output, printed.error()));
}

// ---- hints and the options file ------------------------------------------

void MainWindow::setProgrammingWindow(ProgrammingWindow* window) {
  programming_ = window;
  connect(programming_, &ProgrammingWindow::portChangedByOperator, this, &MainWindow::saveOptions);
  connect(programming_, &ProgrammingWindow::backupChoiceChangedByOperator, this, &MainWindow::saveOptions);
  connect(programming_, &ProgrammingWindow::verifyChoiceChangedByOperator, this, &MainWindow::saveOptions);
}

bool MainWindow::hintsOn() const { return Podpowiedzi1->isChecked(); }

void MainWindow::applyHintSwitch(bool on) {
  Podpowiedzi1->setChecked(on);
  hints_->setHintsOn(on);
}

void MainWindow::onToggleHints() {
  // The action has already flipped its check mark; the controls follow it.
  applyHintSwitch(Podpowiedzi1->isChecked());
  saveOptions();
}

void MainWindow::loadOptions() {
  optionsLoaded_ = false;
  Options options;  // no file: hints on, COM 1
  if (QFile::exists(optionsFilePath_)) {
    if (const Result<QByteArray> data = readWholeFile(optionsFilePath_, kOptionsFileLimit)) {
      options = parseOptions(bytesOf(*data));
    } else {
      dialogs_.error(this, caption_, fileFailure(texts_, "MSG_F_OPT_READ", optionsFilePath_, data.error()));
    }
  }
  if (programming_) {
    programming_->restorePortChoice(options.portIndex, toQt(options.portDevice));
    programming_->setBackupBeforeWrite(options.backupBeforeWrite);
    programming_->setVerifyAfterWrite(options.verifyAfterWrite);
  }
  applyHintSwitch(options.hintsOn);
  optionsLoaded_ = true;
}

void MainWindow::saveOptions() {
  if (!optionsLoaded_ || optionsFilePath_.isEmpty()) return;
  const Options options{hintsOn(), programming_ ? programming_->portIndexToKeep() : 0,
                        programming_ ? fromQt(programming_->chosenDevice()) : std::string(),
                        programming_ && programming_->backupBeforeWrite(),
                        programming_ && programming_->verifyAfterWrite()};
  const Result<> written = writeWholeFile(optionsFilePath_, formatOptions(options));
  if (written) return;
  const QString path = QFileInfo(optionsFilePath_).absoluteFilePath();
  dialogs_.error(this, caption_, fileFailure(texts_, "MSG_F_OPT_SAVE", path, written.error()));
}

}  // namespace daverar
