#include "ui/MainWindowForm.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <utility>
#include <vector>

#include "core/MainWindowModel.h"
#include "core/TextTable.h"
#include "platform/TextCodec.h"
#include "ui/FilteredLineEdit.h"
#include "ui/Mnemonics.h"

namespace daverar {

namespace {

// The window is laid out in pixels at 96 dots per inch, like the dialer's
// other tools; a small sans face keeps every caption inside its place.
constexpr int kClientWidth = 791;
constexpr int kClientHeight = 547;
constexpr int kRowHeight = 18;

QString builtin(TextKey key) {
  static const TextTable table;
  return toQt(table.text(key));
}

// The key every desktop editor gives a file command, first, so the menu shows
// it on every desktop; the desktop's own bindings for the command, where they
// differ (Save as and Quit have none on some desktops), work beside it.
QList<QKeySequence> commandKeys(QKeySequence::StandardKey standard, const QKeySequence& key) {
  QList<QKeySequence> keys{key};
  for (const QKeySequence& own : QKeySequence::keyBindings(standard))
    if (own != key && !keys.contains(own)) keys.append(own);
  return keys;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);  // captions come from the language file: never markup
  label->setGeometry(geometry);
  return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, QRect geometry) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(geometry);
  return edit;
}

// What the operator may type into the number, SMS-centre and PIN boxes.
const QString kNumberCharacters = QStringLiteral("0123456789+");
const QString kDigits = QStringLiteral("0123456789");

FilteredLineEdit* makeFilteredEdit(QWidget* parent, const char* name, QRect geometry, const QString& allowed,
                                   int limit) {
  auto* edit = new FilteredLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(geometry);
  edit->setAllowedCharacters(allowed);
  edit->setTypedLengthLimit(limit);
  return edit;
}

QComboBox* makeList(QWidget* parent, const char* name, QRect geometry) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(false);
  combo->setGeometry(geometry);
  return combo;
}

// A spin box that lets a number above its range be typed (Qt's own refuses
// the key that would pass the maximum), so that leaving the box can make any
// number typed the nearest limit: "99" in a box of 10..60 becomes 60, not 10.
class NearestLimitSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

  QValidator::State validate(QString& text, int& pos) const override {
    const QValidator::State own = QSpinBox::validate(text, pos);
    if (own != QValidator::Invalid) return own;
    const QString typed = text.trimmed();
    const bool digitsOnly =
        !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
    // No more digits than the largest value has: a box is no place for a long number.
    return digitsOnly && typed.size() <= QString::number(maximum()).size() ? QValidator::Intermediate : own;
  }

  void fixup(QString& text) const override {
    bool isNumber = false;
    const int typed = text.trimmed().toInt(&isNumber);
    if (isNumber)
      text = QString::number(std::clamp(typed, minimum(), maximum()));
    else
      QSpinBox::fixup(text);
  }
};

QSpinBox* makeSpin(QWidget* parent, const char* name, IntRange range, int value, QRect geometry) {
  auto* spin = new NearestLimitSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(range.min, range.max);
  // A number typed outside the range and left there becomes the nearest limit, not the value before it.
  spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  spin->setValue(value);
  spin->setGeometry(geometry);
  return spin;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* check = new QCheckBox(literalMnemonicText(text), parent);
  check->setObjectName(name);
  check->setGeometry(geometry);
  return check;
}

QGroupBox* makeGroup(QFrame* panel, const char* name, const QString& title) {
  auto* group = new QGroupBox(literalMnemonicText(title), panel);
  group->setObjectName(name);
  group->setGeometry(panel->rect().adjusted(3, 2, -3, -3));
  return group;
}

// A raised panel in the button-face colour behind each group.
QFrame* makePanel(QWidget* parent, const char* name, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setGeometry(geometry);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  panel->setPalette(pal);
  return panel;
}

// The subscriber group's decoration: a hand-held phone.
QPixmap phonePicture() {
  QPixmap pixmap(56, 92);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.setBrush(QColor(70, 80, 95));
  p.drawRoundedRect(QRectF(8, 4, 40, 84), 8, 8);
  p.drawRect(QRectF(36, 0, 4, 6));  // aerial
  p.setBrush(QColor(160, 200, 150));
  p.drawRect(QRectF(13, 14, 30, 24));  // display
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(215, 215, 215));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) p.drawEllipse(QRectF(14 + col * 10, 45 + row * 10, 7, 6));
  return pixmap;
}

}  // namespace

