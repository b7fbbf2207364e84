// The .mgm format: the header, the byte layout of the records, the edge bitmap, the name
// block, names resolved against the frame's directory and the guards of the file calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dos/dos_io.h"
#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/frame_fixture.h"
#include "frame/model/view_transform.h"
#include "frame/model/wireframe.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian words, then raw bytes, in the order given.
Bytes W(std::initializer_list<int> words) {
  // The low byte goes first and negative numbers come out in two's complement: -5 gives FB FF.
  Bytes out;
  for (int w : words) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
  }
  return out;
}
Bytes B(std::initializer_list<int> bytes) {
  return Bytes(bytes.begin(), bytes.end());
}
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes Text(std::string_view s) {
  return Bytes(s.begin(), s.end());
}
Bytes NameField(std::string_view s) {
  // Length byte, text and zero padding always make 81 bytes. The text must not exceed 80
  // characters, since the padding length is an unsigned subtraction.
  return B({static_cast<int>(s.size())}) + Text(s) + Bytes(80 - s.size(), 0);
}

// Six-byte reals: the first byte is the exponent biased by 129, the last holds the sign and the
// top of the fraction. 0x81 is 2^0, so 1.0; 0x85 with 0x20 is 16 * 1.25 = 20.
const Bytes kOne = B({0x81, 0, 0, 0, 0, 0});
const Bytes kTwenty = B({0x85, 0, 0, 0, 0, 0x20});

using FrameFormat = FrameTest;

TEST_F(FrameFormat, HeaderCarriesTheViewAndTheProjection) {
  view.originX = -5;
  view.originY = 7;
  view.scale = 20.0;
  WriteFrame([] {});
  // The header is 30 bytes: three words, the scale, the projection angle 30, the real 0.3 and ten
  // zero bytes. Other tests rely on this length when they seek to 30 or cut the header off.
  const Bytes expected =
      W({3, -5, 7}) + kTwenty + W({30}) + B({0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}) + Bytes(10, 0);
  EXPECT_EQ(HostFile("FRAME.MGM"), expected);

  // Puts other values in the view and the projection first, so that what is checked below can only
  // have come from the file.
  ResetViewTransform();
  setProjectionAngle(0);
  assignFrame("FRAME.MGM");
  openFrame();
  readHeader();
  EXPECT_EQ(framePos(), 30);
  EXPECT_EQ(view.originX, -5);
  EXPECT_EQ(view.originY, 7);
  EXPECT_DOUBLE_EQ(view.scale, 20.0);
  // The fixed-point values are in 256ths: 20 * 256 = 5120, cos 30 gives 222, sin 30 gives 128 and
  // 0.3 gives 77.
  EXPECT_EQ(view.scaleFixed, 5120);
  EXPECT_EQ(projection.projCos, 222);
  EXPECT_EQ(projection.projSin, 128);
  EXPECT_EQ(projection.projDepth, 77);
  closeFrame();
}

struct RecordCase {
  const char* name;
  std::function<void()> write;
  Bytes bytes;
};

// Yields 0 when the word is not wholly inside the bytes, so sizing a record that is too short ends
// in a wrong total rather than a read past the end.
std::size_t WordAt(const Bytes& b, std::size_t at) {
  return at + 1 < b.size() ? static_cast<std::size_t>(b[at] | b[at + 1] << 8) : 0;
}

// The bytes of one operand at b[at], as the format lays out its kind.
std::size_t OperandSize(Operand kind, const Bytes& b, std::size_t at) {
  switch (kind) {
    case Operand::Word:
      return 2;
    case Operand::Real:
      return 6;
    case Operand::ShortString:
      return at < b.size() ? 1 + b[at] : 1;
    case Operand::NameField:
      return 81;
    case Operand::ObjectHead:
      return 14;
    case Operand::Wireframe: {
      const std::size_t n = WordAt(b, at);
      // A count word, the edge bitmap and three words per point. With n = 2 that is 2 + (0 + 1) +
      // 12 = 15 bytes. For n = 0 the product is 0, so the wrapped n - 1 does no harm.
      return 2 + (n * (n - 1)) / 16 + 1 + 6 * n;
    }
    // The block is optional: without its tag it takes no bytes, which lets one catalogue entry
    // cover a function window with and without names.
    case Operand::NameBlock: {
      const Bytes tag = B({8}) + Text("MorvelID");
      if (b.size() < at + tag.size() || !std::equal(tag.begin(), tag.end(), b.begin() + at)) {
        return 0;
      }
      // Tag, two count words and 16 bytes come before the names. For ONE and TW with a second
      // count of 1 the total is 29 + 4 + 3 + 12 = 48.
      std::size_t size = 9 + 4 + 16;
      for (std::size_t i = 0; i < WordAt(b, at + 9); ++i) size += 1 + b.at(at + size);
      return size + 12 * WordAt(b, at + 11);
    }
    // Points of two words each run up to the end word, which is counted as well: two points take 4
    // + 4 + 2 = 10 bytes, an empty path 2. The bounds test stops the loop when the end word is
    // absent, because WordAt then keeps returning 0.
    case Operand::Path: {
      std::size_t size = 0;
      while (WordAt(b, at + size) != PathEnd && at + size < b.size()) size += 4;
      return size + 2;
    }
  }
  return 0;
}

