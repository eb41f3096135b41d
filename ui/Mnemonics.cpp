#include "ui/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>

namespace daverar {

namespace {

// How good a character is as a key; lower is better.
enum Tier { kWordStart, kLetter, kDigit, kOtherScript, kNone };

Tier tierOf(const QString& text, qsizetype i) {
  const QChar c = text[i];
  if (!c.isLetterOrNumber()) return kNone;
  if (c.unicode() >= 0x80) {
    // Latin letters with marks (ą, ś, ł) are typed with AltGr where keyboards
    // have them at all, so Alt cannot reach them; other scripts' letters are
    // typed plainly on their own keyboards.
    return c.isLetter() && c.script() != QChar::Script_Latin ? kOtherScript : kNone;
  }
  if (c.isDigit()) return kDigit;
  return i == 0 || !text[i - 1].isLetterOrNumber() ? kWordStart : kLetter;
}

// The keys a text offers, best first, each key once (at its best place).
struct Candidate {
  QChar key;  // upper case
  int position;
};

std::vector<Candidate> candidatesOf(const QString& text, const QString& taken) {
  // A menu item's text may carry its shortcut after a tab; the key comes from the text before it.
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  const qsizetype end = tab < 0 ? text.size() : tab;
  std::vector<std::pair<Tier, Candidate>> found;
  for (qsizetype i = 0; i < end; ++i)
    if (const Tier tier = tierOf(text, i); tier != kNone)
      found.push_back({tier, {text[i].toUpper(), static_cast<int>(i)}});
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Candidate> candidates;
  QString seen = taken;
  for (const auto& [tier, c] : found) {
    if (seen.contains(c.key)) continue;
    seen += c.key;
    candidates.push_back(c);
  }
  return candidates;
}

// Gives text `i` a key, where that takes moving other texts to other keys of
// theirs: the fewest moves, found breadth first (a shortest augmenting path).
bool giveKey(std::size_t i, const std::vector<std::vector<Candidate>>& candidates, std::map<QChar, std::size_t>& owner,
             std::vector<int>& chosen) {
  struct Step {
    std::size_t from;  // the text that wants the key
    QChar key;         // held by the text this step reaches
  };
  std::map<std::size_t, Step> reachedBy;
  std::vector<std::size_t> queue{i};
  QString tried;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const std::size_t u = queue[next];
    for (std::size_t c = 0; c < candidates[u].size(); ++c) {
      const QChar key = candidates[u][c].key;
      if (tried.contains(key)) continue;
      tried += key;
      const auto held = owner.find(key);
      if (held == owner.end()) {
        // A free key: each text on the way back takes the key of the one after it.
        std::size_t v = u;
        QChar k = key;
        for (;;) {
          owner[k] = v;
          const auto& own = candidates[v];
          chosen[v] = static_cast<int>(std::find_if(own.begin(), own.end(), [k](const Candidate& o) { return o.key == k; }) -
                                       own.begin());
          if (v == i) return true;
          const Step step = reachedBy.at(v);
          v = step.from;
          k = step.key;
        }
      }
      if (held->second != i && !reachedBy.contains(held->second)) {
        reachedBy.emplace(held->second, Step{u, key});
        queue.push_back(held->second);
      }
    }
  }
  return false;
}

// The key a caption in Qt's form holds, upper case; null when none.
QChar keyOf(const QString& marked) {
  for (qsizetype i = 0; i + 1 < marked.size(); ++i) {
    if (marked[i] != QLatin1Char('&')) continue;
    if (marked[i + 1] != QLatin1Char('&')) return marked[i + 1].toUpper();
    ++i;  // "&&" is a shown "&"
  }
  return {};
}

// One caption that takes part: what it says now, whether it may have a key,
// and how to give it its new text.
struct Caption {
  QString marked;
  bool keyed = false;
  std::function<void(const QString&)> set;
};

Caption captionOf(QAction* action) {
  const bool keyed = action->isVisible() && !action->isSeparator();
  return {action->text(), keyed, [action](const QString& t) { action->setText(t); }};
}

Caption captionOf(QAbstractButton* button, const QWidget* window) {
  return {button->text(), button->isVisibleTo(window), [button](const QString& t) { button->setText(t); }};
}

Caption captionOf(QLabel* label, const QWidget* window) {
  const bool keyed = label->isVisibleTo(window) && label->buddy()->isVisibleTo(window);
  return {label->text(), keyed, [label](const QString& t) { label->setText(t); }};
}

void addActions(std::vector<Caption>& captions, const QList<QAction*>& actions) {
  for (QAction* a : actions)
    if (!a->isSeparator() && !a->text().isEmpty()) captions.push_back(captionOf(a));
}

// The window's own buttons and buddied labels, in the order Tab visits
// them; a label takes the place of its editor.
std::vector<Caption> controlsOf(QWidget* window) {
  std::multimap<const QWidget*, QLabel*> labelsByEditor;
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->window() == window && label->buddy()) labelsByEditor.emplace(label->buddy(), label);