std::string timeBoxText(const QLineEdit* edit) {
  QString text = edit->displayText();
  text.replace(QLatin1Char('_'), QLatin1Char(' '));
  return fromQt(text);
}

void MainWindowForm::setupForm(QMainWindow* window) {
  window->setWindowTitle(builtin("PROG_NAME"));

  QFont windowFont(QStringLiteral("Liberation Sans"));
  windowFont.setPixelSize(11);
  window->setFont(windowFont);

  auto* client = new QWidget(window);
  client->setObjectName("ClientArea");
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setAutoFillBackground(true);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Dark));  // the button-shadow colour
  client->setPalette(pal);
  window->setCentralWidget(client);
  ClientArea = client;

  PanelUstawienia = makePanel(client, "PanelUstawienia", {4, 4, 232, 182});
  PanelTest = makePanel(client, "PanelTest", {4, 190, 232, 146});
  PanelSpecjalne = makePanel(client, "PanelSpecjalne", {4, 340, 232, 203});
  PanelAbonenci = makePanel(client, "PanelAbonenci", {240, 4, 547, 170});
  PanelReakcje = makePanel(client, "PanelReakcje", {240, 178, 547, 365});

  buildBasicSettings(PanelUstawienia);
  buildTestTimes(PanelTest);
  buildSpecialFunctions(PanelSpecjalne);
  buildSubscribers(PanelAbonenci);
  buildReactions(PanelReakcje, window);
  buildMenu(window);
  linkLabelsToEditors();
  orderTabs();
  nameUnlabelledEditors();
}

void MainWindowForm::buildBasicSettings(QFrame* panel) {
  GroupBoxUstawienia = makeGroup(panel, "GroupBoxUstawienia", builtin("BASIC_SET"));
  QWidget* g = GroupBoxUstawienia;
  LabelHaslo = makeLabel(g, "LabelHaslo", builtin("PASSWORD"), {10, 24, 84, 21});
  Edithaslo = makeFilteredEdit(g, "Edithaslo", {98, 24, 116, 21}, {}, kPasswordMaxLength);
  LabelTelefon = makeLabel(g, "LabelTelefon", builtin("PHONE"), {10, 50, 84, 21});
  ComboBoxTypTelefonu = makeList(g, "ComboBoxTypTelefonu", {98, 50, 116, 21});
  LabelPIN = makeLabel(g, "LabelPIN", builtin("PIN"), {10, 76, 84, 21});
  EditPIN = makeFilteredEdit(g, "EditPIN", {98, 76, 116, 21}, kDigits, kPinMaxLength);
  LabelCentrumSMS = makeLabel(g, "LabelCentrumSMS", builtin("CENTRAL_SMS"), {10, 102, 84, 21});
  EditCentrumSMS = makeFilteredEdit(g, "EditCentrumSMS", {98, 102, 116, 21}, kNumberCharacters, 0);

  auto makeButton = [g](const char* name, const QString& text, int x) {
    auto* button = new QPushButton(literalMnemonicText(text), g);
    button->setObjectName(name);
    button->setGeometry(x, 134, 64, 25);
    return button;
  };
  ButtonEra = makeButton("ButtonEra", builtin("OP1_SET"), 10);
  ButtonIdea = makeButton("ButtonIdea", builtin("OP2_SET"), 80);
  ButtonPlus = makeButton("ButtonPlus", builtin("OP3_SET"), 150);
}

void MainWindowForm::buildTestTimes(QFrame* panel) {
  GroupBoxTest = makeGroup(panel, "GroupBoxTest", builtin("TIME_TEST"));
  static const char* const kLabelNames[] = {"LabelA", "LabelB", "LabelC", "LabelD",
                                            "LabelE", "LabelF", "LabelG", "LabelH"};
  static const char* const kEditNames[] = {"MaskEditTimeA", "MaskEditTimeB", "MaskEditTimeC", "MaskEditTimeD",
                                           "MaskEditTimeE", "MaskEditTimeF", "MaskEditTimeG", "MaskEditTimeH"};
  for (int i = 0; i < kTestTimeCount; ++i) {
    const int x = (i % 2) ? 118 : 14;
    const int y = 24 + (i / 2) * 27;
    LabelTime[i] = makeLabel(GroupBoxTest, kLabelNames[i], QStringLiteral("[%1]").arg(QChar('A' + i)),
                             {x, y, 26, 21});
    MaskEditTime[i] = makeEdit(GroupBoxTest, kEditNames[i], {x + 28, y, 56, 21});
    // Digits in the four places, "_" for an empty place, the colon fixed.
    MaskEditTime[i]->setInputMask(QStringLiteral("00:00;_"));
  }
}