// Every record of the catalogue, written by its writer, holds the bytes its documented
// layout gives, and its catalogue entry's operands, laid out kind by kind, cover exactly
// those bytes.
TEST_F(FrameFormat, EveryWriterWritesWhatTheCatalogueSays) {
  const ObjectHead head{1.0, 10, 20, 30};
  // The expected bytes are spelled out by hand, apart from the writers. A character has no tag of
  // its own: its code is the low byte of the word, so 'A' (0x41) gives 0x7D41. A record that may
  // take several forms, such as a drag with and without points, has a case for each.
  const RecordCase cases[] = {
      {"RecChar", [] { writeRecChar('A', 10, -2); }, W({0x7D41, 10, -2})},
      {"RecDelay", [] { writeRecDelay(500); }, W({0x816E, 500})},
      {"RecFont", [] { writeRecFont("trip.chr"); }, W({0x8170}) + B({8}) + Text("trip.chr")},
      {"RecTransitionWindow", [] { writeRecTransitionWindow(1, 2, 3, 4, "KADR2.MGM"); },
       W({0x81D4, 1, 2, 3, 4}) + NameField("KADR2.MGM")},
      {"RecActiveWindow",
       [&] {
         writeRecActiveWindow(head, {5, 6, 7, 8}, "RUN");
       },
       W({0x8238}) + kOne + W({10, 20, 30, 0, 5, 6, 7, 8}) + NameField("RUN")},
      {"RecObject3D",
       [] {
         // The edges live in state shared by the whole program, so they are cleared before the one
         // edge is set; a leftover edge would change the bitmap byte.
         clearEdges();
         setEdge(1, 2);
         const Point3D points[2] = {{1, 2, 3}, {4, 5, -6}};
         writeObject3D(points, 2);
       },
       W({0x829C, 2}) + B({0x40}) + W({1, 2, 3, 4, 5, -6})},
      {"RecEraseQuad",
       [] {
         writeRecEraseQuad({1, 2, 3, 4, 5, 6, 7, 8});
       },
       W({0x82D2, 1, 2, 3, 4, 5, 6, 7, 8})},
      {"RecFillQuad",
       [] {
         writeRecFillQuad({1, 2, 3, 4, 5, 6, 7, 8});
       },
       W({0x82D3, 1, 2, 3, 4, 5, 6, 7, 8})},
      {"RecBrushWidth", [] { writeRecBrushWidth(3); }, W({0x82D4, 3})},
      {"RecSectors", [] { writeRecSectors(16); }, W({0x82D5, 16})},
      {"RecPictureRef", [] { writeRecPictureRef(9, 8, "A.PCX"); },
       W({0x82D6, 9, 8}) + B({5}) + Text("A.PCX")},
      {"RecSpeaker", [&] { writeRecSpeaker(head, "SONG"); },
       W({0x82D7}) + kOne + W({10, 20, 30, 0}) + NameField("SONG")},
      {"RecTransform3D",
       [] {
         writeRecTransform3D({2, 100, -1, 0, 0, 0, 0, 1.0, 1.0, 20.0, 5, 6, 7, 4});
       },
       W({0x82E2, 2, 100, -1, 0}) + Bytes(18, 0) + kOne + kOne + kTwenty + W({5, 6, 7, 4})},
      {"RecFunctionWindow", [&] { writeRecFunctionWindow(head); },
       W({0x82EC}) + kOne + W({10, 20, 30, 0})},
      {"RecFunctionWindow",
       [&] {
         writeRecFunctionWindow(head);
         const std::string names[] = {"ONE", "TW"};
         writeNameBlock(names, 1);
       },
       W({0x82EC}) + kOne + W({10, 20, 30, 0}) + B({8}) + Text("MorvelID") + W({2, 1}) +
           Bytes(16, 0) + B({3}) + Text("ONE") + B({2}) + Text("TW") + Bytes(12, 0)},
      {"RecMusic", [&] { writeRecMusic(head, "CHISH.MS"); },
       W({0x82F0}) + kOne + W({10, 20, 30, 0}) + NameField("CHISH.MS")},
      {"RecPauseMode", [] { writeRecPauseMode(1); }, W({0x82F2, 1})},
      {"RecTextSize", [] { writeRecTextSize(20.0); }, W({0x82F3}) + kTwenty},
      {"RecFillPattern", [] { writeRecFillPattern(12); }, W({0x82F4, 12})},
      {"RecLineStyle", [] { writeRecLineStyle(3, 1); }, W({0x82F5, 3, 1})},
      {"RecBackground", [] { writeRecBackground(0); }, W({0x82F6, 0})},
      {"RecColor", [] { writeRecColor(6); }, W({0x82F7, 6})},
      {"RecRotateBlock", [] { writeRecRotateBlock(1, 2, 3, 4, 5, 6, 1.0); },
       W({0x82F8, 1, 2, 3, 4, 5, 6}) + kOne},
      {"RecDragBlock", [] { writeRecDragBlock(2, 390, 180, 480, 260, {}); },
       W({0x82F9, 2, 390, 180, 480, 260, 0x8291})},
      {"RecDragBlock",
       [] {
         const std::int16_t path[] = {400, 200, 410, 205};
         writeRecDragBlock(0, 1, 2, 3, 4, path);
       },
       W({0x82F9, 0, 1, 2, 3, 4, 400, 200, 410, 205, 0x8291})},
      {"RecMoveBlock", [] { writeRecMoveBlock(1, 2, 3, 4, 5, 6); }, W({0x82FA, 1, 2, 3, 4, 5, 6})},
      {"RecFloodFill", [] { writeRecFloodFill(300, 200, 6); }, W({0x82FB, 300, 200, 6})},
  };
  // Walks the catalogue rather than the cases, so an entry added there without a case here fails
  // on the count below.
  for (const RecordEntry& entry : kRecordCatalogue) {
    SCOPED_TRACE(entry.name);
    int written = 0;
    for (const RecordCase& c : cases) {
      if (c.name != entry.name) continue;
      ++written;
      WriteFrame(c.write);
      const Bytes file = HostFile("FRAME.MGM");
      ASSERT_GE(file.size(), 30u);
      const Bytes record(file.begin() + 30, file.end());
      EXPECT_EQ(record, c.bytes);
      // Compares addresses: looking up the written tag must lead back to this very entry.
      EXPECT_EQ(recordEntry(static_cast<std::uint16_t>(WordAt(record, 0))), &entry);
      // Starts behind the tag word, which is not among the listed operands.
      std::size_t at = 2;
      for (const OperandField& field : entry.operands) at += OperandSize(field.kind, record, at);
      EXPECT_EQ(at, record.size()) << "the operands the catalogue lists";
    }
    EXPECT_GT(written, 0) << "a writer of every record";
  }
  EXPECT_EQ(recordName(RecColor), "RecColor");
  // Character words run up to 0x7DFF, while 0x7D00, with character code 0, is no record. 0x8291
  // closes a drag path and has no name either.
  EXPECT_EQ(recordName(0x7DFF), "RecChar");
  EXPECT_EQ(recordName(0x8291), "");
  EXPECT_EQ(recordName(0x7D00), "");
  EXPECT_TRUE(isCountedRecord(0x7DFF));
  EXPECT_FALSE(isCountedRecord(RecColor));
  EXPECT_TRUE(isCountedRecord(RecPictureRef));
}