  std::vector<Caption> captions;
  QSet<const QWidget*> seen;
  for (QWidget* w = window->nextInFocusChain(); w && w != window && !seen.contains(w); w = w->nextInFocusChain()) {
    seen.insert(w);
    if (w->window() != window) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
      captions.push_back(captionOf(button, window));
    const auto [first, last] = labelsByEditor.equal_range(w);
    for (auto it = first; it != last; ++it) captions.push_back(captionOf(it->second, window));
    labelsByEditor.erase(first, last);
  }
  for (const auto& [editor, label] : labelsByEditor) captions.push_back(captionOf(label, window));
  return captions;
}

void assign(std::vector<Caption>& captions, QString& taken) {
  QStringList texts;
  for (const Caption& c : captions) texts << (c.keyed ? shownText(c.marked) : QString());
  const std::vector<int> positions = chooseMnemonics(texts, taken);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const QString marked = markedText(shownText(captions[i].marked), positions[i]);
    if (marked != captions[i].marked) captions[i].set(marked);
  }
}

void assignMenu(QMenu* menu) {
  std::vector<Caption> items;
  addActions(items, menu->actions());
  QString taken;
  assign(items, taken);
  for (QAction* a : menu->actions())
    if (a->menu() && a->menu() != menu) assignMenu(a->menu());
}

void assignMenusOf(const QMenuBar* bar) {
  for (QAction* a : bar->actions())
    if (a->menu()) assignMenu(a->menu());
}

QList<QMenuBar*> menuBarsOf(QWidget* window) {
  QList<QMenuBar*> bars;
  for (QMenuBar* bar : window->findChildren<QMenuBar*>())
    if (bar->window() == window) bars << bar;
  return bars;
}

}  // namespace

std::vector<int> chooseMnemonics(const QStringList& texts, QString& taken) {
  const std::size_t count = static_cast<std::size_t>(texts.size());
  std::vector<std::vector<Candidate>> candidates;
  for (const QString& text : texts) candidates.push_back(candidatesOf(text, taken));

  // First each text in turn takes its best free key; then a text left
  // without one may move earlier texts to other keys of theirs, so that as
  // many texts as the letters allow have a key.
  std::map<QChar, std::size_t> owner;
  std::vector<int> chosen(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t c = 0; c < candidates[i].size(); ++c) {
      if (owner.contains(candidates[i][c].key)) continue;
      owner[candidates[i][c].key] = i;
      chosen[i] = static_cast<int>(c);
      break;
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (chosen[i] < 0) giveKey(i, candidates, owner, chosen);
  }

  std::vector<int> positions(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    if (chosen[i] < 0) continue;
    const Candidate& c = candidates[i][static_cast<std::size_t>(chosen[i])];
    positions[i] = c.position;
    taken += c.key;
  }
  return positions;
}

QString markedText(const QString& text, int position) {
  const auto literal = [](QString part) { return part.replace(QLatin1Char('&'), QLatin1String("&&")); };
  if (position < 0 || position >= text.size()) return literal(text);
  return literal(text.left(position)) + QLatin1Char('&') + literal(text.mid(position));
}

QString shownText(const QString& marked) {
  QString shown;
  shown.reserve(marked.size());
  for (qsizetype i = 0; i < marked.size(); ++i) {
    if (marked[i] == QLatin1Char('&')) {
      if (i + 1 < marked.size() && marked[i + 1] == QLatin1Char('&')) {
        shown += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    shown += marked[i];
  }
  return shown;
}

void assignMnemonics(QWidget* target) {
  if (!target) return;
  if (auto* menu = qobject_cast<QMenu*>(target)) {
    assignMenu(menu);
    return;
  }
  if (auto* bar = qobject_cast<QMenuBar*>(target)) {
    // The window's controls keep their keys; the titles go around them.
    QString taken;
    if (bar->window() != bar)
      for (const Caption& c : controlsOf(bar->window()))
        if (const QChar key = keyOf(c.marked); !key.isNull()) taken += key;
    std::vector<Caption> titles;
    addActions(titles, bar->actions());
    assign(titles, taken);
    assignMenusOf(bar);
    return;
  }

  // The menu bar's titles first, and they keep their keys: the controls share what is left.
  QWidget* window = target->window();
  const QList<QMenuBar*> bars = menuBarsOf(window);
  std::vector<Caption> titles;
  for (const QMenuBar* bar : bars) addActions(titles, bar->actions());
  QString taken;
  assign(titles, taken);
  std::vector<Caption> controls = controlsOf(window);
  assign(controls, taken);
  for (const QMenuBar* bar : bars) assignMenusOf(bar);
}

}  // namespace daverar