void MainWindowForm::buildSpecialFunctions(QFrame* panel) {
  GroupBoxSpecjalne = makeGroup(panel, "GroupBoxSpecjalne", builtin("SPECIAL_FUN"));
  QWidget* g = GroupBoxSpecjalne;
  LabelUzbrajanie = makeLabel(g, "LabelUzbrajanie", builtin("UZB_GDY"), {10, 24, 84, 21});
  ComboBoxUzbrajanie = makeList(g, "ComboBoxUzbrajanie", {98, 24, 116, 21});
  CheckBoxLinia7 = makeCheck(g, "CheckBoxLinia7", builtin("LINE7_FUN"), {10, 56, 204, 20});
  CheckBoxLinia6 = makeCheck(g, "CheckBoxLinia6", builtin("LINE6_FUN"), {10, 80, 204, 20});
  LabelMaxEvent = makeLabel(g, "LabelMaxEvent", builtin("MAX_EVENT"), {10, 112, 148, 21});
  SpinEditMaxEvent = makeSpin(g, "SpinEditMaxEvent", kMaxEventsRange, 30, {160, 112, 54, 21});

  // These belong to the group but the dialer model in use has no such functions: never shown.
  CheckBoxGlosne = makeCheck(g, "CheckBoxGlosne", builtin("VOL_ARMED"), {10, 140, 204, 20});
  CheckBoxOut3Time = makeCheck(g, "CheckBoxOut3Time", builtin("OUT3_FUN"), {10, 140, 204, 20});
  LabelOut3Time = makeLabel(g, "LabelOut3Time", builtin("TIME_OUT3"), {10, 164, 148, 21});
  SpinEditOut3Time = makeSpin(g, "SpinEditOut3Time", kOut3TimeRange, 20, {160, 164, 54, 21});
  LabelCzasSyreny = makeLabel(g, "LabelCzasSyreny", builtin("TIME_SIGNAL"), {10, 164, 148, 21});
  SpinEditCzasSyreny = makeSpin(g, "SpinEditCzasSyreny", kSignalTimeRange, 30, {160, 164, 54, 21});
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxGlosne, CheckBoxOut3Time, LabelOut3Time,
                                                    SpinEditOut3Time, LabelCzasSyreny, SpinEditCzasSyreny})
    w->hide();
}

