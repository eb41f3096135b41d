/*
 * Tests a DialerEmulator that answers the line commands SA:, WR: and RD: by echoing each command
 * and then giving an acknowledgement, a data block or ERROR, every reply holding two CRs. Commands
 * reach it whole through answer, as raw bytes through receive, or through feed and nextCommand,
 * which queue a line only once its CR arrives. The emulator keeps a device image and a selected
 * address: SA: moves the address to an 8-byte block boundary, WR: writes eight bytes there and RD:
 * reads them back without moving it. The helpers look at replies where the tool does, so that no
 * malformed line can pass for an acknowledgement.
 */
#include "core/DialerEmulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace daverar;

namespace {

// What the tool compares: 1-based positions of the upper-cased reply.
std::string fieldAt(const std::string& reply, std::size_t position, std::size_t length) {
  // Position 10 with length 6 takes reply[9..14], which for "SA:0010\r\nSA: OK\r\n" is "SA: OK"; a
  // reply shorter than the position gives an empty field.
  std::string field = reply.size() >= position ? reply.substr(position - 1, length) : "";
  // The cast to unsigned char keeps bytes above 0x7F from reaching toupper as negative values.
  for (char& c : field) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return field;
}

// The tool takes a reply as complete when it holds exactly two CRs.
long crCount(const std::string& reply) { return std::count(reply.begin(), reply.end(), '\r'); }

// The three positions follow the echoes: "SA:0010\r\n" is 9 characters, so "SA: OK" starts at 10;
// a 19-character WR: echo plus CRLF puts "WR: OK" at 22; "RD:\r\n" puts "RD: " at 6.
void expectNoAcknowledgement(const std::string& reply) {
  EXPECT_EQ(crCount(reply), 2) << reply;
  EXPECT_NE(fieldAt(reply, 10, 6), "SA: OK") << reply;
  EXPECT_NE(fieldAt(reply, 22, 6), "WR: OK") << reply;
  EXPECT_NE(fieldAt(reply, 6, 4), "RD: ") << reply;
}

}  // namespace

TEST(DialerEmulator, StartsUnprogrammed) {
  DialerEmulator dialer;
  // A fresh emulator holds 0xFF in every byte at address 0, so RD: answers sixteen F digits.
  EXPECT_TRUE(std::all_of(dialer.image().bytes.begin(), dialer.image().bytes.end(),
                          [](Byte b) { return b == 0xFF; }));
  EXPECT_EQ(dialer.address(), 0);
  EXPECT_EQ(dialer.answer("RD:"), "RD:\r\nRD: FFFFFFFFFFFFFFFF\r\n");
}

TEST(DialerEmulator, EchoesEachCommandAndAnswersAtTheToolsPositions) {
  struct Case { const char* command; const char* reply; int address; };
  const Case cases[] = {
      {"SA:0000", "SA:0000\r\nSA: OK\r\n", 0},
      {"SA:0008", "SA:0008\r\nSA: OK\r\n", 8},
      {"SA:12C0", "SA:12C0\r\nSA: OK\r\n", 4800},  // the last block
      {"SA:12c0", "SA:12c0\r\nSA: OK\r\n", 4800},  // hex digits in either case
      {"WR:00FF10A5C3077E01", "WR:00FF10A5C3077E01\r\nWR: OK\r\n", 0},
      {"RD:", "RD:\r\nRD: FFFFFFFFFFFFFFFF\r\n", 0},
  };
  // Each case uses a fresh emulator, so WR: and RD: leave the address at 0 and only SA: moves it.
  for (const Case& c : cases) {
    DialerEmulator dialer;
    const std::string reply = dialer.answer(c.command);
    EXPECT_EQ(reply, c.reply) << c.command;
    EXPECT_EQ(dialer.address(), c.address) << c.command;
    EXPECT_EQ(crCount(reply), 2) << c.command;
  }
  DialerEmulator dialer;
  EXPECT_EQ(fieldAt(dialer.answer("SA:0010"), 10, 6), "SA: OK");
  EXPECT_EQ(fieldAt(dialer.answer("WR:0102030405060708"), 22, 6), "WR: OK");
  EXPECT_EQ(fieldAt(dialer.answer("RD:"), 6, 4), "RD: ");
}

