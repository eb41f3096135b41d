// Where the programs look for the language file and keep the options file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/InstallPaths.h"

using namespace daverar;

// Each case builds a fake prefix with work, usr/bin and usr/share/daverar, then calls
// findFilePlaces with the working folder, the program folder (or an empty string when unknown) and
// a config folder.
TEST(InstallPaths, WorkingDirectoryFirstThenBesideTheInstallation) {
  struct Case {
    const char* name;
    bool ownFile;        // the working directory holds Jezyk.DAN
    bool shippedFile;    // usr/share/daverar holds Jezyk.DAN
    bool shippedIsFolder;  // ... or a folder of that name
    bool lookBeside;     // the program's folder is known
    bool installed;
  };
  // Only the second case counts as installed: no own file, a shipped regular file, and a known
  // program folder; a folder named Jezyk.DAN does not count.
  const Case cases[] = {
      {"a folder of its own", true, true, false, true, false},
      {"started from elsewhere", false, true, false, true, true},
      {"nothing anywhere", false, false, false, true, false},
      {"a folder, not a file", false, false, true, true, false},
      {"program folder unknown", false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir root;
    const QString work = root.filePath("work");
    const QString bin = root.filePath("usr/bin");
    const QString shipped = root.filePath("usr/share/daverar/Jezyk.DAN");
    ASSERT_TRUE(QDir().mkpath(work) && QDir().mkpath(bin) && QDir().mkpath(root.filePath("usr/share/daverar")));
    if (c.ownFile) {
      ASSERT_TRUE(QFile(work + "/Jezyk.DAN").open(QIODevice::WriteOnly));
    }
    if (c.shippedFile) {
      ASSERT_TRUE(QFile(shipped).open(QIODevice::WriteOnly));
    }
    if (c.shippedIsFolder) {
      ASSERT_TRUE(QDir().mkpath(shipped));
    }

    const FilePlaces places = findFilePlaces(work, c.lookBeside ? bin : QString(), root.filePath("config"));
    EXPECT_EQ(places.installed, c.installed);
    // When installed, the language file is the shipped one and options go to config; otherwise
    // both fall back to the working folder, even when no language file exists there.
    EXPECT_EQ(places.languageFile, c.installed ? shipped : work + "/Jezyk.DAN");
    EXPECT_EQ(places.optionsFolder, c.installed ? root.filePath("config") : work);
  }
}