void MainWindowForm::buildSubscribers(QFrame* panel) {
  GroupBoxAbonenci = makeGroup(panel, "GroupBoxAbonenci", builtin("ABONENTS"));
  QWidget* g = GroupBoxAbonenci;

  TabControlTelefony = new QTabBar(g);
  TabControlTelefony->setObjectName("TabControlTelefony");
  TabControlTelefony->setDrawBase(false);
  TabControlTelefony->setExpanding(false);
  TabControlTelefony->setUsesScrollButtons(true);
  TabControlTelefony->setFocusPolicy(Qt::TabFocus);  // reached by Tab, the arrows then choose the subscriber
  // Eight tabs side by side: tighter than the style's default padding so all of them fit.
  TabControlTelefony->setStyleSheet(QStringLiteral(
      "QTabBar::tab { padding: 2px 5px; margin-top: 2px;"
      " border: 1px solid palette(mid); border-bottom: none;"
      " border-top-left-radius: 3px; border-top-right-radius: 3px; background: palette(button); }"
      "QTabBar::tab:selected { margin-top: 0px; padding-bottom: 4px; background: palette(window); }"));
  TabControlTelefony->setGeometry(8, 18, 525, 22);

  // The page under the tabs that the four subscriber editors sit on.
  TabPageTelefony = new QFrame(g);
  TabPageTelefony->setObjectName("TabPageTelefony");
  TabPageTelefony->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  TabPageTelefony->setGeometry(8, 39, 525, 120);
  QWidget* page = TabPageTelefony;

  LabelNumer = makeLabel(page, "LabelNumer", builtin("TEL_NO"), {12, 12, 110, 21});
  EditNumer = makeFilteredEdit(page, "EditNumer", {126, 12, 150, 21}, kNumberCharacters, kNumberMaxLength);
  LabelDzwonPrzez = makeLabel(page, "LabelDzwonPrzez", builtin("CLIP"), {12, 39, 110, 21});
  SpinEditDzwonPrzez = makeSpin(page, "SpinEditDzwonPrzez", kRingTimeRange, 60, {126, 39, 52, 21});
  LabelSek1 = makeLabel(page, "LabelSek1", QStringLiteral("[s]"), {184, 39, 24, 21});
  LabelPrzerwa = makeLabel(page, "LabelPrzerwa", builtin("BRAKE"), {12, 66, 110, 21});
  SpinEditPrzerwa = makeSpin(page, "SpinEditPrzerwa", kPauseTimeRange, 30, {126, 66, 52, 21});
  LabelSek2 = makeLabel(page, "LabelSek2", QStringLiteral("[s]"), {184, 66, 24, 21});
  LabelIleRazy = makeLabel(page, "LabelIleRazy", builtin("COUNT"), {12, 93, 110, 21});
  SpinEditIleRazy = makeSpin(page, "SpinEditIleRazy", kRepeatCountRange, 3, {126, 93, 52, 21});

  ImageTelefon = new QLabel(page);
  ImageTelefon->setObjectName("ImageTelefon");
  ImageTelefon->setPixmap(phonePicture());
  ImageTelefon->setAlignment(Qt::AlignCenter);
  ImageTelefon->setGeometry(420, 10, 90, 100);
}

void MainWindowForm::buildReactions(QFrame* panel, const QMainWindow* window) {
  GroupBoxReakcje = makeGroup(panel, "GroupBoxReakcje", builtin("REACTION"));
  QWidget* g = GroupBoxReakcje;

  const QString reactionLabel = toQt(std::string(builtinText("REACTION", KeyEntry::kSecondEntry)));

  // The row editors stand over the table columns they edit.
  const int x1 = 6 + 1 + kColumnWidthsAt96Dpi[0];
  const int x2 = x1 + kColumnWidthsAt96Dpi[1];
  const int x3 = x2 + kColumnWidthsAt96Dpi[2];
  const int x4 = x3 + kColumnWidthsAt96Dpi[3];
  LabelWarunek = makeLabel(g, "LabelWarunek", builtin("EVENT"), {x1, 18, 108, 16});
  ComboBoxWarunek = makeList(g, "ComboBoxWarunek", {x1, 34, kColumnWidthsAt96Dpi[1] - 2, 22});
  LabelReakcja = makeLabel(g, "LabelReakcja", reactionLabel, {x2, 18, 83, 16});
  ComboBoxReakcja = makeList(g, "ComboBoxReakcja", {x2, 34, kColumnWidthsAt96Dpi[2] - 2, 22});
  LabelTelSMS = makeLabel(g, "LabelTelSMS", builtin("CLIPSMS"), {x3, 18, 132, 16});
  ComboBoxTelSMS = makeList(g, "ComboBoxTelSMS", {x3, 34, kColumnWidthsAt96Dpi[3] - 2, 22});
  // The SMS box's label shares its column with the count of characters left, as phones show it.
  constexpr int kLeftWidth = 56;
  LabelSMS = makeLabel(g, "LabelSMS", builtin("SMS_MES"), {x4, 18, kColumnWidthsAt96Dpi[4] - kLeftWidth, 16});
  LabelSMSZostalo =
      makeLabel(g, "LabelSMSZostalo", QString(), {x4 + kColumnWidthsAt96Dpi[4] - kLeftWidth, 18, kLeftWidth, 16});
  LabelSMSZostalo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditSMS = makeFilteredEdit(g, "EditSMS", {x4, 34, kColumnWidthsAt96Dpi[4], 22}, {}, kSmsTextMaxLength);

  // Rows 1..64 under a fixed header row; column 0 numbers the rows and is never selected.
  StringGridReakcje = new QTableWidget(kReactionRowCount, kTableColumnCount, g);
  StringGridReakcje->setObjectName("StringGridReakcje");
  StringGridReakcje->setGeometry(6, 62, g->width() - 12, g->height() - 68);
  StringGridReakcje->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGridReakcje->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGridReakcje->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Arrows and Page Up/Down move within the table; Tab leaves it, as in the rest of the form.
  StringGridReakcje->setTabKeyNavigation(false);
  StringGridReakcje->setShowGrid(true);
  StringGridReakcje->setWordWrap(false);
  StringGridReakcje->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGridReakcje->verticalHeader()->hide();
  StringGridReakcje->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGridReakcje->verticalHeader()->setMinimumSectionSize(kRowHeight);
  StringGridReakcje->verticalHeader()->setDefaultSectionSize(kRowHeight);
  QHeaderView* header = StringGridReakcje->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setFixedHeight(kRowHeight + 2);
  header->setStretchLastSection(false);

  const QBrush fixedCell = window->palette().brush(QPalette::Button);
  for (int r = 0; r < kReactionRowCount; ++r) {
    auto* number = new QTableWidgetItem(QString::number(r + 1));
    number->setFlags(Qt::ItemIsEnabled);
    number->setBackground(fixedCell);
    StringGridReakcje->setItem(r, 0, number);
    for (int c = 1; c < kTableColumnCount; ++c) {
      auto* cell = new QTableWidgetItem();
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      StringGridReakcje->setItem(r, c, cell);
    }
  }
  for (int c = 0; c < kTableColumnCount; ++c) StringGridReakcje->setHorizontalHeaderItem(c, new QTableWidgetItem());
}