TEST_F(FrameFormat, WireframeBodyHoldsTheEdgeBitmapAndThePoints) {
  // Pairs of point count and bitmap bytes, by n * (n - 1) / 16 + 1: 5 points give 20 / 16 + 1 = 2,
  // and 400 give 9975 + 1 = 9976.
  const std::int32_t sizes[][2] = {{1, 1}, {2, 1}, {4, 1}, {5, 2}, {400, 9976}, {0, 1}};
  for (const auto& s : sizes) EXPECT_EQ(edgeBitmapSize(s[0]), s[1]) << s[0];
  clearEdges();
  setEdge(1, 2);
  // The order of the two ends does not matter, while an edge from a point to itself, as in 3-3
  // below, is dropped.
  setEdge(4, 1);
  setEdge(2, 3);
  setEdge(3, 4);
  setEdge(3, 3);
  EXPECT_TRUE(hasEdge(2, 1));
  EXPECT_FALSE(hasEdge(2, 4));
  EXPECT_FALSE(hasEdge(3, 3));
  const Point3D points[4] = {{200, 150, 0}, {350, 150, 0}, {350, 250, 0}, {200, 250, -1}};
  WriteFrame([&] { writeObject3D(points, 4); });
  const Bytes file = HostFile("FRAME.MGM");
  // Four points have six pairs, held in bits 6 to 1 of the byte with bit 7 unused. 0x5A is
  // 01011010: four bits set, for the four edges that were accepted.
  EXPECT_EQ(Bytes(file.begin() + 30, file.end()),
            W({0x829C, 4}) + B({0x5A}) + W({200, 150, 0, 350, 150, 0, 350, 250, 0, 200, 250, -1}));

  clearEdges();
  // Point numbers end at 400, so the first call changes nothing and the second is the highest pair
  // that can be stored.
  setEdge(401, 1);
  setEdge(400, 399);
  EXPECT_TRUE(hasEdge(399, 400));
  EXPECT_FALSE(hasEdge(401, 1));
}

