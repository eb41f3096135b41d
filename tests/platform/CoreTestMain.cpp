// The platform tests run in one QCoreApplication: an event loop, no windows,
// so that nothing here can lean on Qt Widgets.

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
