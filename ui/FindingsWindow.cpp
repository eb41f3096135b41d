#include "ui/FindingsWindow.h"

#include <algorithm>
#include <optional>

#include <QAbstractItemView>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/SettingsReport.h"
#include "core/TransferProgress.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ReportPrinting.h"
#include "platform/TextCodec.h"
#include "ui/Mnemonics.h"

namespace daverar {

// ---- placement ---------------------------------------------------------------

namespace list_placement {

namespace {

int overlap(const QRect& a, const QRect& b) {
  const QRect common = a.intersected(b);
  return common.isEmpty() ? 0 : common.width() * common.height();
}

// `size` at `at`, moved into `area` where it fits there.
QRect within(QPoint at, QSize size, const QRect& area) {
  at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
  at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
  return {at, size};
}

}  // namespace

QRect besideOwner(QSize list, QSize minimum, const QRect& owner, const QRect& screen) {
  list = list.boundedTo(screen.size()).expandedTo(minimum);
  struct Side {
    int room;
    bool across;  // beside it left or right; else below or above it
    bool after;   // right or below
  };
  const Side sides[] = {{screen.right() - owner.right(), true, true},
                        {owner.left() - screen.left(), true, false},
                        {screen.bottom() - owner.bottom(), false, true},
                        {owner.top() - screen.top(), false, false}};
  // The list on a side, as deep as the side's room allows.
  const auto on = [&](const Side& side) {
    if (side.across) {
      const int width = std::min(list.width(), side.room);
      const int x = side.after ? owner.right() + 1 : owner.left() - width;
      return within({x, owner.top()}, {width, list.height()}, QRect(x, screen.top(), width, screen.height()));
    }
    const int height = std::min(list.height(), side.room);
    const int y = side.after ? owner.bottom() + 1 : owner.top() - height;
    return within({owner.left(), y}, {list.width(), height}, QRect(screen.left(), y, screen.width(), height));
  };
  for (const Side& side : sides)
    if (side.room >= (side.across ? list.width() : list.height())) return on(side);
  std::optional<QRect> best;
  for (const Side& side : sides) {
    if (side.room < (side.across ? minimum.width() : minimum.height())) continue;
    const QRect placed = on(side);
    if (!best || placed.width() * placed.height() > best->width() * best->height()) best = placed;
  }
  if (best) return *best;
  // Against one edge of the screen or another, the owner's top or left edge kept where it can be.
  const QRect atEdges[] = {within({screen.right(), owner.top()}, list, screen),
                           within({screen.left(), owner.top()}, list, screen),
                           within({owner.left(), screen.bottom()}, list, screen),
                           within({owner.left(), screen.top()}, list, screen)};
  return *std::min_element(std::begin(atEdges), std::end(atEdges),
                           [&](const QRect& a, const QRect& b) { return overlap(a, owner) < overlap(b, owner); });
}

QRect clearOfField(const QRect& list, QSize minimum, const QRect& field, const QRect& screen) {
  if (!list.intersects(field)) return list;
  // The parts of the screen right of, left of, below and above the field.
  const QRect sides[] = {QRect(QPoint(field.right() + 1, screen.top()), screen.bottomRight()),
                         QRect(screen.topLeft(), QPoint(field.left() - 1, screen.bottom())),
                         QRect(QPoint(screen.left(), field.bottom() + 1), screen.bottomRight()),
                         QRect(screen.topLeft(), QPoint(screen.right(), field.top() - 1))};
  std::optional<QRect> best;
  const auto better = [&](const QRect& a) {
    if (!best) return true;
    const bool whole = a.size() == list.size();
    const bool bestWhole = best->size() == list.size();
    if (whole != bestWhole) return whole;
    if (whole) return (a.topLeft() - list.topLeft()).manhattanLength() <
                      (best->topLeft() - list.topLeft()).manhattanLength();
    return a.width() * a.height() > best->width() * best->height();
  };
  for (const QRect& side : sides) {
    if (side.width() < minimum.width() || side.height() < minimum.height()) continue;
    const QRect placed = within(list.topLeft(), list.size().boundedTo(side.size()), side);
    if (better(placed)) best = placed;
  }
  if (best) return *best;
  // No side has room: beside the field where most of the list is on screen.
  const QSize size = minimum.expandedTo(list.size().boundedTo(screen.size()));
  const QRect beside[] = {
      QRect(QPoint(field.right() + 1, std::clamp(list.top(), screen.top(), screen.bottom() + 1 - size.height())), size),
      QRect(QPoint(field.left() - size.width(), std::clamp(list.top(), screen.top(), screen.bottom() + 1 - size.height())),
            size),
      QRect(QPoint(std::clamp(list.left(), screen.left(), screen.right() + 1 - size.width()), field.bottom() + 1), size),
      QRect(QPoint(std::clamp(list.left(), screen.left(), screen.right() + 1 - size.width()), field.top() - size.height()),
            size)};
  return *std::max_element(std::begin(beside), std::end(beside), [&](const QRect& a, const QRect& b) {
    return overlap(a, screen) < overlap(b, screen);
  });
}

}  // namespace list_placement

FindingsWindow::FindingsWindow(const QString& title, std::vector<Finding> findings, FindingsSubject subject,
                               const QString& settingsFile, const TextTable& texts, Dialogs& dialogs, GoTo goTo,
                               QWidget* parent)
    : QDialog(parent),
      findings_(std::move(findings)),
      subject_(subject),
      settingsFile_(settingsFile),
      texts_(texts),
      dialogs_(dialogs),
      goTo_(std::move(goTo)) {
  setObjectName("FormLista");
  setWindowTitle(title);
  setModal(false);
  for (const Finding& f : findings_)
    if (f.kind == Finding::Kind::kDifference) withValues_ = true;

  table_ = new QTableWidget(this);
  table_->setObjectName("ListaUwag");
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A long note wraps within the column the window leaves it, its line growing.
  table_->setWordWrap(true);
  table_->verticalHeader()->hide();
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->installEventFilter(this);
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { goToLine(row); });

