// Every list item the installer chooses from is readable whole: in its closed
// box and in the reaction table's cells, in both sections of the shipped
// language file.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "support/ScriptedDialogs.h"
#include "ui/StartUp.h"

using namespace daverar;

namespace {

// The width a closed box gives the text of its current item.
int textRoomOf(QComboBox* box) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = box->isEditable();
  option.frame = box->hasFrame();
  const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
  return field.width() - 2;  // the label is drawn one pixel inside the field on each side
}

// The width a table cell gives its text.
int textRoomOf(QTableWidget* table, int column) {
  const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
  return table->columnWidth(column) - 2 * margin;
}

// A full-length international number on every subscriber, typed as an installer types it.
constexpr char kLongestNumber[] = "+420601234567890";

}  // namespace

TEST(ListFit, LongestItemOfEveryListIsReadableWhole) {
  QFile shipped(QStringLiteral(DAVERAR_SOURCE_DIR "/lang/Jezyk.DAN"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray shippedBytes = shipped.readAll();

  for (const char* language : {"POLSKI", "ENGLISH"}) {
    SCOPED_TRACE(language);
    QByteArray data = shippedBytes;
    data.replace("DEF_LENG=POLSKI", QByteArray("DEF_LENG=") + language);
    QTemporaryDir dir;
    {
      QFile f(dir.filePath("Jezyk.DAN"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(data);
    }
    ScriptedDialogs dialogs;
    auto w = startUp(dialogs, dir.path());
    ASSERT_NE(w, nullptr);
    MainWindow& m = *w->mainWindow;
    m.show();

    for (int k = 0; k < m.TabControlTelefony->count(); ++k) {
      m.TabControlTelefony->setCurrentIndex(k);
      m.EditNumer->selectAll();
      QTest::keyClicks(m.EditNumer, kLongestNumber);
    }
    ASSERT_TRUE(m.ComboBoxTelSMS->itemText(7).endsWith(kLongestNumber));

    for (QComboBox* box : {m.ComboBoxTypTelefonu, m.ComboBoxUzbrajanie, m.ComboBoxWarunek, m.ComboBoxReakcja,
                           m.ComboBoxTelSMS, w->programming->findChild<QComboBox*>("ComboBoxRS")}) {
      ASSERT_NE(box, nullptr);
      ASSERT_GT(box->count(), 0) << box->objectName().toStdString();
      const QFontMetrics metrics(box->font());
      for (int i = 0; i < box->count(); ++i)
        EXPECT_LE(metrics.horizontalAdvance(box->itemText(i)), textRoomOf(box))
            << box->objectName().toStdString() << ": " << box->itemText(i).toStdString();
    }

    // Each list's items as they stand in the table, row after row, and the headings above them.
    QTableWidget* table = m.StringGridReakcje;
    const QFontMetrics cellMetrics(table->font());
    const QFontMetrics headerMetrics(table->horizontalHeader()->font());
    const int lists[][2] = {{1, m.ComboBoxWarunek->count()}, {2, m.ComboBoxReakcja->count()},
                            {3, m.ComboBoxTelSMS->count()}};
    for (const auto& [column, count] : lists) {
      for (int i = 0; i < count; ++i) {
        QComboBox* box = column == 1 ? m.ComboBoxWarunek : column == 2 ? m.ComboBoxReakcja : m.ComboBoxTelSMS;
        table->setCurrentCell(i, column);
        box->setCurrentIndex(i);
        emit box->activated(i);
        const QString shown = table->item(i, column)->text();
        EXPECT_EQ(shown, box->itemText(i));
        EXPECT_LE(cellMetrics.horizontalAdvance(shown), textRoomOf(table, column))
            << "column " << column << ": " << shown.toStdString();
      }
    }
    for (int column = 0; column < table->columnCount(); ++column) {
      const QString heading = table->horizontalHeaderItem(column)->text();
      EXPECT_LE(headerMetrics.horizontalAdvance(heading), textRoomOf(table, column)) << heading.toStdString();
    }
  }
}
