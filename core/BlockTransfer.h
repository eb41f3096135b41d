#pragma once
// The block protocol between the tool and the dialer, as a state machine
// without I/O: it is given the bytes of each read from the line and told the
// time, and answers each with a step: the command to send, the gauge, and at
// the last the outcome. The programming window and the
// command-line companion drive it from a serial port; tests drive it from
// tables of bytes.
//
// On the wire, for the 601 blocks at 0, 8, ..., 4800:
//   tool:   "SA:" + address as 4 hex digits            CR LF
//   dialer: echo of the line, CR LF, "SA: OK"            CR LF
//   tool:   "WR:" + the 8 bytes as 16 hex digits       CR LF   (writing)
//           "RD:"                                      CR LF   (reading)
//   dialer: echo, CR LF, "WR: OK" / "RD: " + 16 hex digits CR LF
// An answer is complete at its second CR. It counts only when it holds the
// echo of the command as sent, in either case: the dialer echoes what it
// received, so an echo with other bytes (an address or data changed on the
// way) means it acted on another command, and it may have moved to another
// block or stored other bytes. The block is then addressed again and its
// "WR:"/"RD:" repeated. After the echo the acknowledgement is looked for at a
// fixed position of the upper-cased answer; anything else is a refusal, which
// sends the same command again ("SA:" for the same block, or "WR:"/"RD:"
// alone), a few times in a row before the transfer gives up: a device that
// refuses every command is not the dialer. A read answer whose 16 characters
// are not all hexadecimal digits followed by its CR (a digit lost, doubled or
// garbled on the line) is taken for no answer at all: the block is addressed
// and read again. Damaged answers (those and changed echoes) are allowed a
// few times for each block before the transfer gives up.
//
// Silence sends the current command again: after 1 s when nothing of it has
// come back, which tells a line with nobody on it within seconds; but once the
// dialer has echoed the command it is working on it, and its answer may take
// seconds to come, so then it is given 5 s from the last byte received.
// Sending again while an answer is still due would have the dialer see the
// commands out of step.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/DeviceImage.h"

namespace daverar {

enum class LinkMode { kWrite = 0, kRead = 1 };

class BlockTransfer {
 public:
  // How a transfer ended.
  struct Outcome {
    enum class Kind {
      kCompleted,  // every block acknowledged (and, reading, stored)
      kBadData,    // damaged answers for one block (no data, another echo), too many
      kTimedOut,   // the dialer stayed silent through every resend
      kRefused,    // the same command refused too many times in a row
    };
    Kind kind;
    // For kBadData: the characters of the last answer that are no data: the
    // first pair that is no hexadecimal number, or what stands between the 16
    // digits and the CR; or the line that came back in place of the echo.
    std::string badData;

    bool operator==(const Outcome&) const = default;
  };

  // What one call asks of its caller: write a command, show the gauge, and,
  // once, learn that the transfer has ended. After that every call answers
  // with nothing to send and no outcome.
  struct Step {
    std::string send;  // the command to write, with CR LF; empty: nothing to write
    int progress = 0;  // the gauge: next block's address x 100 div 4800
    std::optional<Outcome> outcome;

    bool operator==(const Step&) const = default;
  };

  // Silence after which a command is sent again: before its echo, and after
  // it while the answer is due. How often, before the transfer gives up.
  static constexpr std::int64_t kSilenceMs = 1000;
  static constexpr std::int64_t kAnswerWaitMs = 5000;
  static constexpr int kMaxSilentResends = 5;
  // Damaged answers (a read answer holding no data, an echo of another
  // command) that a block is addressed again after.
  static constexpr int kMaxDamagedAnswers = 5;
  // Refusals in a row that the same command is sent again after. A refusal
  // costs a few milliseconds, so a dialer that refuses now and then can be
  // given more of them than a silent one is given resends.
  static constexpr int kMaxRefusals = 8;

  BlockTransfer(LinkMode mode, DeviceImage& image);

  // Begins at block 0: the first command.
  Step start(std::int64_t nowMs);

  // The bytes of one read from the line: the next command (a new one or a
  // resend), nothing while the answer is incomplete, or the end.
  Step receive(std::string_view bytes, std::int64_t nowMs);

  // When onTimer() must be called next; nothing once the transfer has ended.
  std::optional<std::int64_t> deadline() const;
  // The clock reached the deadline: a resend, or the end as timed out.
  Step onTimer(std::int64_t nowMs);

  bool running() const { return running_; }
  int blockAddress() const { return address_; }
  // Blocks acknowledged (and, reading, stored) so far: 601 once completed.
  int blocksDone() const { return address_ / layout::kBlockSize; }
  int commandsSent() const { return commandsSent_; }
  // A "WR:" command has gone out: the dialer may hold some new bytes, so a
  // write that ends early leaves it partly programmed.
  bool dataWritten() const { return dataWritten_; }

 private:
  enum class Awaiting { kAddress, kData };

  Step send(std::string command, std::int64_t nowMs);
  Step nothing() const { return {{}, progress_, std::nullopt}; }
  Step end(Outcome::Kind kind, std::string badData = {});
  std::string addressCommand() const;
  std::string dataCommand() const;
  Step onCompleteReply(std::int64_t nowMs);
  Step onReplyWithoutEcho(std::int64_t nowMs);
  Step refused(std::int64_t nowMs);
  bool takeData(Byte (&block)[layout::kBlockSize], std::string& badData) const;
  Step damaged(std::string badData, std::int64_t nowMs);
  Step nextBlock(std::int64_t nowMs);

  LinkMode mode_;
  DeviceImage& image_;
  bool running_ = true;
  Awaiting awaiting_ = Awaiting::kAddress;
  int address_ = 0;
  int progress_ = 0;
  int commandsSent_ = 0;
  bool dataWritten_ = false;
  int silentResends_ = 0;
  int damagedAnswers_ = 0;  // of the current block
  int refusals_ = 0;        // in a row, since the last acknowledgement
  bool echoed_ = false;     // the reply holds the echo of the command last sent
  std::int64_t lastActivityMs_ = 0;
  std::string command_;  // the command last sent, with CR LF
  std::string reply_;
};

}  // namespace daverar
