// Random inputs through every reader and scanner: no crash, no hang, nothing out of bounds (the
// sanitizer build watches that), and the same results and positions whatever the stream kind.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "streams/stream_kinds.h"
#include "vyrkestrum/VYR_streams.h"

namespace vyr {
namespace {

using test::AllKinds;
using test::StreamOver;

// The string is up to 199 characters long. Doubled characters in the alphabet come up more often,
// and the alphabet mixes markup, blanks, line ends, digits, number characters, letters, a control
// byte and a byte above 127.
std::string RandomInput(std::mt19937& Random) {
  static const std::string alphabet = "<<>>//!!\"\"==  \t\r\n\r\n0123456789..,,+-eEaAbBrowcel?x\x01\xE9";
  std::string s(Random() % 200, ' ');
  for (auto& c : s) c = alphabet[Random() % alphabet.size()];
  return s;
}

// Runs a mix of readers over the stream and writes down what they returned and where they left it.
std::string Walk(TStream& S, std::mt19937::result_type Seed) {
  // Each stream kind is given the same seed, so every kind gets the same sequence of readers and
  // arguments. Any difference in the log comes from the stream kind alone.
  std::mt19937 choice(Seed);
  std::ostringstream log;
  const std::vector<std::string> tags = {"row", "cell", "/row", "a", "?xml"};
  for (int step = 0; step < 12; ++step) {
    std::string a, b;
    Boolean flag = false;
    // The eight cases are: a line in a random mode, a float with random exponent and separator
    // settings, a decimal, the next tag from a list, one given XML tag, a search for a byte, a
    // long integer, and an attribute scanned from the next line.
    switch (choice() % 8) {
      case 0:
        log << ReadLnStream(S, flag, static_cast<Integer>(choice() % 7)) << flag;
        break;
      case 1:
        log << ScanStreamFPNum(S, choice() % 2 == 0, static_cast<Integer>(choice() % 5));
        break;
      case 2:
        log << ScanStreamDecimal(S);
        break;
      case 3:
        log << ReadNextTagInStream(S, tags, a, b) << a << '|' << b;
        break;
      case 4:
        log << ScanStreamForXMLTag(S, tags[choice() % tags.size()], a, b, nullptr) << a << '|' << b;
        break;
      case 5:
        log << FindInStream(S, static_cast<Byte>("<>\n;"[choice() % 4]));
        break;
      case 6:
        log << ReadLongintFromStream(S, flag) << flag;
        break;
      default:
        log << ScanForXMLAttrib(ReadLnStream(S, flag, 0), "a");
        break;
    }
    // Logging the position after every step means a stream that reads ahead must hand back exactly
    // what it did not use.
    log << '@' << S.Position() << ';';
  }
  return log.str();
}

// The memory stream is the reference. Its log must be matched exactly by the file stream and by
// the forward-only stream.
TEST(RandomInput, AllKindsOfStreamAgree) {
  std::mt19937 random(2024);
  for (int i = 0; i < 400; ++i) {
    const std::string input = RandomInput(random);
    const auto seed = random();
    StreamOver memory(test::skMemory, input);
    const std::string expected = Walk(*memory, seed);
    for (const auto kind : {test::skFile, test::skForwardOnly}) {
      StreamOver other(kind, input);
      ASSERT_EQ(Walk(*other, seed), expected) << test::KindName(kind) << " on " << testing::PrintToString(input);
    }
  }
}

// This test only checks that these readers finish without fault. Its one assertion is that the
// position stays within the stream.
TEST(RandomInput, TextFileAndUntilReaders) {
  std::mt19937 random(77);
  test::TempDir dir;
  const std::string name = dir.Join("random.xml");
  for (int i = 0; i < 300; ++i) {
    const std::string input = RandomInput(random);
    // The same file is overwritten each round and opened fresh as a text file.
    test::WriteFileBytes(name, input);
    TextFile f;
    AssignFile(f, name);
    Reset(f);
    std::string a, b;
    for (int n = 0; n < 5; ++n) ReadNextTagInTextFile(f, {"row", "a"}, a, b);
    CloseFile(f);

    TStringStream s(input);
    Integer index = 0, status = 0;
    // These readers run one after another on the same stream, and each starts where the previous
    // one stopped.
    ReadStreamUntilTagList(s, {"row", "/a", "cell"}, index);
    ReadStreamUntil(s, "rOw", status);
    TMemoryStream text;
    TStringList list;
    ExtractFromStream(s, text, list);
    TMemoryStream out;
    SearchAndReplace(s, out, "<", ">", true, static_cast<Integer>(random() % 50), 3, "#", nullptr);
    EXPECT_LE(s.Position(), s.Size());
  }
}

}  // namespace
}  // namespace vyr