TEST_F(FrameFormat, ObjectCountsOutsideTheBuffersArePassedOver) {
  struct Case {
    std::int16_t n;
    std::int32_t bodyBytes;  // after the count
  } cases[] = {{500, edgeBitmapSize(500) + 6 * 500}, {-3, 1}, {0, 1}};
  // Each body is as long as its count calls for, with one bitmap byte for a negative or zero
  // count, and a colour record follows. Finding that colour afterwards proves that the reader
  // passed over the right number of bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    WriteFrame([&] {
      writeInt16(static_cast<std::int16_t>(RecObject3D));
      writeInt16(c.n);
      const Bytes body(static_cast<std::size_t>(c.bodyBytes), 0xFF);
      writeFrame(body.data(), static_cast<std::uint32_t>(body.size()));
      writeRecColor(3);
    });
    assignFrame("FRAME.MGM");
    openFrame();
    // Skips the 30-byte header and the tag word, since readObject3D begins at the count.
    seekFrame(32);
    // A count that is not zero beforehand shows that the read itself sets it to 0.
    pointBuffer.pointCount = 7;
    readObject3D(pointBuffer.points.data(), pointBuffer.pointCount);
    EXPECT_EQ(pointBuffer.pointCount, 0);
    if (c.n != 0) {
      // The body is all ones, so edge 1-2 would be set if the bitmap of a refused count had been
      // taken in.
      EXPECT_FALSE(hasEdge(1, 2));
    }
    std::int16_t code = 0;
    readInt16(code);
    EXPECT_EQ(static_cast<std::uint16_t>(code), RecColor);
    closeFrame();
  }
}

TEST_F(FrameFormat, ValuesCutShortKeepTheBytesNotDelivered) {
  // A single byte follows the header. The first read finds the low half of a word only, so 0x1200
  // becomes 0x1234; the next reads find nothing and leave their variables alone.
  WriteFrame([] { writeFrame("\x34", 1); });
  assignFrame("FRAME.MGM");
  openFrame();
  seekFrame(30);
  std::int16_t value = 0x1200;
  readInt16(value);
  EXPECT_EQ(value, 0x1234);
  readInt16(value);
  EXPECT_EQ(value, 0x1234);
  double real = 20.0;
  readReal48(real);
  EXPECT_DOUBLE_EQ(real, 20.0);
  EXPECT_TRUE(frameEof());
  closeFrame();
}

TEST_F(FrameFormat, NameFieldLongerThanEightyIsCut) {
  WriteFrame([] {
    Bytes field(81, 'N');
    // The length byte claims 200 characters although the field holds 80. The length is held to 80,
    // and the position still moves by the full 81 bytes, which keeps the next record in step.
    field[0] = 200;
    writeFrame(field.data(), 81);
    writeRecColor(1);
  });
  assignFrame("FRAME.MGM");
  openFrame();
  seekFrame(30);
  PStr<80> name;
  name.len = 0;
  readNameField(name);
  EXPECT_EQ(name.size(), 80u);
  EXPECT_EQ(framePos(), 30 + 81);
  closeFrame();
}

