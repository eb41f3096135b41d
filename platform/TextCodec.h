#pragma once
// Windows-1250 <-> QString, at the one place where core's byte texts meet
// the window system, the terminal and file names.

#include <QString>
#include <string>

namespace daverar {

QString toQt(const std::string& cp1250);
std::string fromQt(const QString& text);

// A text for a widget that reads "&" as a mnemonic marker (buttons, check
// boxes, menu items, group titles, tabs): every "&" shown as itself.
QString literalMnemonicText(const QString& text);

// A hint as a tool tip: shown as plain text, CR (from "|" in the language
// file) breaking the line, markup characters shown as they are.
QString hintToolTip(const std::string& cp1250);

}  // namespace daverar
