#pragma once
// Language-file entries for a program without windows: the text table keeps
// every text, the main-window model takes its lists, prefix and header.

#include "core/LanguageFile.h"
#include "core/MainWindowModel.h"
#include "core/TextTable.h"

namespace daverar {

class TextsAndModelSink : public LanguageSink {
 public:
  TextsAndModelSink(TextTable& texts, MainWindowModel& model) : texts_(texts), model_(model) {}
  void applyEntry(const KeyEntry& entry, const std::string& value) override {
    texts_.set(entry.key, value);
    model_.applyLanguageEntry(entry, value);
  }
  void presetPort(int) override {}

 private:
  TextTable& texts_;
  MainWindowModel& model_;
};

}  // namespace daverar
