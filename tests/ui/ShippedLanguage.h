#pragma once
// The windows started as an installer starts them, with the shipped language
// file set to one of its sections.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "support/ScriptedDialogs.h"
#include "ui/StartUp.h"

namespace daverar::shipped_language {

// The shipped file with DEF_LENG naming `section`.
inline QByteArray shippedFileIn(const char* section) {
  QFile shipped(QStringLiteral(DAVERAR_SOURCE_DIR "/lang/Jezyk.DAN"));
  EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
  QByteArray data = shipped.readAll();
  data.replace("DEF_LENG=POLSKI", QByteArray("DEF_LENG=") + section);
  return data;
}

struct StartedIn {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<Windows> windows;

  explicit StartedIn(const char* section) {
    QFile f(dir.filePath("Jezyk.DAN"));
    if (f.open(QIODevice::WriteOnly)) f.write(shippedFileIn(section));
    f.close();
    windows = startUp(dialogs, dir.path());
  }
};

inline constexpr const char* kSections[] = {"POLSKI", "ENGLISH"};

}  // namespace daverar::shipped_language
