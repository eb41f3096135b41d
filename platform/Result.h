#pragma once
// What a platform call that can fail gives back: its value, or why it
// failed, in the system's words when the system said. Result<> is for calls
// with nothing to give back but success.
//
//   Result<QByteArray> data = readWholeFile(path, kSettingsFileLimit);
//   if (!data) show(data.error());
//
//   return Failure{file.errorString()};   // from any Result<T> function

#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace daverar {

struct Failure {
  QString reason;
};

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only of a success.
  T& operator*() { return std::get<0>(state_); }
  const T& operator*() const { return std::get<0>(state_); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  T valueOr(T fallback) const { return ok() ? std::get<0>(state_) : std::move(fallback); }

  // The reason; only of a failure.
  const QString& error() const { return std::get<1>(state_).reason; }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)) {}

  bool ok() const { return !failure_; }
  explicit operator bool() const { return ok(); }
  const QString& error() const { return failure_->reason; }

 private:
  std::optional<Failure> failure_;
};

}  // namespace daverar
