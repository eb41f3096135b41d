// Opening a serial port that cannot be opened: the system's reason, and
// apart from it whether the system refused this user the device, for which
// the windows and daverar-cli give advice in the user's language.

#include "platform/SerialPort.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/Files.h"
#include "support/QtPrinters.h"
#include "support/Succeeded.h"

using namespace daverar;

TEST(SerialPortOpen, APortThisUserMayNotOpenIsToldApart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString locked = dir.filePath("ttyLocked");
  const QString plain = dir.filePath("plain");
  ASSERT_TRUE(succeeded(writeWholeFile(locked, "")));
  ASSERT_TRUE(succeeded(writeWholeFile(plain, "")));
  ASSERT_TRUE(QFile(locked).setPermissions(QFileDevice::Permissions()));
  // Root with its capabilities opens the file whatever its permissions.
  const bool refusable = !QFile(locked).open(QIODevice::ReadWrite);

  struct Case {
    const char* name;
    QString device;
    bool accessDenied;
  };
  const Case cases[] = {
      {"no such device", dir.filePath("ttyNone"), false},
      {"a file that is no serial device", plain, false},
      {"a device without read and write permission", locked, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.accessDenied && !refusable) continue;
    SerialPort port;
    const PortResult opened = port.openDevice(c.device);
    ASSERT_FALSE(opened);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(opened.accessDenied(), c.accessDenied);
    // The system's words alone: the advice is the caller's, in the user's language.
    EXPECT_FALSE(opened.error().isEmpty());
    EXPECT_FALSE(opened.error().contains("dialout")) << opened.error().toStdString();
  }
  if (!refusable)
    GTEST_SKIP() << "this process opens a file without read and write permission (root with its capabilities), "
                    "so nothing refuses it a port; the other cases ran";
}
