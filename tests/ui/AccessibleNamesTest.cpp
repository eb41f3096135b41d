// What assistive technology reads for each editor of the main window: the
// accessibility tree walked from the window, every editor named by its label
// or by the caption it stands under, in Polish and after an English language
// file.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <functional>
#include <map>

#include "core/LanguageFile.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"

#include "ShippedLanguage.h"
#include "ShownText.h"

using daverar::shown_text::shown;
using namespace daverar;

namespace {

// The name a screen reader gives a control. Qt on Linux names a combo box
// after its current item and ties its label to it as a relation, which the
// screen reader reads as the box's name; elsewhere the name is the label's.
QString nameOf(QAccessibleInterface* control) {
  if (control->role() == QAccessible::ComboBox) {
    const auto labels = control->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
  }
  return control->text(QAccessible::Name);
}

// The controls the keyboard reaches, found in the accessibility tree, by object name.
std::map<QString, QString> namesInTree(MainWindow& m) {
  std::map<QString, QString> names;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    auto* widget = qobject_cast<QWidget*>(node->object());
    if (widget && widget->window() == &m && widget->isVisibleTo(&m) && (widget->focusPolicy() & Qt::TabFocus) &&
        !widget->focusProxy() && !widget->objectName().isEmpty() &&
        !widget->objectName().startsWith(QLatin1String("qt_"))) {
      names[widget->objectName()] = nameOf(node);
      return;  // a control's own parts (a table's cells, a list's items) are not editors
    }
    for (int i = 0; i < node->childCount(); ++i)
      if (QAccessibleInterface* child = node->child(i)) walk(child);
  };
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&m);
  if (root) walk(root);
  return names;
}

// What each editor should be called, from the language texts as they stand:
// a labelled editor by its label, the others by the captions around them.
std::map<QString, QString> expectedNames(MainWindow& m, const TextTable& texts) {
  std::map<QString, QString> expected;
  for (QLabel* label : m.findChildren<QLabel*>())
    if (label->buddy() && label->buddy()->isVisibleTo(&m)) expected[label->buddy()->objectName()] = shown(label->text());

  const auto text = [&texts](TextKey key) { return toQt(texts.text(key)).trimmed(); };
  for (int i = 0; i < kTestTimeCount; ++i)
    expected[m.MaskEditTime[i]->objectName()] = text("TIME_TEST") + QLatin1Char(' ') + QChar('A' + i);
  expected["StringGridReakcje"] = text("REACTION");
  expected["TabControlTelefony"] = text("AB1");  // a tab bar is called after its current tab
  expected["ButtonEra"] = text("CENTRAL_SMS") + QLatin1Char(' ') + text("OP1_SET");
  expected["ButtonIdea"] = text("CENTRAL_SMS") + QLatin1Char(' ') + text("OP2_SET");
  expected["ButtonPlus"] = text("CENTRAL_SMS") + QLatin1Char(' ') + text("OP3_SET");
  expected["CheckBoxLinia7"] = text("LINE7_FUN");
  expected["CheckBoxLinia6"] = text("LINE6_FUN");
  return expected;
}

}  // namespace

TEST(AccessibleNames, EveryEditorIsNamedByItsLabelInPolishAndAfterAnEnglishFile) {
  shipped_language::StartedIn started("POLSKI");
  ASSERT_TRUE(started.windows);
  MainWindow& m = *started.windows->mainWindow;
  const TextTable& texts = *started.windows->texts;
  m.show();

  // The labels' own words, to compare with what the label says.
  struct LabelText {
    QLabel* label;
    TextKey key;
  };
  const LabelText labels[] = {{m.LabelHaslo, "PASSWORD"}, {m.LabelNumer, "TEL_NO"}, {m.LabelSMS, "SMS_MES"}};
  const auto check = [&](const char* language) {
    SCOPED_TRACE(language);
    const std::map<QString, QString> names = namesInTree(m);
    EXPECT_EQ(names.size(), 29u) << "every editor the keyboard reaches is in the tree";
    const std::map<QString, QString> expected = expectedNames(m, texts);
    for (const auto& [editor, name] : names) {
      SCOPED_TRACE(editor.toStdString());
      EXPECT_FALSE(name.trimmed().isEmpty());
      ASSERT_TRUE(expected.contains(editor)) << "no label and no name of its own";
      EXPECT_EQ(name.trimmed(), expected.at(editor).trimmed());
    }
    for (const auto& [label, key] : labels) EXPECT_EQ(shown(label->text()), toQt(texts.text(key)));
  };
  check("POLSKI");
  EXPECT_EQ(shown(m.LabelHaslo->text()), QStringLiteral("Hasło"));

  // The English section read into the running window, as a second language file.
  const QByteArray english = shipped_language::shippedFileIn("ENGLISH");
  struct BothSinks : LanguageSink {
    TextTable& texts;
    MainWindow& window;
    BothSinks(TextTable& t, MainWindow& w) : texts(t), window(w) {}
    void applyEntry(const KeyEntry& entry, const std::string& value) override {
      texts.set(TextKey(entry), value);
      window.applyEntry(entry, value);
    }
    void presetPort(int) override {}
  } sink(*started.windows->texts, m);
  ASSERT_TRUE(readLanguageFile(std::string_view(english.constData(), static_cast<std::size_t>(english.size())), sink));
  check("ENGLISH");
  EXPECT_EQ(shown(m.LabelHaslo->text()), "Password");
  EXPECT_EQ(nameOf(QAccessible::queryAccessibleInterface(m.StringGridReakcje)), "Reactions");
}
