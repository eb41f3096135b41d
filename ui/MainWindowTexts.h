#pragma once
// Which controls of the main window a language key reaches: the caption a key
// sets, and the controls whose hint a hint key sets.

#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/TextTable.h"
#include "ui/MainWindowForm.h"

class QWidget;

namespace daverar {

class HintController;

class MainWindowTexts {
 public:
  // The hinted controls are handed to `hints`, which decides when their hints show;
  // the window's caption goes to `setCaption`.
  MainWindowTexts(std::function<void(const QString&)> setCaption, const MainWindowForm& form, HintController& hints);

  // True when the key is the caption of one of the window's controls (or its title).
  bool applyCaption(const KeyEntry& entry, const std::string& value);
  void applyHint(const KeyEntry& entry, const std::string& value);

 private:
  const MainWindowForm& form_;
  std::map<TextKey, std::function<void(const QString&)>> captionTargets_;
  std::map<TextKey, std::vector<QWidget*>> hintTargets_;
};

}  // namespace daverar