  // No button takes Enter: in the list it goes to the line's field.
  auto button = [this](const char* name, TextKey key) {
    auto* b = new QPushButton(literalMnemonicText(toQt(texts_.text(key))), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  print_ = button("ButtonDrukuj", "LIST_PRINT");
  save_ = button("ButtonZapisz", "LIST_SAVE");
  close_ = button("ButtonZamknij", "LIST_CLOSE");
  connect(print_, &QPushButton::clicked, this, &FindingsWindow::onPrint);
  connect(save_, &QPushButton::clicked, this, &FindingsWindow::onSave);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(print_);
  buttons->addWidget(save_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addLayout(buttons);
  assignMnemonics(this);

  fillTable();

  // Wide enough for the columns, within the screen; a dozen lines high.
  int width = table_->frameWidth() * 2 + 40;
  width += contentWidth_;
  int height = table_->horizontalHeader()->height() + 12 * table_->verticalHeader()->defaultSectionSize() + 80;
  if (const QScreen* s = parent ? parent->screen() : screen()) {
    width = std::min(width, s->availableGeometry().width() * 9 / 10);
    height = std::min(height, s->availableGeometry().height() * 8 / 10);
  }
  resize(std::max(width, 480), height);
}

QStringList FindingsWindow::columnHeadings() const {
  if (withValues_)
    return {toQt(texts_.text("LIST_FIELD")), toQt(texts_.text("LIST_WINDOW")), toQt(texts_.text("LIST_DIALER")),
            toQt(texts_.text("LIST_NOTE"))};
  return {toQt(texts_.text("LIST_FIELD")), toQt(texts_.text("LIST_NOTE"))};
}

QStringList FindingsWindow::columnsOf(const Finding& f) const {
  if (withValues_) return {toQt(f.text), toQt(f.windowValue), toQt(f.dialerValue), toQt(f.note)};
  return {toQt(f.text), toQt(f.note)};
}

void FindingsWindow::fillTable() {
  const QStringList headings = columnHeadings();
  table_->setColumnCount(static_cast<int>(headings.size()));
  table_->setHorizontalHeaderLabels(headings);
  table_->setRowCount(static_cast<int>(findings_.size()));
  for (int row = 0; row < static_cast<int>(findings_.size()); ++row) {
    const QStringList columns = columnsOf(findings_[static_cast<std::size_t>(row)]);
    for (int c = 0; c < columns.size(); ++c) table_->setItem(row, c, new QTableWidgetItem(columns[c]));
  }
  table_->resizeColumnsToContents();
  contentWidth_ = 0;
  for (int c = 0; c < table_->columnCount(); ++c) contentWidth_ += table_->columnWidth(c);
  // Every column in view, never a sideways scroll: the column of longer texts
  // (the note beside values, the message in a list of problems) takes what the
  // others leave and wraps its lines; the others keep to their contents.
  QHeaderView* header = table_->horizontalHeader();
  header->setStretchLastSection(false);
  const int last = table_->columnCount() - 1;
  const int wrapping = withValues_ ? last : 0;
  for (int c = 0; c <= last; ++c)
    header->setSectionResizeMode(c, c == wrapping ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  if (!findings_.empty()) table_->setCurrentCell(0, 0);
}

QStringList FindingsWindow::textLines() const {
  QStringList lines{windowTitle(), columnHeadings().join(QLatin1Char('\t'))};
  for (const Finding& f : findings_) lines << columnsOf(f).join(QLatin1Char('\t'));
  return lines;
}

void FindingsWindow::goToLine(int row) {
  if (row < 0 || row >= static_cast<int>(findings_.size()) || !goTo_) return;
  goTo_(findings_[static_cast<std::size_t>(row)].focus);
  keepClearOfFocusedField();
  // The owner took the keyboard and came to the front; the list stays in
  // sight beside it (window systems that keep a dialog over its owner do so anyway).
  raise();
}

QWidget* FindingsWindow::owner() const { return parentWidget() ? parentWidget()->window() : nullptr; }

// The window system's frame around the list; before the list is shown, as
// large as the owner's.
QSize FindingsWindow::frameMargins() const {
  const QWidget* framed = isVisible() ? this : owner();
  return framed ? framed->frameGeometry().size() - framed->size() : QSize();
}

void FindingsWindow::setFrame(const QRect& frame) {
  resize(frame.size() - frameMargins());
  move(frame.topLeft());  // a window's position is its frame's
}

void FindingsWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (placed_ || !owner() || !owner()->screen()) return;
  placed_ = true;
  const QSize margins = frameMargins();
  setFrame(list_placement::besideOwner(size() + margins, minimumSizeHint() + margins, owner()->frameGeometry(),
                                       owner()->screen()->availableGeometry()));
  keepClearOfFocusedField();  // the field the owner showed before the list
}

// The field the owner focused, as the operator sees it: the current line of
// a table, the whole of any other editor.
void FindingsWindow::keepClearOfFocusedField() {
  QWidget* window = owner();
  QWidget* field = window ? window->focusWidget() : nullptr;
  if (!field || !isVisible() || !window->screen()) return;
  QRect area = field->rect();
  QWidget* mappedFrom = field;
  if (auto* view = qobject_cast<QAbstractItemView*>(field); view && view->currentIndex().isValid()) {
    const QRect cell = view->visualRect(view->currentIndex());
    mappedFrom = view->viewport();
    area = QRect(0, cell.top(), mappedFrom->width(), cell.height()).intersected(mappedFrom->rect());
  }
  const QRect onScreen(mappedFrom->mapToGlobal(area.topLeft()), area.size());
  const QRect frame = frameGeometry();
  const QRect placed = list_placement::clearOfField(frame, minimumSizeHint() + frameMargins(), onScreen,
                                                     window->screen()->availableGeometry());
  if (placed != frame) setFrame(placed);
}

bool FindingsWindow::eventFilter(QObject* watched, QEvent* event) {
  // The lines take their heights once the columns have their new widths.
  if (watched == table_ && event->type() == QEvent::Resize)
    QMetaObject::invokeMethod(table_, &QTableWidget::resizeRowsToContents, Qt::QueuedConnection);
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      goToLine(table_->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- printing and saving ---------------------------------------------------

void FindingsWindow::onPrint() {
  QPrinter printer(QPrinter::HighResolution);
  if (!dialogs_.choosePrinter(this, printer)) return;  // cancelled: nothing printed
  if (printLines(printer)) return;
  const QString output = printer.outputFileName().isEmpty() ? printer.printerName()
                                                            : QDir::toNativeSeparators(printer.outputFileName());
  dialogs_.error(this, windowTitle(), toQt(texts_.text("MSG_F_PRINT")) + QStringLiteral("\n%1").arg(output));
}

QStringList FindingsWindow::printHeading() const {
  QString file = toQt(texts_.text("LIST_PRINT_FILE"));
  // The name goes in after conversion: a path may hold letters the language file's code page has not.
  file.replace(QStringLiteral("%1"), settingsFile_.isEmpty() ? toQt(texts_.text("MSG_Q_UNTITLED"))
                                                              : QDir::toNativeSeparators(settingsFile_));
  return {file, toQt(fillIn(texts_.text("LIST_PRINT_DATE"), {fromQt(printDate())})),
          toQt(subject_ == FindingsSubject::kVerification ? texts_.text("LIST_PRINT_VERIFY")
                                                          : texts_.text("LIST_PRINT_CHECK"))};
}

// The caption in bold and the heading under it, then the lines as saved, the
// columns set apart by a bar; each line wrapped within the report's margins,
// and pages broken between lines.
bool FindingsWindow::printLines(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const PageMargins margins = reportMargins(printer.logicalDpiX(), printer.logicalDpiY());
  const QRect page(margins.horizontal, margins.vertical, std::max(printer.width() - 2 * margins.horizontal, 1),
                   std::max(printer.height() - 2 * margins.vertical, 1));
  // The report's face, so that the program's printouts look alike.
  const QFont font(QStringLiteral("Times New Roman"), 10);
  QFont bold = font;
  bold.setBold(true);
  const int lineHeight = QFontMetrics(font, &printer).height();

  struct PrintLine {
    QString text;
    bool bold;
    int spaceAfter;
  };
  const QStringList lines = textLines();
  std::vector<PrintLine> printed{{lines.first(), true, lineHeight / 4}};
  const QStringList heading = printHeading();
  for (int i = 0; i < heading.size(); ++i) printed.push_back({heading[i], false, i + 1 == heading.size() ? lineHeight : 0});
  for (int i = 1; i < lines.size(); ++i) {
    QString shown = lines[i];
    shown.replace(QLatin1Char('\t'), QStringLiteral("  |  "));
    printed.push_back({shown, false, lineHeight / 4});
  }

  const int flags = Qt::AlignLeft | Qt::TextWordWrap;
  int y = page.top();
  for (const PrintLine& line : printed) {
    painter.setFont(line.bold ? bold : font);
    const QRect needed = painter.boundingRect(QRect(page.left(), 0, page.width(), page.height()), flags, line.text);
    if (y > page.top() && y + needed.height() > page.bottom() + 1) {
      if (!printer.newPage()) return false;
      y = page.top();
    }
    painter.drawText(QRect(page.left(), y, page.width(), needed.height()), flags, line.text);
    y += needed.height() + line.spaceAfter;
  }
  return painter.end();
}

void FindingsWindow::onSave() {
  const QStringList filters{toQt(texts_.text("MSG_F_FILTER_TXT")) + QStringLiteral(" (*.txt *.TXT)"),
                            toQt(texts_.text("MSG_F_FILTER_ALL")) + QStringLiteral(" (*)")};
  const QString name = dialogs_.saveFileName(this, filters, QStringLiteral("txt"), QString());
  if (name.isEmpty()) return;  // cancelled: nothing written
  const QByteArray text = (textLines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  const Result<> written = writeWholeFile(name, bytesOf(text));
  if (written) return;
  dialogs_.error(this, windowTitle(),
                 toQt(texts_.text("MSG_F_SAVE")) +
                     QStringLiteral(" „%1”:\n%2").arg(QDir::toNativeSeparators(name), written.error()));
}

}  // namespace daverar