struct NameBlockCase {
  const char* what;
  Bytes bytes;  // after the object head
  bool present;
  std::int32_t after;  // position after skipping, from the start of the bytes
};

TEST_F(FrameFormat, NameBlockIsSkippedOnlyWhenItsTagIsThere) {
  const Bytes tag = B({8}) + Text("MorvelID");
  const Bytes names = B({3}) + Text("ONE") + B({2}) + Text("TW");
  // 9 + 4 + 16 + 7 + 36 = 72 bytes; the last 36 are 12 for each of the second count's 3. Where the
  // tag is not matched the position has to return to where it was, so the bytes can still be read
  // as the next record. Negative counts act as zero and leave 9 + 4 + 16 = 29 bytes to skip. An
  // after of -1 stands for running to the end of the file.
  const Bytes block = tag + W({2, 3}) + Bytes(16, 0x77) + names + Bytes(36, 0x55);
  const NameBlockCase cases[] = {
      {"a block", block + W({0x82F7, 1}), true, static_cast<std::int32_t>(block.size())},
      {"no block", W({0x82F7, 1}), false, 0},
      {"a length past the end", B({200, 'M'}), false, 0},
      {"another tag", B({8}) + Text("MorvelIX") + W({0x82F7, 1}), false, 0},
      {"negative counts", tag + W({-4, -5}) + Bytes(16, 0) + W({0x82F7, 1}), true,
       static_cast<std::int32_t>(tag.size() + 4 + 16)},
      {"names past the end", tag + W({30000, 30000}) + Bytes(16, 0) + B({1}), true, -1},
  };
  for (const NameBlockCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFrame([&] { writeFrame(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())); });
    assignFrame("FRAME.MGM");
    openFrame();
    seekFrame(30);
    const NameBlockSummary summary = skipNameBlock();
    EXPECT_EQ(summary.present, c.present);
    if (c.after >= 0) {
      EXPECT_EQ(framePos(), 30 + c.after);
    } else {
      EXPECT_TRUE(frameEof());
    }
    // Names are compared for the complete block alone; the remaining cases check just presence and
    // position.
    if (c.bytes == block + W({0x82F7, 1})) {
      EXPECT_EQ(summary.names, (std::vector<std::string>{"ONE", "TW"}));
    }
    closeFrame();
  }
}

TEST_F(FrameFormat, NamesResolveAgainstTheFramesDirectory) {
  struct Case {
    const char* frame;
    const char* name;
    const char* resolved;
  } cases[] = {
      {"C:\\FILMS\\KADR1.MGM", "PIC.PCX", "C:\\FILMS\\PIC.PCX"},
      {"C:\\FILMS\\KADR1.MGM", "A:PIC.PCX", "A:PIC.PCX"},
      {"C:\\FILMS\\KADR1.MGM", "\\PIC.PCX", "\\PIC.PCX"},
      {"NONAME.MGM", "PIC.PCX", "PIC.PCX"},
      {"C:NONAME.MGM", "SONG", "C:SONG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frame) + " " + c.name);
    // The frame's name up to its last backslash or colon is put in front. A name that has its own
    // drive or starts with a backslash is kept as it is, and a frame name without a directory adds
    // nothing.
    assignFrame(c.frame);
    EXPECT_EQ(resolveAgainstFrame(c.name), c.resolved);
  }
}

TEST_F(FrameFormat, CallsOnAFileInTheWrongStateDoNothing) {
  IoChecksOff checks;
  // These calls come before this test has assigned a name. None may leave an error behind, and
  // IoChecksOff lets the test fetch the result with IOResult itself.
  closeFrame();
  seekFrame(10);
  truncateFrame();
  openFrame();
  createFrame();
  eraseFrame();
  EXPECT_EQ(IOResult(), 0);
  WriteFrame([] { writeRecColor(1); });
  closeFrame();
  seekFrame(0);
  truncateFrame();
  EXPECT_EQ(IOResult(), 0);
  // 30 header bytes and a colour record of 4: neither the seek nor the truncation touched the
  // closed file.
  EXPECT_EQ(HostFile("FRAME.MGM").size(), 34u);
  openFrame();
  // Erasing works while the frame is open, and the host file is gone afterwards.
  eraseFrame();
  EXPECT_EQ(IOResult(), 0);
  EXPECT_FALSE(std::filesystem::exists(HostPath("FRAME.MGM")));
}

}  // namespace