void MainWindowForm::buildMenu(QMainWindow* window) {
  QMenuBar* bar = window->menuBar();
  bar->setObjectName("MainMenu1");

  auto addItem = [](QMenu* menu, const char* name, TextKey key) {
    QAction* action = menu->addAction(literalMnemonicText(builtin(key)));
    action->setObjectName(name);
    action->setMenuRole(QAction::NoRole);
    return action;
  };
  auto addMenu = [bar](const char* name, TextKey key) {
    QMenu* menu = bar->addMenu(literalMnemonicText(builtin(key)));
    menu->setObjectName(name);
    return menu;
  };

  Plik1 = addMenu("Plik1", "MENU_FILE");
  Nowe1 = addItem(Plik1, "Nowe1", "MENU_NEW");
  Nowe1->setShortcuts(commandKeys(QKeySequence::New, Qt::CTRL | Qt::Key_N));
  Plik1->addSeparator();
  Odczytajustawienia1 = addItem(Plik1, "Odczytajustawienia1", "MENU_READ");
  Odczytajustawienia1->setShortcuts(commandKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
  Otworzobraz1 = addItem(Plik1, "Otworzobraz1", "MENU_OPEN_IMAGE");
  Zapiszustawienia1 = addItem(Plik1, "Zapiszustawienia1", "MENU_SAVE");
  Zapiszustawienia1->setShortcuts(commandKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
  Zapiszustawieniajako1 = addItem(Plik1, "Zapiszustawieniajako1", "MENU_SAVEAS");
  Zapiszustawieniajako1->setShortcuts(commandKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  Plik1->addSeparator();
  Drukuj1 = addItem(Plik1, "Drukuj1", "MENU_PRINT");
  Drukuj1->setShortcuts(commandKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P));
  Podgladwydruku1 = addItem(Plik1, "Podgladwydruku1", "MENU_PREVIEW");
  Plik1->addSeparator();
  Zamknij1 = addItem(Plik1, "Zamknij1", "MENU_EXIT");
  Zamknij1->setShortcuts(commandKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));

  Edycja1 = addMenu("Edycja1", "MENU_EDIT");
  Cofnij1 = addItem(Edycja1, "Cofnij1", "MENU_UNDO");
  Cofnij1->setShortcuts(commandKeys(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z));
  Ponow1 = addItem(Edycja1, "Ponow1", "MENU_REDO");
  QList<QKeySequence> redoKeys = commandKeys(QKeySequence::Redo, Qt::CTRL | Qt::Key_Y);
  if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z))) redoKeys.append(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  Ponow1->setShortcuts(redoKeys);

  Programowanie1 = addMenu("Programowanie1", "MENU_PROG");
  Odczyt1 = addItem(Programowanie1, "Odczyt1", "MENU_PROG_READ");
  Weryfikacja1 = addItem(Programowanie1, "Weryfikacja1", "MENU_PROG_VER");
  Programowanie1->addSeparator();
  Sprawdz1 = addItem(Programowanie1, "Sprawdz1", "MENU_PROG_CHECK");
  Programuj1 = addItem(Programowanie1, "Programuj1", "MENU_PROG_SAVE");

  Pomoc1 = addMenu("Pomoc1", "MENU_HELP");
  Podpowiedzi1 = addItem(Pomoc1, "Podpowiedzi1", "MENU_HINT");
  Podpowiedzi1->setCheckable(true);
  Oprogramie1 = addItem(Pomoc1, "Oprogramie1", "MENU_ABOUT");
}

