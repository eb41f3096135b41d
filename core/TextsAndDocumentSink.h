#pragma once
// Language-file entries for a program without windows: the text table keeps
// every text, the document takes its lists and number prefix.

#include "core/DialerDocument.h"
#include "core/LanguageFile.h"
#include "core/TextTable.h"

namespace daverar {

class TextsAndDocumentSink : public LanguageSink {
 public:
  TextsAndDocumentSink(TextTable& texts, DialerDocument& document) : texts_(texts), document_(document) {}
  void applyEntry(const KeyEntry& entry, const std::string& value) override {
    texts_.set(TextKey(entry), value);
    document_.applyLanguageEntry(entry, value);
  }
  void presetPort(int) override {}
  void sectionChosen(const std::string& name) override { languageName = name; }
  void sectionEntry(const std::string& section, const KeyEntry& entry, const std::string& value) override {
    document_.applySectionEntry(section, entry, value);
  }

  std::string languageName;  // the section whose entries were applied

 private:
  TextTable& texts_;
  DialerDocument& document_;
};

}  // namespace daverar