TEST(DialerEmulator, ReadsBackWhatWasWrittenAtTheSelectedAddress) {
  struct Case { const char* address; int offset; const char* data; const char* readBack; };
  const Case cases[] = {
      {"0000", 0, "00FF10A5C3077E01", "00FF10A5C3077E01"},
      {"0008", 8, "0123456789abcdef", "0123456789ABCDEF"},  // answered in upper case
      {"12C0", 4800, "DEADBEEF00000000", "DEADBEEF00000000"},
  };
  // One emulator serves all cases, so each write stays in the image; the checks below read single
  // bytes of the three written blocks and the untouched block at 16.
  DialerEmulator dialer;
  for (const Case& c : cases) {
    dialer.answer(std::string("SA:") + c.address);
    ASSERT_EQ(dialer.answer(std::string("WR:") + c.data), std::string("WR:") + c.data + "\r\nWR: OK\r\n");
    EXPECT_EQ(dialer.answer("RD:"), std::string("RD:\r\nRD: ") + c.readBack + "\r\n");
  }
  EXPECT_EQ(dialer.image()[0], 0x00);
  EXPECT_EQ(dialer.image()[3], 0xA5);
  EXPECT_EQ(dialer.image()[15], 0xEF);
  EXPECT_EQ(dialer.image()[16], 0xFF);  // the block after stays untouched
  EXPECT_EQ(dialer.image()[4807], 0x00);
  // The address stays where it was set: a second read gives the same block.
  EXPECT_EQ(dialer.answer("RD:"), "RD:\r\nRD: DEADBEEF00000000\r\n");
}

TEST(DialerEmulator, ServesTheImageItWasGiven) {
  DeviceImage image;
  // Each byte holds the low byte of its own offset, so the block at 0x100 reads 00 to 07.
  for (int i = 0; i < layout::kImageSize; ++i) image[i] = static_cast<Byte>(i);
  DialerEmulator dialer(image);
  dialer.answer("SA:0100");
  EXPECT_EQ(dialer.answer("RD:"), "RD:\r\nRD: 0001020304050607\r\n");
  EXPECT_EQ(dialer.image(), image);
}

TEST(DialerEmulator, AnswersMalformedCommandsWithError) {
  // A line of exactly kMaxLineLength characters is already refused, and echoed whole.
  const std::string overlong(DialerEmulator::kMaxLineLength, 'A');
  struct Case { std::string command; std::string echo; };
  const Case cases[] = {
      {"SA:0009", "SA:0009"},                       // not a block boundary
      {"SA:12C8", "SA:12C8"},                       // past the last block
      {"SA:FFF8", "SA:FFF8"},
      {"SA:008", "SA:008"},                         // three digits
      {"SA:00080", "SA:00080"},                     // five digits
      {"SA:00G0", "SA:00G0"},
      {"SA:-008", "SA:-008"},
      {"SA:", "SA:"},
      {"sa:0008", "sa:0008"},                       // command names in upper case only
      {"SA 0008", "SA?0008"},
      {" SA:0008", "?SA:0008"},
      {"WR:00FF10A5C3077E0", "WR:00FF10A5C3077E0"},     // 15 digits
      {"WR:00FF10A5C3077E011", "WR:00FF10A5C3077E011"}, // 17 digits
      {"WR:00FF10A5C3077EZ1", "WR:00FF10A5C3077EZ1"},
      {"WR:", "WR:"},
      {"RD:0", "RD:0"},
      {"RD", "RD"},
      {"", ""},
      {std::string("SA:\0", 4), "SA:?"},            // a zero byte would cut the tool's reply
      {"SA:\x7f\x80", "SA:??"},
      // Lines made to look like acknowledgements where the tool looks for them.
      {"123456789SA: OK", "123456789SA:?OK"},
      {"12345RD: 0011223344556677", "12345RD:?0011223344556677"},
      {"123456789012345678901WR: OK", "123456789012345678901WR:?OK"},
      {"rd: ", "rd:?"},
      {overlong, overlong},
  };
  // Every case starts at address 0x10; after ERROR the address must stay there and its block still
  // read as unwritten. The echo replaces spaces, zero bytes and bytes from 0x7F up with "?", which
  // is why "SA: OK" planted in a command never shows at the tool's position.
  for (const Case& c : cases) {
    DialerEmulator dialer;
    dialer.answer("SA:0010");
    const std::string reply = dialer.answer(c.command);
    EXPECT_EQ(reply, c.echo + "\r\nERROR\r\n") << c.command;
    expectNoAcknowledgement(reply);
    EXPECT_EQ(dialer.address(), 0x10) << c.command;
    EXPECT_EQ(dialer.answer("RD:"), "RD:\r\nRD: FFFFFFFFFFFFFFFF\r\n") << c.command;
  }
}