// Each label names its editor: Alt and the label's key go to the editor, and
// assistive technology reads the label as the editor's name. A buddied label
// reads "&" as the key's marker, so its text is held in that form from here on.
void MainWindowForm::linkLabelsToEditors() {
  const std::pair<QLabel*, QWidget*> pairs[] = {
      {LabelHaslo, Edithaslo},           {LabelTelefon, ComboBoxTypTelefonu},
      {LabelPIN, EditPIN},               {LabelCentrumSMS, EditCentrumSMS},
      {LabelUzbrajanie, ComboBoxUzbrajanie}, {LabelMaxEvent, SpinEditMaxEvent},
      {LabelOut3Time, SpinEditOut3Time}, {LabelCzasSyreny, SpinEditCzasSyreny},
      {LabelNumer, EditNumer},           {LabelDzwonPrzez, SpinEditDzwonPrzez},
      {LabelPrzerwa, SpinEditPrzerwa},   {LabelIleRazy, SpinEditIleRazy},
      {LabelWarunek, ComboBoxWarunek},   {LabelReakcja, ComboBoxReakcja},
      {LabelTelSMS, ComboBoxTelSMS},     {LabelSMS, EditSMS},
  };
  for (const auto& [label, editor] : pairs) {
    label->setText(literalMnemonicText(label->text()));
    label->setBuddy(editor);
  }
}

// Tab goes down the left column's groups, then down the right column's, each
// group's controls in reading order. In the reaction group the table comes
// before the row editors above it: a row is chosen first, and Tab then goes
// on to that row's event, reaction, target and SMS text.
void MainWindowForm::orderTabs() {
  std::vector<QWidget*> order = {Edithaslo, ComboBoxTypTelefonu, EditPIN, EditCentrumSMS,
                                 ButtonEra, ButtonIdea, ButtonPlus};
  order.insert(order.end(), MaskEditTime.begin(), MaskEditTime.end());
  order.insert(order.end(), {ComboBoxUzbrajanie, CheckBoxLinia7, CheckBoxLinia6, SpinEditMaxEvent, CheckBoxGlosne,
                             CheckBoxOut3Time, SpinEditOut3Time, SpinEditCzasSyreny,
                             TabControlTelefony, EditNumer, SpinEditDzwonPrzez, SpinEditPrzerwa, SpinEditIleRazy,
                             StringGridReakcje, ComboBoxWarunek, ComboBoxReakcja, ComboBoxTelSMS, EditSMS});
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The subscriber tabs need no name of their own: a tab bar is read by its
// current tab's caption, which says which subscriber the editors show.
void MainWindowForm::nameUnlabelledEditors() {
  const auto caption = [](const QString& marked) { return shownText(marked).trimmed(); };
  const QString testTimes = caption(GroupBoxTest->title());
  for (int i = 0; i < kTestTimeCount; ++i)
    MaskEditTime[i]->setAccessibleName(testTimes + QLatin1Char(' ') + QChar('A' + i));
  StringGridReakcje->setAccessibleName(caption(GroupBoxReakcje->title()));
  // A button fills the SMS centre with its operator's number.
  const QString centre = caption(LabelCentrumSMS->text());
  for (QPushButton* button : {ButtonEra, ButtonIdea, ButtonPlus})
    button->setAccessibleName(centre + QLatin1Char(' ') + caption(button->text()));
}

}  // namespace daverar
