#include "ui/MainWindow.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>

#include "core/ImageEncoder.h"
#include "core/TransferProgress.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "ui/AboutWindow.h"
#include "ui/DialerBackup.h"
#include "ui/FindingsWindow.h"
#include "ui/HintController.h"
#include "ui/MainWindowMirror.h"
#include "ui/MainWindowTexts.h"
#include "ui/Mnemonics.h"
#include "ui/ProgrammingWindow.h"

namespace daverar {

namespace {

// The settings file's name as the caption and the save question show it; "bez nazwy" for none.
QString settingsFileShown(const MainWindowModel& model, const TextTable& texts) {
  const std::string& file = model.document().fileName();
  return file.empty() ? toQt(texts.text("MSG_Q_UNTITLED")) : QFileInfo(QString::fromStdString(file)).fileName();
}

}  // namespace

MainWindow::MainWindow(TextTable& texts, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), texts_(texts), dialogs_(dialogs), model_(logicalDpiX() > 0 ? logicalDpiX() : 96) {
  setObjectName("FormMenu");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  setupForm(this);
  caption_ = windowTitle();
  hints_ = new HintController(this, ClientArea);
  keyTargets_ = std::make_unique<MainWindowTexts>([this](const QString& t) { setCaption(t); }, *this, *hints_);
  connectMenu();
  connectEditors();

  // Fixed size: the window cannot be resized or maximised.
  adjustSize();
  setFixedSize(sizeHint());

  mirrorModel();  // creating the window ran New settings in the model
  assignMnemonics(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectMenu() {
  connect(Nowe1, &QAction::triggered, this, &MainWindow::onNewSettings);
  connect(Cofnij1, &QAction::triggered, this, &MainWindow::onUndo);
  connect(Ponow1, &QAction::triggered, this, &MainWindow::onRedo);
  connect(Zamknij1, &QAction::triggered, this, &MainWindow::onExit);
  connect(Programuj1, &QAction::triggered, this, &MainWindow::onProgramDevice);
  connect(Sprawdz1, &QAction::triggered, this, &MainWindow::onCheckSettings);
  connect(Odczyt1, &QAction::triggered, this, &MainWindow::onReadDevice);
  connect(Zapiszustawienia1, &QAction::triggered, this, &MainWindow::onSaveSettings);
  connect(Zapiszustawieniajako1, &QAction::triggered, this, &MainWindow::onSaveSettingsAs);
  connect(Odczytajustawienia1, &QAction::triggered, this, &MainWindow::onOpenSettings);
  connect(Otworzobraz1, &QAction::triggered, this, &MainWindow::onOpenImage);
  connect(Weryfikacja1, &QAction::triggered, this, &MainWindow::onVerifyDevice);
  connect(Podpowiedzi1, &QAction::triggered, this, &MainWindow::onToggleHints);
  connect(Oprogramie1, &QAction::triggered, this, &MainWindow::onAbout);
  connect(Drukuj1, &QAction::triggered, this, &MainWindow::onPrint);
  connect(Podgladwydruku1, &QAction::triggered, this, &MainWindow::onPrintPreview);
}

void MainWindow::applyEntry(const KeyEntry& entry, const std::string& value) {
  model_.applyLanguageEntry(entry, value);

  if (entry.kind == KeyKind::kListFirst || entry.kind == KeyKind::kListNext) {
    daverar::mirrorLists(model_, *this);
    return;
  }
  if (entry.kind == KeyKind::kHint) {
    keyTargets_->applyHint(entry, value);
    return;
  }
  if (keyTargets_->applyCaption(entry, value)) {
    // New captions: the names taken from them and the keys chosen from them follow.
    nameUnlabelledEditors();
    assignMnemonics(this);
  }
  daverar::mirrorHeader(model_, *this);
}

void MainWindow::centreOnScreen() {
  if (QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
  }
}

void MainWindow::setHintDisplayTime(int milliseconds) { hints_->setDisplayTime(milliseconds); }

void MainWindow::newSettings() {
  model_.newSettings();
  mirrorModel();
}

void MainWindow::startWithNewSettings() {
  model_.newSettings();
  forgetEdits();
  mirrorModel();
}

void MainWindow::forgetEdits() {
  model_.clearHistory();
  showUnsavedMark();  // which also shows that nothing can be undone
}

void MainWindow::onNewSettings() {
  if (unsavedChangesHandled()) newSettings();
}

void MainWindow::onUndo() {
  if (model_.undo()) mirrorModel();
}

void MainWindow::onRedo() {
  if (model_.redo()) mirrorModel();
}

void MainWindow::onExit() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (unsavedChangesHandled())
    event->accept();
  else
    event->ignore();
}

// ---- unsaved changes -------------------------------------------------------

void MainWindow::setCaption(const QString& caption) {
  caption_ = caption;
  showUnsavedMark();
}

// "klient1.MVL* – DAVERAR ver 1.0": the file first, marked while it does not
// hold what the window shows, as editors do.
void MainWindow::showUnsavedMark() {
  setWindowTitle(settingsFileShown(model_, texts_) + (model_.modified() ? QStringLiteral("*") : QString()) +
                 QStringLiteral(" – ") + caption_);
  Cofnij1->setEnabled(model_.canUndo());
  Ponow1->setEnabled(model_.canRedo());
}

bool MainWindow::unsavedChangesHandled() {
  if (!model_.modified()) return true;
  const QString question =
      toQt(texts_.text("MSG_Q_SAVE")) + QStringLiteral(" „%1”?").arg(settingsFileShown(model_, texts_));
  switch (dialogs_.askToSave(this, caption_, question)) {
    case Dialogs::UnsavedChanges::kSave: return saveSettings();  // a save that fails or is cancelled stops the action
    case Dialogs::UnsavedChanges::kDiscard: return true;
    case Dialogs::UnsavedChanges::kCancel: break;
  }
  return false;
}

// ---- the operator's edits ------------------------------------------------

void MainWindow::connectEditors() {
  // Every edit goes through the model's setter for it; the model holds the rules.
  auto text = [this](QLineEdit* edit, void (MainWindowModel::*set)(std::string_view)) {
    connect(edit, &QLineEdit::textChanged, this, [this, set](const QString& t) {
      (model_.*set)(fromQt(t));
      showUnsavedMark();
    });
  };
  text(Edithaslo, &MainWindowModel::setPassword);
  text(EditPIN, &MainWindowModel::setPin);
  text(EditCentrumSMS, &MainWindowModel::setSmsCentre);
  for (int i = 0; i < kTestTimeCount; ++i) {
    QLineEdit* edit = MaskEditTime[i];
    connect(edit, &QLineEdit::textChanged, this, [this, edit, i] {
      model_.setTestTime(i, timeBoxText(edit));
      showTimeBoxState(edit);
      showUnsavedMark();
    });
  }

  // List choices count only when the operator makes them ("activated"), not when the program selects.
  connect(ComboBoxTypTelefonu, &QComboBox::activated, this, [this](int i) {
    model_.choosePhoneModel(i);
    showUnsavedMark();
  });
  connect(ComboBoxUzbrajanie, &QComboBox::activated, this, [this](int i) {
    model_.chooseArmingMode(i);
    showUnsavedMark();
  });
  auto check = [this](QCheckBox* box, void (MainWindowModel::*set)(bool)) {
    connect(box, &QCheckBox::toggled, this, [this, set](bool on) {
      (model_.*set)(on);
      showUnsavedMark();
    });
  };
  check(CheckBoxLinia7, &MainWindowModel::setLine7Delayed);
  check(CheckBoxLinia6, &MainWindowModel::setLine6AllDay);
  check(CheckBoxGlosne, &MainWindowModel::setLoudArming);
  check(CheckBoxOut3Time, &MainWindowModel::setOut3Timed);
  auto spin = [this](QSpinBox* box, void (MainWindowModel::*set)(int)) {
    connect(box, &QSpinBox::valueChanged, this, [this, set](int v) {
      (model_.*set)(v);
      showUnsavedMark();
    });
  };
  spin(SpinEditMaxEvent, &MainWindowModel::setMaxEventsPerHour);
  spin(SpinEditOut3Time, &MainWindowModel::setOut3Time);
  spin(SpinEditCzasSyreny, &MainWindowModel::setSignalTime);

  auto operatorButton = [this](QPushButton* button, int n) {
    connect(button, &QPushButton::clicked, this, [this, n] {
      model_.fillOperatorCentre(n, texts_);
      mirrorModel();
    });
  };
  operatorButton(ButtonEra, 1);
  operatorButton(ButtonIdea, 2);
  operatorButton(ButtonPlus, 3);

  // The shared editors: each change runs its rule in the model, then the window shows the result.
  connect(TabControlTelefony, &QTabBar::currentChanged, this, [this](int index) {
    if (index < 0 || index >= kSubscriberCount) return;
    model_.showSubscriber(index + 1);
    mirrorModel();
  });
  connect(EditNumer, &QLineEdit::textChanged, this, [this](const QString& t) {
    model_.setNumberText(fromQt(t));
    mirrorModel();
  });
  spin(SpinEditDzwonPrzez, &MainWindowModel::setRingTime);
  spin(SpinEditPrzerwa, &MainWindowModel::setPauseTime);
  spin(SpinEditIleRazy, &MainWindowModel::setRepeatCount);

  connect(StringGridReakcje, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    if (row < 0) return;
    model_.selectRow(row + 1);
    if (column == 0) {
      // The number column is never selected: the row's own cells are.
      const QSignalBlocker block(StringGridReakcje);
      StringGridReakcje->setCurrentCell(row, 1);
    }
    mirrorModel();
  });
  StringGridReakcje->installEventFilter(this);

  // Typing in one box is one step of undo until the operator goes to another control.
  connect(qApp, &QApplication::focusChanged, this, [this] { model_.closeStep(); });
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
  for (QAbstractSpinBox* spin : findChildren<QAbstractSpinBox*>()) spin->installEventFilter(this);

  connect(ComboBoxWarunek, &QComboBox::activated, this, [this](int i) {
    model_.chooseEvent(i);
    mirrorModel();
  });
  connect(ComboBoxReakcja, &QComboBox::activated, this, [this](int i) {
    model_.chooseReaction(i);
    mirrorModel();
  });
  connect(ComboBoxTelSMS, &QComboBox::activated, this, [this](int i) {
    model_.chooseTarget(i);
    mirrorModel();
  });
  connect(EditSMS, &QLineEdit::textChanged, this, [this](const QString& t) {
    model_.setSmsText(fromQt(t));
    mirrorModel();
  });
}

bool MainWindow::isUndoOrRedoKey(QEvent* event) const {
  if (event->type() != QEvent::ShortcutOverride) return false;
  const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
  return Cofnij1->shortcuts().contains(pressed) || Ponow1->shortcuts().contains(pressed);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut)
    for (QLineEdit* box : MaskEditTime)
      if (watched == box) showTimeBoxState(box);  // a time left half typed is wrong now
  if (isUndoOrRedoKey(event)) {
    event->ignore();  // not the box's: the menu's shortcut takes it
    return true;
  }
  if (watched == StringGridReakcje && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
      model_.deleteCurrentRow();  // with or without modifier keys
      mirrorModel();
      return true;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab leave the table as Tab and Shift+Tab do:
    // the keys that leave a control which could keep Tab for itself.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      const bool back = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
      focusNextPrevChild(!back);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onAbout() {
  if (about_) about_->exec();
}

void MainWindow::onProgramDevice() {
  if (auto failure = model_.encode(texts_)) {
    // The first problem, brought into view as always; its box offers the
    // list of every problem, as Check settings shows it.
    const bool showAll = dialogs_.messageWithButton(this, toQt(failure->caption), toQt(failure->text),
                                                    literalMnemonicText(toQt(texts_.text("MSG_V_ALL"))));
    model_.showFailure(failure->focus);
    mirrorModel();
    focusEditor(failure->focus);
    if (showAll) showCheckList();
    return;  // no transfer with settings the dialer cannot use
  }
  if (!programming_) return;
  // A backup, if the installer wants one, carries the settings file's name.
  const std::string& settingsFile = model_.document().fileName();
  programming_->setBackupNaming(backupFolder(), settingsFile.empty() ? QString() : QString::fromStdString(settingsFile));
  // Whatever the transfer's outcome, settings and image stay as they are.
  // The unsaved mark follows the file: a dialer that holds the edits is no
  // settings file that does, and the next open of the file would program the
  // old settings back.
  programming_->runDeviceOperation(LinkMode::kWrite, model_.document().image(), texts_.text("PROG_DT"));
}

void MainWindow::onCheckSettings() {
  if (model_.checkSettings(texts_).empty()) {
    if (findings_) findings_->close();  // what it listed is mended
    dialogs_.message(this, toQt(texts_.text("MENU_PROG_CHECK")), toQt(texts_.text("MSG_D_OK")));
    return;
  }
  showCheckList();
}

void MainWindow::showCheckList() {
  std::vector<Finding> findings = model_.checkSettings(texts_);
  const QString title = toQt(texts_.text("MENU_PROG_CHECK")) + QStringLiteral(" (%1)").arg(findings.size());
  showFindings(title, std::move(findings), FindingsSubject::kCheck);
}

void MainWindow::onReadDevice() {
  if (!programming_) return;
  if (!unsavedChangesHandled()) return;  // asked before the transfer: a read that fails changes nothing
  // Only a transfer that brought every block is loaded: anything else would
  // load whatever the image held before.
  readEnded(programming_->runDeviceOperation(LinkMode::kRead, model_.document().image(), texts_.text("READ_DT")));
}

void MainWindow::readEnded(bool completed) {
  const auto failure = model_.readEnded(completed, texts_);
  mirrorModel();
  if (failure) showFailure(*failure);
}

void MainWindow::onVerifyDevice() {
  if (!programming_) return;
  if (!programming_->runDeviceOperation(LinkMode::kRead, model_.document().image(), texts_.text("VER_DT"))) return;
  showVerification();
}

void MainWindow::showVerification() {
  if (findings_) findings_->close();  // the differences of an earlier verify no longer hold

  // The subscriber a difference names is shown before the box, its row after it.
  const VerifyResult result = model_.verify(texts_);
  mirrorModel();
  if (result.allEqual) {
    dialogs_.message(this, toQt(result.caption), toQt(result.text));
    return;
  }
  const bool showAll = dialogs_.messageWithButton(this, toQt(result.caption), toQt(result.text),
                                                  literalMnemonicText(toQt(texts_.text("MSG_V_ALL"))));
  if (result.focus.row >= 1) {
    model_.selectRow(result.focus.row);
    mirrorModel();
  }
  focusEditor(result.focus);
  if (!showAll) return;
  std::vector<Finding> differences = model_.allDifferences(texts_);
  const QString title = toQt(texts_.text("MSG_V_LIST")) + QStringLiteral(" (%1)").arg(differences.size());
  showFindings(title, std::move(differences), FindingsSubject::kVerification);
}

void MainWindow::showFindings(const QString& title, std::vector<Finding> findings, FindingsSubject subject) {
  if (findings_) findings_->close();
  auto* list = new FindingsWindow(title, std::move(findings), subject,
                                  QString::fromStdString(model_.document().fileName()), texts_, dialogs_,
                                  [this](const FocusTarget& focus) { goTo(focus); }, this);
  list->setAttribute(Qt::WA_DeleteOnClose);
  findings_ = list;
  list->show();
}

FindingsWindow* MainWindow::findingsWindow() const { return findings_.data(); }

void MainWindow::goTo(const FocusTarget& focus) {
  model_.showFailure(focus);
  mirrorModel();
  // The list stays open beside the window; the window takes the keyboard.
  raise();
  activateWindow();
  focusEditor(focus);
}

void MainWindow::showFailure(const OperatorMessage& failure) {
  dialogs_.message(this, toQt(failure.caption), toQt(failure.text));
  model_.showFailure(failure.focus);
  mirrorModel();
  focusEditor(failure.focus);
}

void MainWindow::focusEditor(const FocusTarget& focus) {
  using Editor = FocusTarget::Editor;
  QWidget* target = nullptr;
  switch (focus.editor) {
    case Editor::kNone: break;
    case Editor::kPassword: target = Edithaslo; break;
    case Editor::kPhoneModel: target = ComboBoxTypTelefonu; break;
    case Editor::kPin: target = EditPIN; break;
    case Editor::kSmsCentre: target = EditCentrumSMS; break;
    case Editor::kLine7: target = CheckBoxLinia7; break;
    case Editor::kLine6: target = CheckBoxLinia6; break;
    case Editor::kArmingMode: target = ComboBoxUzbrajanie; break;
    case Editor::kMaxEvents: target = SpinEditMaxEvent; break;
    case Editor::kTestTime:
      if (focus.testTime >= 0 && focus.testTime < kTestTimeCount) target = MaskEditTime[focus.testTime];
      break;
    case Editor::kRow: target = StringGridReakcje; break;
    case Editor::kRowEvent: target = ComboBoxWarunek; break;
    case Editor::kSubscriberNumber: target = EditNumer; break;
    case Editor::kRingTime: target = SpinEditDzwonPrzez; break;
    case Editor::kPauseTime: target = SpinEditPrzerwa; break;
    case Editor::kRepeatCount: target = SpinEditIleRazy; break;
  }
  if (focus.row >= 1) StringGridReakcje->scrollToItem(StringGridReakcje->item(focus.row - 1, 1));
  if (!target) return;
  target->setFocus(Qt::OtherFocusReason);
  // The faulty text is selected, so typing the right one replaces it.
  if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

void MainWindow::mirrorModel() {
  daverar::mirrorModel(model_, *this);
  for (QLineEdit* box : MaskEditTime) showTimeBoxState(box);
  showSmsCharactersLeft();
  showUnsavedMark();
}

// Counted in characters as the box shows them: the dialer takes one byte a
// character. A text from a file may be longer than the box lets one type:
// the count goes below zero, as Program will refuse it.
void MainWindow::showSmsCharactersLeft() {
  const int left = kSmsTextMaxLength - static_cast<int>(EditSMS->text().size());
  LabelSMSZostalo->setText(toQt(fillIn(texts_.text("SMS_LEFT"), {std::to_string(left)})));
  QPalette palette = LabelSMSZostalo->parentWidget()->palette();
  if (left < 0) palette.setColor(QPalette::WindowText, Qt::red);
  LabelSMSZostalo->setPalette(palette);
}

// A box that holds no time of day is marked at once, whether a reaction
// uses it or not; one still being typed is judged when the installer leaves it.
void MainWindow::showTimeBoxState(QLineEdit* box) {
  const std::string text = timeBoxText(box);
  const bool incomplete = text.find(' ', 1) != std::string::npos;  // a place after the first left empty
  const bool wrong =
      text != kEmptyTime && !isValidTime(text) && !(incomplete && box->hasFocus());
  QPalette palette = box->parentWidget()->palette();
  if (wrong) palette.setColor(QPalette::Base, QColor(255, 200, 200));
  box->setPalette(palette);
  const QString problem = wrong ? toQt(texts_.text("MSG_D_TIME_FORMAT")) : QString();
  if (box->toolTip() == problem) return;
  box->setToolTip(problem);
  box->setAccessibleDescription(problem);
  hints_->setProblem(box, !problem.isEmpty());
}

}  // namespace daverar
