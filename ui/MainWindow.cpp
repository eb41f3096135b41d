#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QPrinter>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include "core/OptionsFile.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ReportPrinting.h"
#include "platform/TextCodec.h"
#include "ui/FilteredLineEdit.h"
#include "ui/AboutWindow.h"
#include "ui/ProgrammingWindow.h"

namespace daverar {

namespace {

// The window is laid out in pixels at 96 dots per inch, like the dialer's
// other tools; a small sans face keeps every caption inside its place.
constexpr int kClientWidth = 791;
constexpr int kClientHeight = 547;
constexpr int kRowHeight = 18;

QString builtin(std::string_view key) {
  static const TextTable table;
  return toQt(table.text(key));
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

// A time box's text as the settings hold it: a space for each empty place.
std::string timeBoxText(const QLineEdit* edit) {
  QString text = edit->displayText();
  text.replace(QLatin1Char('_'), QLatin1Char(' '));
  return fromQt(text);
}

QComboBox* makeList(QWidget* parent, const char* name, QRect geometry) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(false);
  combo->setGeometry(geometry);
  return combo;
}

QSpinBox* makeSpin(QWidget* parent, const char* name, IntRange range, int value, QRect geometry) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(range.min, range.max);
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

MainWindow::MainWindow(TextTable& texts, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), texts_(texts), dialogs_(dialogs), model_(logicalDpiX() > 0 ? logicalDpiX() : 96) {
  setObjectName("FormMenu");
  setWindowTitle(builtin("PROG_NAME"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  QFont windowFont(QStringLiteral("Liberation Sans"));
  windowFont.setPixelSize(11);
  setFont(windowFont);

  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setAutoFillBackground(true);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Dark));  // the button-shadow colour
  client->setPalette(pal);
  setCentralWidget(client);

  PanelUstawienia = makePanel(client, "PanelUstawienia", {4, 4, 232, 182});
  PanelTest = makePanel(client, "PanelTest", {4, 190, 232, 146});
  PanelSpecjalne = makePanel(client, "PanelSpecjalne", {4, 340, 232, 203});
  PanelAbonenci = makePanel(client, "PanelAbonenci", {240, 4, 547, 170});
  PanelReakcje = makePanel(client, "PanelReakcje", {240, 178, 547, 365});

  buildBasicSettings(PanelUstawienia);
  buildTestTimes(PanelTest);
  buildSpecialFunctions(PanelSpecjalne);
  buildSubscribers(PanelAbonenci);
  buildReactions(PanelReakcje);
  buildMenu();
  buildTextTargets();
  connectEditors();

  // Hints are shown by this window's own rules (see showHint).
  for (QWidget* w : client->findChildren<QWidget*>()) w->installEventFilter(this);

  // Fixed size: the window cannot be resized or maximised.
  adjustSize();
  setFixedSize(sizeHint());

  mirrorModel();  // creating the window ran New settings in the model
}

void MainWindow::buildBasicSettings(QWidget* panel) {
  GroupBoxUstawienia = makeGroup(static_cast<QFrame*>(panel), "GroupBoxUstawienia", builtin("BASIC_SET"));
  QWidget* g = GroupBoxUstawienia;
  LabelHaslo = makeLabel(g, "LabelHaslo", QStringLiteral("Hasło"), {10, 24, 84, 21});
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

void MainWindow::buildTestTimes(QWidget* panel) {
  GroupBoxTest = makeGroup(static_cast<QFrame*>(panel), "GroupBoxTest", builtin("TIME_TEST"));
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

void MainWindow::buildSpecialFunctions(QWidget* panel) {
  GroupBoxSpecjalne = makeGroup(static_cast<QFrame*>(panel), "GroupBoxSpecjalne", builtin("SPECIAL_FUN"));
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

void MainWindow::buildSubscribers(QWidget* panel) {
  GroupBoxAbonenci = makeGroup(static_cast<QFrame*>(panel), "GroupBoxAbonenci", builtin("ABONENTS"));
  QWidget* g = GroupBoxAbonenci;

  TabControlTelefony = new QTabBar(g);
  TabControlTelefony->setObjectName("TabControlTelefony");
  TabControlTelefony->setDrawBase(false);
  TabControlTelefony->setExpanding(false);
  TabControlTelefony->setUsesScrollButtons(true);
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

void MainWindow::buildReactions(QWidget* panel) {
  GroupBoxReakcje = makeGroup(static_cast<QFrame*>(panel), "GroupBoxReakcje", builtin("REACTION"));
  QWidget* g = GroupBoxReakcje;

  // The row editors stand over the table columns they edit.
  const int x1 = 6 + 1 + kColumnWidthsAt96Dpi[0];
  const int x2 = x1 + kColumnWidthsAt96Dpi[1];
  const int x3 = x2 + kColumnWidthsAt96Dpi[2];
  const int x4 = x3 + kColumnWidthsAt96Dpi[3];
  LabelWarunek = makeLabel(g, "LabelWarunek", QStringLiteral("Zdarzenie"), {x1, 18, 108, 16});
  ComboBoxWarunek = makeList(g, "ComboBoxWarunek", {x1, 34, kColumnWidthsAt96Dpi[1] - 2, 22});
  LabelReakcja = makeLabel(g, "LabelReakcja", QStringLiteral("Reakcja"), {x2, 18, 83, 16});
  ComboBoxReakcja = makeList(g, "ComboBoxReakcja", {x2, 34, kColumnWidthsAt96Dpi[2] - 2, 22});
  LabelTelSMS = makeLabel(g, "LabelTelSMS", builtin("CLIPSMS"), {x3, 18, 132, 16});
  ComboBoxTelSMS = makeList(g, "ComboBoxTelSMS", {x3, 34, kColumnWidthsAt96Dpi[3] - 2, 22});
  LabelSMS = makeLabel(g, "LabelSMS", builtin("SMS_MES"), {x4, 18, 152, 16});
  EditSMS = makeFilteredEdit(g, "EditSMS", {x4, 34, kColumnWidthsAt96Dpi[4], 22}, {}, kSmsTextMaxLength);

  // Rows 1..64 under a fixed header row; column 0 numbers the rows and is never selected.
  StringGridReakcje = new QTableWidget(kReactionRowCount, kTableColumnCount, g);
  StringGridReakcje->setObjectName("StringGridReakcje");
  StringGridReakcje->setGeometry(6, 62, g->width() - 12, g->height() - 68);
  StringGridReakcje->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGridReakcje->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGridReakcje->setEditTriggers(QAbstractItemView::NoEditTriggers);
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

  const QBrush fixedCell = palette().brush(QPalette::Button);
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

void MainWindow::buildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");

  auto addItem = [this](QMenu* menu, const char* name, std::string_view key) {
    QAction* action = menu->addAction(literalMnemonicText(builtin(key)));
    action->setObjectName(name);
    action->setMenuRole(QAction::NoRole);
    return action;
  };
  auto addMenu = [bar](const char* name, std::string_view key) {
    QMenu* menu = bar->addMenu(literalMnemonicText(builtin(key)));
    menu->setObjectName(name);
    return menu;
  };

  Plik1 = addMenu("Plik1", "MENU_FILE");
  Nowe1 = addItem(Plik1, "Nowe1", "MENU_NEW");
  Plik1->addSeparator();
  Odczytajustawienia1 = addItem(Plik1, "Odczytajustawienia1", "MENU_READ");
  Zapiszustawienia1 = addItem(Plik1, "Zapiszustawienia1", "MENU_SAVE");
  Zapiszustawieniajako1 = addItem(Plik1, "Zapiszustawieniajako1", "MENU_SAVEAS");
  Plik1->addSeparator();
  Drukuj1 = addItem(Plik1, "Drukuj1", "MENU_PRINT");
  Podgladwydruku1 = addItem(Plik1, "Podgladwydruku1", "MENU_PREVIEW");
  Plik1->addSeparator();
  Zamknij1 = addItem(Plik1, "Zamknij1", "MENU_EXIT");

  Programowanie1 = addMenu("Programowanie1", "MENU_PROG");
  Odczyt1 = addItem(Programowanie1, "Odczyt1", "MENU_PROG_READ");
  Weryfikacja1 = addItem(Programowanie1, "Weryfikacja1", "MENU_PROG_VER");
  Programowanie1->addSeparator();
  Programuj1 = addItem(Programowanie1, "Programuj1", "MENU_PROG_SAVE");

  Pomoc1 = addMenu("Pomoc1", "MENU_HELP");
  Podpowiedzi1 = addItem(Pomoc1, "Podpowiedzi1", "MENU_HINT");
  Podpowiedzi1->setCheckable(true);
  Oprogramie1 = addItem(Pomoc1, "Oprogramie1", "MENU_ABOUT");

  connect(Nowe1, &QAction::triggered, this, &MainWindow::onNewSettings);
  connect(Zamknij1, &QAction::triggered, this, &MainWindow::onExit);
  connect(Programuj1, &QAction::triggered, this, &MainWindow::onProgramDevice);
  connect(Odczyt1, &QAction::triggered, this, &MainWindow::onReadDevice);
  connect(Zapiszustawienia1, &QAction::triggered, this, &MainWindow::onSaveSettings);
  connect(Zapiszustawieniajako1, &QAction::triggered, this, &MainWindow::onSaveSettingsAs);
  connect(Odczytajustawienia1, &QAction::triggered, this, &MainWindow::onOpenSettings);
  connect(Weryfikacja1, &QAction::triggered, this, &MainWindow::onVerifyDevice);
  connect(Podpowiedzi1, &QAction::triggered, this, &MainWindow::onToggleHints);
  connect(Oprogramie1, &QAction::triggered, this, &MainWindow::onAbout);
  connect(Drukuj1, &QAction::triggered, this, &MainWindow::onPrint);
  connect(Podgladwydruku1, &QAction::triggered, this, &MainWindow::onPrintPreview);
}

void MainWindow::buildTextTargets() {
  auto& c = captionTargets_;
  auto label = [](QLabel* l) { return [l](const QString& t) { l->setText(t); }; };
  auto group = [](QGroupBox* g) { return [g](const QString& t) { g->setTitle(literalMnemonicText(t)); }; };
  auto button = [](QAbstractButton* b) { return [b](const QString& t) { b->setText(literalMnemonicText(t)); }; };
  auto action = [](QAction* a) { return [a](const QString& t) { a->setText(literalMnemonicText(t)); }; };
  auto menu = [](QMenu* m) { return [m](const QString& t) { m->setTitle(literalMnemonicText(t)); }; };

  c["PROG_NAME"] = [this](const QString& t) { setWindowTitle(t); };
  c["MENU_FILE"] = menu(Plik1);
  c["MENU_NEW"] = action(Nowe1);
  c["MENU_READ"] = action(Odczytajustawienia1);
  c["MENU_SAVE"] = action(Zapiszustawienia1);
  c["MENU_SAVEAS"] = action(Zapiszustawieniajako1);
  c["MENU_PRINT"] = action(Drukuj1);
  c["MENU_PREVIEW"] = action(Podgladwydruku1);
  c["MENU_EXIT"] = action(Zamknij1);
  c["MENU_PROG"] = menu(Programowanie1);
  c["MENU_PROG_READ"] = action(Odczyt1);
  c["MENU_PROG_VER"] = action(Weryfikacja1);
  c["MENU_PROG_SAVE"] = action(Programuj1);
  c["MENU_HELP"] = menu(Pomoc1);
  c["MENU_HINT"] = action(Podpowiedzi1);
  c["MENU_ABOUT"] = action(Oprogramie1);

  c["BASIC_SET"] = group(GroupBoxUstawienia);
  c["PHONE"] = label(LabelTelefon);
  c["PIN"] = label(LabelPIN);
  c["CENTRAL_SMS"] = label(LabelCentrumSMS);
  c["OP1_SET"] = button(ButtonEra);
  c["OP2_SET"] = button(ButtonIdea);
  c["OP3_SET"] = button(ButtonPlus);
  c["TIME_TEST"] = group(GroupBoxTest);
  c["SPECIAL_FUN"] = group(GroupBoxSpecjalne);
  c["UZB_GDY"] = label(LabelUzbrajanie);
  c["LINE7_FUN"] = button(CheckBoxLinia7);
  c["LINE6_FUN"] = button(CheckBoxLinia6);
  c["VOL_ARMED"] = button(CheckBoxGlosne);
  c["OUT3_FUN"] = button(CheckBoxOut3Time);
  c["TIME_OUT3"] = label(LabelOut3Time);
  c["TIME_SIGNAL"] = label(LabelCzasSyreny);
  c["MAX_EVENT"] = label(LabelMaxEvent);
  c["ABONENTS"] = group(GroupBoxAbonenci);
  c["TEL_NO"] = label(LabelNumer);
  c["CLIP"] = label(LabelDzwonPrzez);
  c["BRAKE"] = label(LabelPrzerwa);
  c["COUNT"] = label(LabelIleRazy);
  c["EVENT"] = label(LabelWarunek);
  c["CLIPSMS"] = label(LabelTelSMS);
  c["SMS_MES"] = label(LabelSMS);

  auto& h = hintTargets_;
  h["HINT_USTAWIENIA"] = {GroupBoxUstawienia};
  h["HINT_TELEFON"] = {ComboBoxTypTelefonu};
  h["HINT_PIN"] = {EditPIN};
  h["HINT_CENTRUM"] = {EditCentrumSMS};
  h["HINT_CENTRUM_OP"] = {ButtonEra, ButtonIdea, ButtonPlus};
  h["HINT_TEST"] = {GroupBoxTest};
  h["HINT_UZBR"] = {CheckBoxGlosne};
  h["HINT_UZB"] = {ComboBoxUzbrajanie};
  h["HINT_LIN7"] = {CheckBoxLinia7};
  h["HINT_LIN6"] = {CheckBoxLinia6};
  h["HINT_OUT3"] = {CheckBoxOut3Time};
  h["HINT_OUT3TIME"] = {SpinEditOut3Time};
  h["HINT_SYRENA"] = {SpinEditCzasSyreny};
  h["HINT_MAXEV"] = {SpinEditMaxEvent};
  h["HINT_ABTEL"] = {EditNumer};
  h["HINT_ABCLIP"] = {SpinEditDzwonPrzez};
  h["HINT_ABPRZERWA"] = {SpinEditPrzerwa};
  h["HINT_ABILOSC"] = {SpinEditIleRazy};
  h["HINT_REZDARZENIE"] = {ComboBoxWarunek};
  h["HINT_REREAKCJA"] = {ComboBoxReakcja};
  h["HINT_RECLIP"] = {ComboBoxTelSMS};
  h["HINT_RESMS"] = {EditSMS};

  for (const auto& [key, widgets] : h)
    for (QWidget* w : widgets) hintDisplay_[w] = false;
}

void MainWindow::applyEntry(const KeyEntry& entry, const std::string& value) {
  model_.applyLanguageEntry(entry, value);

  if (entry.kind == KeyKind::kListFirst || entry.kind == KeyKind::kListNext) {
    mirrorLists();
    return;
  }
  if (entry.kind == KeyKind::kHint) {
    if (auto it = hintTargets_.find(entry.key); it != hintTargets_.end())
      for (QWidget* w : it->second) w->setToolTip(hintToolTip(value));
    return;
  }
  if (entry.key == "REACTION") {
    // One line sets the group title and, through its second entry, the list label.
    if (entry.builtin == "Reakcja") LabelReakcja->setText(toQt(value));
    else GroupBoxReakcje->setTitle(literalMnemonicText(toQt(value)));
  } else if (auto it = captionTargets_.find(entry.key); it != captionTargets_.end()) {
    it->second(toQt(value));
  }
  mirrorHeader();
}

void MainWindow::centreOnScreen() {
  if (QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
  }
}

void MainWindow::setHintDisplayTime(int milliseconds) {
  hintDisplayMs_ = milliseconds;
  for (QWidget* w : findChildren<QWidget*>()) w->setToolTipDuration(milliseconds);
}

void MainWindow::newSettings() {
  model_.newSettings();
  mirrorModel();
}

void MainWindow::onNewSettings() { newSettings(); }

void MainWindow::onExit() { close(); }

// ---- the operator's edits ------------------------------------------------

void MainWindow::connectEditors() {
  // Every edit goes through the model's setter for it; the model holds the rules.
  auto text = [this](QLineEdit* edit, void (MainWindowModel::*set)(std::string_view)) {
    connect(edit, &QLineEdit::textChanged, this, [this, set](const QString& t) { (model_.*set)(fromQt(t)); });
  };
  text(Edithaslo, &MainWindowModel::setPassword);
  text(EditPIN, &MainWindowModel::setPin);
  text(EditCentrumSMS, &MainWindowModel::setSmsCentre);
  for (int i = 0; i < kTestTimeCount; ++i) {
    QLineEdit* edit = MaskEditTime[i];
    connect(edit, &QLineEdit::textChanged, this, [this, edit, i] { model_.setTestTime(i, timeBoxText(edit)); });
  }

  // List choices count only when the operator makes them ("activated"), not when the program selects.
  connect(ComboBoxTypTelefonu, &QComboBox::activated, this, [this](int i) { model_.choosePhoneModel(i); });
  connect(ComboBoxUzbrajanie, &QComboBox::activated, this, [this](int i) { model_.chooseArmingMode(i); });
  auto check = [this](QCheckBox* box, void (MainWindowModel::*set)(bool)) {
    connect(box, &QCheckBox::toggled, this, [this, set](bool on) { (model_.*set)(on); });
  };
  check(CheckBoxLinia7, &MainWindowModel::setLine7Delayed);
  check(CheckBoxLinia6, &MainWindowModel::setLine6AllDay);
  check(CheckBoxGlosne, &MainWindowModel::setLoudArming);
  check(CheckBoxOut3Time, &MainWindowModel::setOut3Timed);
  auto spin = [this](QSpinBox* box, void (MainWindowModel::*set)(int)) {
    connect(box, &QSpinBox::valueChanged, this, [this, set](int v) { (model_.*set)(v); });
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
  connect(SpinEditDzwonPrzez, &QSpinBox::valueChanged, this, [this](int v) { model_.setRingTime(v); });
  connect(SpinEditPrzerwa, &QSpinBox::valueChanged, this, [this](int v) { model_.setPauseTime(v); });
  connect(SpinEditIleRazy, &QSpinBox::valueChanged, this, [this](int v) { model_.setRepeatCount(v); });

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

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    if (auto* widget = qobject_cast<QWidget*>(watched)) return showHint(widget, event);
  }
  if (watched == StringGridReakcje && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    model_.deleteCurrentRow();  // with or without modifier keys
    mirrorModel();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Whether a hint shows is decided by the nearest control, the pointed one
// included, that has a display setting of its own; its text is the nearest
// non-empty hint text on the way out.
bool MainWindow::showHint(QWidget* widget, QEvent* event) {
  bool display = false;
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto it = hintDisplay_.find(w); it != hintDisplay_.end()) {
      display = it->second;
      break;
    }
  }
  QString text;
  for (QWidget* w = widget; w && text.isEmpty(); w = w->parentWidget()) text = w->toolTip();

  auto* help = static_cast<QHelpEvent*>(event);
  if (display && !text.isEmpty())
    QToolTip::showText(help->globalPos(), text, widget, {}, hintDisplayMs_);
  else
    QToolTip::hideText();
  return true;
}

void MainWindow::onAbout() {
  if (about_) about_->exec();
}

void MainWindow::onProgramDevice() {
  if (auto failure = model_.encode(texts_)) {
    showFailure(*failure);
    return;  // no transfer with settings the dialer cannot use
  }
  if (!programming_) return;
  // Whatever the transfer's outcome, settings and image stay as they are.
  programming_->runDeviceOperation(LinkMode::kWrite, model_.document().image(), texts_.text("PROG_DT"));
}

void MainWindow::onReadDevice() {
  if (!programming_) return;
  // Only a transfer that brought every block is loaded: anything else would
  // load whatever the image held before.
  const bool completed =
      programming_->runDeviceOperation(LinkMode::kRead, model_.document().image(), texts_.text("READ_DT"));
  const auto failure = model_.readEnded(completed, texts_);
  mirrorModel();
  if (failure) showFailure(*failure);
}

void MainWindow::onVerifyDevice() {
  if (!programming_) return;
  if (!programming_->runDeviceOperation(LinkMode::kRead, model_.document().image(), texts_.text("VER_DT"))) return;

  // The subscriber a difference names is shown before the box, its row after it.
  const VerifyResult result = model_.verify(texts_);
  mirrorModel();
  dialogs_.message(this, toQt(result.caption), toQt(result.text));
  if (result.allEqual) return;
  if (result.focus.row >= 1) {
    model_.selectRow(result.focus.row);
    mirrorModel();
  }
  focusEditor(result.focus);
}

void MainWindow::showFailure(const EncodeFailure& failure) {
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

// ---- settings files --------------------------------------------------------

namespace {

// "Pliki ustawień [*.MVL]|*.MVL|Wszyskie pliki [*.*]|*.*" as two filter entries.
QStringList settingsFileFilters() {
  return {QStringLiteral("Pliki ustawień [*.MVL] (*.MVL *.mvl)"), QStringLiteral("Wszyskie pliki [*.*] (*)")};
}
const QString kSettingsSuffix = QStringLiteral("MVL");

}  // namespace

void MainWindow::onSaveSettings() {
  if (model_.document().fileName().empty()) {
    const QString name = dialogs_.saveFileName(this, settingsFileFilters(), kSettingsSuffix, {});
    if (name.isEmpty()) return;  // cancelled: nothing written
    writeSettingsFile(name);
    return;
  }
  writeSettingsFile(QString::fromStdString(model_.document().fileName()));
}

void MainWindow::onSaveSettingsAs() {
  const QString name =
      dialogs_.saveFileName(this, settingsFileFilters(), kSettingsSuffix, QString::fromStdString(model_.document().fileName()));
  if (name.isEmpty()) return;
  writeSettingsFile(name);
}

// Written to a temporary file that replaces the old one only when complete:
// a failed save leaves the old file as it was.
bool MainWindow::writeSettingsFile(const QString& path) {
  QString reason;
  if (writeWholeFile(path, model_.document().fileData(), &reason)) {
    model_.document().savedAs(path.toStdString());
    return true;
  }
  dialogs_.error(this, windowTitle(),
                 QStringLiteral("Nie można zapisać pliku „%1”:\n%2").arg(QDir::toNativeSeparators(path), reason));
  return false;
}

void MainWindow::onOpenSettings() {
  const QString name =
      dialogs_.openFileName(this, settingsFileFilters(), kSettingsSuffix, QString::fromStdString(model_.document().fileName()));
  if (name.isEmpty()) return;
  QString reason;
  const auto data = readWholeFile(name, &reason, kSettingsFileLimit);
  if (!data) {
    dialogs_.error(this, windowTitle(),
                   QStringLiteral("Nie można odczytać pliku „%1”:\n%2").arg(QDir::toNativeSeparators(name), reason));
    return;
  }
  if (auto error = model_.openSettings(bytesOf(*data), name.toStdString())) {
    // Nothing of the file is taken: the window keeps its settings and file name.
    dialogs_.error(this, windowTitle(),
                   QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(name), toQt(*error)));
    return;
  }
  mirrorModel();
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
  QString reason;
  if (!daverar::printSettingsReport(*printer, model_.document(), texts_, &reason))
    dialogs_.error(this, windowTitle(),
                   QStringLiteral("Nie można wydrukować raportu.\n%1\n%2")
                       .arg(printer->outputFileName().isEmpty() ? printer->printerName()
                                                                : QDir::toNativeSeparators(printer->outputFileName()),
                            reason));
}

// ---- hints and the options file ------------------------------------------

void MainWindow::setProgrammingWindow(ProgrammingWindow* window) {
  programming_ = window;
  connect(programming_, &ProgrammingWindow::portChangedByOperator, this, &MainWindow::saveOptions);
}

bool MainWindow::hintsOn() const { return Podpowiedzi1->isChecked(); }

void MainWindow::applyHintSwitch(bool on) {
  Podpowiedzi1->setChecked(on);
  for (auto& [widget, display] : hintDisplay_) display = on;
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
    QString reason;
    if (const auto data = readWholeFile(optionsFilePath_, &reason, kOptionsFileLimit)) {
      options = parseOptions(bytesOf(*data));
    } else {
      dialogs_.error(this, windowTitle(),
                     QStringLiteral("Nie można odczytać pliku opcji „%1”:\n%2")
                         .arg(QDir::toNativeSeparators(optionsFilePath_), reason));
    }
  }
  if (programming_) programming_->selectPortIndex(options.portIndex);
  applyHintSwitch(options.hintsOn);
  optionsLoaded_ = true;
}

void MainWindow::saveOptions() {
  if (!optionsLoaded_ || optionsFilePath_.isEmpty()) return;
  const Options options{hintsOn(), programming_ ? programming_->selectedPortIndex() : 0};
  QString reason;
  if (writeWholeFile(optionsFilePath_, formatOptions(options), &reason)) return;
  dialogs_.error(this, windowTitle(),
                 QStringLiteral("Nie można zapisać pliku opcji „%1”:\n%2")
                     .arg(QDir::toNativeSeparators(QFileInfo(optionsFilePath_).absoluteFilePath()), reason));
}

// ---- mirroring the model into the widgets -------------------------------

namespace {

void setItems(QComboBox* combo, const std::vector<std::string>& items, int index) {
  const QSignalBlocker block(combo);
  QStringList texts;
  for (const std::string& item : items) texts << toQt(item);
  bool same = combo->count() == texts.size();
  for (int i = 0; same && i < texts.size(); ++i) same = combo->itemText(i) == texts[i];
  if (!same) {
    combo->clear();
    combo->addItems(texts);
  }
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void setText(QLineEdit* edit, const std::string& text) {
  const QSignalBlocker block(edit);
  const QString qtext = toQt(text);
  if (edit->text() != qtext) edit->setText(qtext);
}

void setValue(QSpinBox* spin, int value) {
  const QSignalBlocker block(spin);
  spin->setValue(value);
}

void setChecked(QCheckBox* check, bool on) {
  const QSignalBlocker block(check);
  check->setChecked(on);
}

}  // namespace

void MainWindow::mirrorLists() {
  const DialerSettings& s = model_.settings();
  setItems(ComboBoxTypTelefonu, model_.lists().phoneModels, s.phoneModel);
  setItems(ComboBoxUzbrajanie, model_.lists().armingModes, s.armingMode);

  {
    const QSignalBlocker block(TabControlTelefony);
    const auto& captions = model_.lists().tabCaptions;
    while (TabControlTelefony->count() > static_cast<int>(captions.size()))
      TabControlTelefony->removeTab(TabControlTelefony->count() - 1);
    for (std::size_t i = 0; i < captions.size(); ++i) {
      const QString caption = literalMnemonicText(toQt(captions[i]));
      if (static_cast<int>(i) < TabControlTelefony->count()) TabControlTelefony->setTabText(static_cast<int>(i), caption);
      else TabControlTelefony->addTab(caption);
    }
    TabControlTelefony->setCurrentIndex(model_.currentSubscriber - 1);
  }
  mirrorRowEditors();
}

void MainWindow::mirrorHeader() {
  for (int c = 0; c < kTableColumnCount; ++c)
    StringGridReakcje->horizontalHeaderItem(c)->setText(toQt(model_.header[c]));
}

void MainWindow::mirrorTable() {
  mirrorHeader();
  for (int c = 0; c < kTableColumnCount; ++c) StringGridReakcje->setColumnWidth(c, model_.columnWidths[c]);
  for (int r = 0; r < kReactionRowCount; ++r) {
    const ReactionRow& row = model_.settings().reactions[r];
    const std::string* cells[] = {&row.event, &row.reaction, &row.target, &row.smsText};
    for (int c = 1; c < kTableColumnCount; ++c) {
      const QString text = toQt(*cells[c - 1]);
      QTableWidgetItem* item = StringGridReakcje->item(r, c);
      if (item->text() != text) item->setText(text);
    }
  }
  const QSignalBlocker block(StringGridReakcje);
  if (StringGridReakcje->currentRow() != model_.currentRow - 1)
    StringGridReakcje->setCurrentCell(model_.currentRow - 1, 1);
}

void MainWindow::mirrorSubscriberEditors() {
  {
    const QSignalBlocker block(TabControlTelefony);
    TabControlTelefony->setCurrentIndex(model_.currentSubscriber - 1);
  }
  setText(EditNumer, model_.subscriberEditors.number);
  setValue(SpinEditDzwonPrzez, model_.subscriberEditors.ringTime);
  setValue(SpinEditPrzerwa, model_.subscriberEditors.pauseTime);
  setValue(SpinEditIleRazy, model_.subscriberEditors.repeatCount);
}

void MainWindow::mirrorRowEditors() {
  setItems(ComboBoxWarunek, model_.lists().events, model_.rowEditors.eventIndex);
  setItems(ComboBoxReakcja, model_.lists().reactions, model_.rowEditors.reactionIndex);
  setItems(ComboBoxTelSMS, model_.targetList(), model_.rowEditors.targetIndex);
  setText(EditSMS, model_.rowEditors.smsText);
}

void MainWindow::mirrorModel() {
  const DialerSettings& s = model_.settings();
  setText(Edithaslo, s.password);
  setText(EditPIN, s.pin);
  setText(EditCentrumSMS, s.smsCentre);
  for (int i = 0; i < kTestTimeCount; ++i) {
    if (timeBoxText(MaskEditTime[i]) == s.testTimes[i]) continue;
    const QSignalBlocker block(MaskEditTime[i]);
    MaskEditTime[i]->setText(toQt(s.testTimes[i]));
  }
  setChecked(CheckBoxLinia7, s.line7Delayed);
  setChecked(CheckBoxLinia6, s.line6AllDay);
  setChecked(CheckBoxGlosne, s.loudArming);
  setChecked(CheckBoxOut3Time, s.out3Timed);
  setValue(SpinEditMaxEvent, s.maxEventsPerHour);
  setValue(SpinEditOut3Time, s.out3Time);
  setValue(SpinEditCzasSyreny, s.signalTime);
  mirrorLists();
  mirrorSubscriberEditors();
  mirrorTable();
}

}  // namespace daverar
