#include "ui/FindingsWindow.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "ui/Mnemonics.h"

namespace daverar {

FindingsWindow::FindingsWindow(const QString& title, std::vector<Finding> findings, const TextTable& texts,
                               Dialogs& dialogs, GoTo goTo, QWidget* parent)
    : QDialog(parent), findings_(std::move(findings)), texts_(texts), dialogs_(dialogs), goTo_(std::move(goTo)) {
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

// The lines as saved, the columns set apart by a bar, each line wrapped
// within the page and pages broken between lines.
bool FindingsWindow::printLines(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  QFont font = painter.font();
  font.setPointSize(10);
  painter.setFont(font);
  const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  int y = 0;
  bool first = true;
  for (const QString& line : textLines()) {
    QString shown = line;
    shown.replace(QLatin1Char('\t'), QStringLiteral("  |  "));
    if (first) {
      QFont bold = font;
      bold.setBold(true);
      painter.setFont(bold);
    }
    const int flags = Qt::AlignLeft | Qt::TextWordWrap;
    const QRect needed = painter.boundingRect(QRect(0, 0, page.width(), page.height()), flags, shown);
    if (y > 0 && y + needed.height() > page.height()) {
      if (!printer.newPage()) return false;
      y = 0;
    }
    painter.drawText(QRect(0, y, page.width(), needed.height()), flags, shown);
    y += needed.height() + (first ? needed.height() : needed.height() / 4);
    if (first) painter.setFont(font);
    first = false;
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
