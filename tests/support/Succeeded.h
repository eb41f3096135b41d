#pragma once
// A platform Result as a test assertion, so that a failure shows the
// system's reason:  ASSERT_TRUE(succeeded(writeWholeFile(path, data)));

#include <gtest/gtest.h>

#include "platform/Result.h"
#include "platform/SerialPort.h"

template <class T>
::testing::AssertionResult succeeded(const daverar::Result<T>& result) {
  if (result) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed: " << result.error().toStdString();
}

inline ::testing::AssertionResult succeeded(const daverar::PortResult& result) {
  if (result) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed: " << result.error().toStdString();
}
