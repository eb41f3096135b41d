#pragma once
// Which controls of the main window a language key reaches: the caption a key
// sets, and the controls whose hint a hint key sets.

#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextTable.h"
#include "ui/MainWindowForm.h"

class QWidget;

namespace daverar {

class HintController;

class MainWindowTexts {
 public:
  // The hinted controls are handed to `hints`, which decides when their hints show.
  MainWindowTexts(QMainWindow& window, const MainWindowForm& form, HintController& hints);

  void applyCaption(const KeyEntry& entry, const std::string& value);
  void applyHint(std::string_view key, const std::string& value);

 private:
  const MainWindowForm& form_;
  std::map<std::string, std::function<void(const QString&)>, std::less<>> captionTargets_;
  std::map<std::string, std::vector<QWidget*>, std::less<>> hintTargets_;
};

}  // namespace daverar
