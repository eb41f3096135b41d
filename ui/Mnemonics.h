#pragma once
// Alt+letter keys for captions that come from the language file. The file's
// texts carry no "&", so the keys are chosen here, from each text as it
// stands, whenever texts change: run assignMnemonics again after a change.
//
// A caption is held the way Qt's buttons, menus and buddied labels read it:
// every "&" of the text doubled, and one "&" before the key's letter. The
// text shown is the same as without a key; only the letter is underlined.

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace daverar {

// Chooses the keys of a window, a menu bar or a menu, each key unique where
// Alt+letter is looked up:
// - a window: its menu bar's titles and its own controls (buttons, check
//   boxes, labels that name an editor through setBuddy) share one set of
//   letters: the menu bar's titles choose first and keep theirs, then the
//   controls in their tab order; each menu of the bar has a set of its own;
// - a menu bar: its titles, around the letters the window's controls hold;
//   then each of its menus;
// - a menu: its items, then each submenu.
// A hidden control or item gets no key, and controls of other windows (the
// window's dialogs) are left to their own call.
void assignMnemonics(QWidget* target);

// The key positions chosen for `texts` (plain texts, in order of priority),
// -1 for a text left without one. Each text's keys, best first: a letter
// that begins a word, any letter, a digit, a letter of a script other than
// Latin (a Latin letter with a mark, such as "ś", is typed with AltGr and
// never a key). Each text in turn takes its best free key; a text left
// without one may then move earlier texts to other keys of theirs, so that
// as many texts have a key as the letters allow. Keys are compared
// case-blind; `taken` holds the upper-case keys already in use, which no
// text takes, and gains those chosen.
std::vector<int> chooseMnemonics(const QStringList& texts, QString& taken);

// A caption in Qt's form for `text` with the key at `position` (-1: none).
QString markedText(const QString& text, int position);
// The text a caption in Qt's form shows: markers gone, "&&" one "&".
QString shownText(const QString& marked);

}  // namespace daverar