TEST(DialerEmulator, RefusesWithoutCarryingOut) {
  DialerEmulator dialer;
  dialer.answer("SA:0008");
  // refuse echoes the command and answers ERROR without carrying it out, so SA:0010 leaves the
  // address at 8 and WR: writes nothing.
  for (const char* command : {"SA:0010", "WR:0000000000000000", "RD:"}) {
    const std::string reply = dialer.refuse(command);
    EXPECT_EQ(reply, std::string(command) + "\r\nERROR\r\n");
    expectNoAcknowledgement(reply);
  }
  EXPECT_EQ(dialer.address(), 8);
  EXPECT_EQ(dialer.answer("RD:"), "RD:\r\nRD: FFFFFFFFFFFFFFFF\r\n");
}

TEST(DialerEmulator, AnswersTheSameHoweverTheBytesAreSplit) {
  const std::string session =
      "SA:0010\r\nWR:0011223344556677\r\nSA:0010\r\nRD:\r\nSA:0009\r\nRD:\r\n";
  // The refused SA:0009 keeps the address at 0x10, so the last RD: still reads the written block.
  const std::string expected =
      "SA:0010\r\nSA: OK\r\n"
      "WR:0011223344556677\r\nWR: OK\r\n"
      "SA:0010\r\nSA: OK\r\n"
      "RD:\r\nRD: 0011223344556677\r\n"
      "SA:0009\r\nERROR\r\n"
      "RD:\r\nRD: 0011223344556677\r\n";
  // Pieces of 7 bytes split "SA:0010" from its CR, and pieces of 1 split every CRLF.
  for (std::size_t piece : {session.size(), std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
    DialerEmulator dialer;
    std::string output;
    for (std::size_t at = 0; at < session.size(); at += piece)
      output += dialer.receive(std::string_view(session).substr(at, piece));
    EXPECT_EQ(output, expected) << "pieces of " << piece;
  }
}

TEST(DialerEmulator, QueuesCommandsOnlyWhenTheirCrArrives) {
  DialerEmulator dialer;
  dialer.feed("SA:00");
  EXPECT_FALSE(dialer.nextCommand());
  dialer.feed("08\n");  // an LF ends no line
  EXPECT_FALSE(dialer.nextCommand());
  // The first CR ends "SA:0008", joined across the LF; the second ends "RD:".
  dialer.feed("\rRD:\r");
  EXPECT_EQ(dialer.nextCommand(), "SA:0008");
  EXPECT_EQ(dialer.nextCommand(), "RD:");
  EXPECT_FALSE(dialer.nextCommand());
}

TEST(DialerEmulator, IgnoresLineFeedsWherever) {
  struct Case { const char* bytes; const char* output; };
  const Case cases[] = {
      {"SA:0008\r\n", "SA:0008\r\nSA: OK\r\n"},
      {"\n\nSA:0008\r", "SA:0008\r\nSA: OK\r\n"},
      {"SA:00\n08\r\n\n", "SA:0008\r\nSA: OK\r\n"},
      {"SA:0008\n\r", "SA:0008\r\nSA: OK\r\n"},
      {"SA:0008\rRD:\r", "SA:0008\r\nSA: OK\r\nRD:\r\nRD: FFFFFFFFFFFFFFFF\r\n"},
      {"\r\n", "\r\nERROR\r\n"},  // a CR alone ends an empty line
  };
  for (const Case& c : cases) {
    DialerEmulator dialer;
    EXPECT_EQ(dialer.receive(c.bytes), c.output) << c.bytes;
  }
}

TEST(DialerEmulator, KeepsAnEndlessLineBoundedAndRecoversAtItsCr) {
  DialerEmulator dialer;
  // Ten times the limit keeps the line unfinished after the first receive, so it swallows the
  // "SA:0010" of the second one.
  const std::string flood(10 * DialerEmulator::kMaxLineLength, '5');
  // A command at the end of a flood is part of the over-long line, not a command.
  EXPECT_EQ(dialer.receive(flood), "");
  // The echo of the over-long line is cut to kMaxLineLength characters, and SA:0010 inside it
  // never moves the address.
  EXPECT_EQ(dialer.receive(flood + "SA:0010\r\n"),
            std::string(DialerEmulator::kMaxLineLength, '5') + "\r\nERROR\r\n");
  EXPECT_EQ(dialer.address(), 0);
  // After the CR that closed the flood, the next line is taken as a fresh command.
  EXPECT_EQ(dialer.receive("SA:0010\r\n"), "SA:0010\r\nSA: OK\r\n");
}
