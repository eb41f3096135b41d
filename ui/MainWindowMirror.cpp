/*
 * Copies the model's values into the form's controls without running any editing rule. Each small
 * setter blocks the control's signals while it writes, and most skip the write when the control
 * already shows the value, so repeated mirroring changes only what moved. mirrorModel writes the
 * plain settings first, then calls mirrorLists (the list editors, the subscriber tabs and the row
 * editors), the subscriber editors and the table, in that order. The tabs must exist before a
 * current tab can be chosen.
 */
#include "ui/MainWindowMirror.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>

#include "platform/TextCodec.h"

namespace daverar {

namespace {

// Rebuilds the list only when its texts differ, so an unchanged list keeps its items. An index
// outside the list clears the selection: with three items, index 3 or -1 both give -1.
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
  // Returning early keeps the cursor of a box that already shows this text.
  if (edit->text() == qtext) return;
  edit->setText(qtext);
  // A loaded text is shown from its start (setText leaves the cursor at the
  // end, which scrolls a long SMS text to its last words); a box being typed
  // in keeps its cursor.
  if (!edit->hasFocus()) edit->setCursorPosition(0);
}

void setValue(QSpinBox* spin, int value) {
  const QSignalBlocker block(spin);
  spin->setValue(value);
}

void setChecked(QCheckBox* check, bool on) {
  const QSignalBlocker block(check);
  check->setChecked(on);
}

// The three combo boxes get their lists here as well as their choices, so new lists from
// mirrorLists reach the row editors.
void mirrorRowEditors(const MainWindowModel& model, MainWindowForm& f) {
  setItems(f.ComboBoxWarunek, model.lists().events, model.rowEditors.eventIndex);
  setItems(f.ComboBoxReakcja, model.lists().reactions, model.rowEditors.reactionIndex);
  setItems(f.ComboBoxTelSMS, model.targetList(), model.rowEditors.targetIndex);
  setText(f.EditSMS, model.rowEditors.smsText);
}

void mirrorSubscriberEditors(const MainWindowModel& model, MainWindowForm& f) {
  {
    const QSignalBlocker block(f.TabControlTelefony);
    // The model counts subscribers from 1 and the tabs from 0: subscriber 1 is tab 0.
    f.TabControlTelefony->setCurrentIndex(model.currentSubscriber - 1);
  }
  setText(f.EditNumer, model.subscriberEditors.number);
  setValue(f.SpinEditDzwonPrzez, model.subscriberEditors.ringTime);
  setValue(f.SpinEditPrzerwa, model.subscriberEditors.pauseTime);
  setValue(f.SpinEditIleRazy, model.subscriberEditors.repeatCount);
}

}  // namespace

void mirrorLists(const MainWindowModel& model, MainWindowForm& f) {
  const DialerSettings& s = model.settings();
  setItems(f.ComboBoxTypTelefonu, model.lists().phoneModels, s.phoneModel);
  setItems(f.ComboBoxUzbrajanie, model.lists().armingModes, s.armingMode);

  {
    const QSignalBlocker block(f.TabControlTelefony);
    const auto& captions = model.lists().tabCaptions;
    // Drops surplus tabs from the end, renames the ones that stay and appends any missing. With
    // four tabs and three captions, the last tab goes and the other three are renamed.
    while (f.TabControlTelefony->count() > static_cast<int>(captions.size()))
      f.TabControlTelefony->removeTab(f.TabControlTelefony->count() - 1);
    for (std::size_t i = 0; i < captions.size(); ++i) {
      const QString caption = literalMnemonicText(toQt(captions[i]));
      if (static_cast<int>(i) < f.TabControlTelefony->count())
        f.TabControlTelefony->setTabText(static_cast<int>(i), caption);
      else
        f.TabControlTelefony->addTab(caption);
    }
    // Set again once the tab count fits the captions, since the index may not have existed before.
    f.TabControlTelefony->setCurrentIndex(model.currentSubscriber - 1);
  }
  mirrorRowEditors(model, f);
}

void mirrorHeader(const MainWindowModel& model, MainWindowForm& f) {
  // Every column must already have a header item, because it is used without a null check.
  for (int c = 0; c < kTableColumnCount; ++c)
    f.StringGridReakcje->horizontalHeaderItem(c)->setText(toQt(model.header[c]));
}

namespace {

void mirrorTable(const MainWindowModel& model, MainWindowForm& f) {
  mirrorHeader(model, f);
  for (int c = 0; c < kTableColumnCount; ++c) f.StringGridReakcje->setColumnWidth(c, model.columnWidths[c]);
  for (int r = 0; r < kReactionRowCount; ++r) {
    const ReactionRow& row = model.settings().reactions[r];
    // Column 0 is not filled from the model. Columns 1 onward take these four texts in order, so
    // column c shows cells[c - 1].
    const std::string* cells[] = {&row.event, &row.reaction, &row.target, &row.smsText};
    for (int c = 1; c < kTableColumnCount; ++c) {
      const QString text = toQt(*cells[c - 1]);
      QTableWidgetItem* item = f.StringGridReakcje->item(r, c);
      if (item->text() != text) item->setText(text);
    }
  }
  // Only the move of the current cell is blocked; the cell texts above are written with signals
  // on.
  const QSignalBlocker block(f.StringGridReakcje);
  // The model's row is 1-based. The selection is moved only when its row differs, and it lands on
  // column 1.
  if (f.StringGridReakcje->currentRow() != model.currentRow - 1)
    f.StringGridReakcje->setCurrentCell(model.currentRow - 1, 1);
}

}  // namespace

void mirrorModel(const MainWindowModel& model, MainWindowForm& f) {
  const DialerSettings& s = model.settings();
  setText(f.Edithaslo, s.password);
  setText(f.EditPIN, s.pin);
  setText(f.EditCentrumSMS, s.smsCentre);
  for (int i = 0; i < kTestTimeCount; ++i) {
    // Compared through timeBoxText so that a box whose empty places read as spaces matches the
    // settings' text and is left untouched.
    if (timeBoxText(f.MaskEditTime[i]) == s.testTimes[i]) continue;
    const QSignalBlocker block(f.MaskEditTime[i]);
    f.MaskEditTime[i]->setText(toQt(s.testTimes[i]));
  }
  setChecked(f.CheckBoxLinia7, s.line7Delayed);
  setChecked(f.CheckBoxLinia6, s.line6AllDay);
  setChecked(f.CheckBoxGlosne, s.loudArming);
  setChecked(f.CheckBoxOut3Time, s.out3Timed);
  setValue(f.SpinEditMaxEvent, s.maxEventsPerHour);
  setValue(f.SpinEditOut3Time, s.out3Time);
  setValue(f.SpinEditCzasSyreny, s.signalTime);
  mirrorLists(model, f);
  mirrorSubscriberEditors(model, f);
  mirrorTable(model, f);
}

}  // namespace daverar
