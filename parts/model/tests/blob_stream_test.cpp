// Byte buffers, line streams and the device table.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "nls_fixture.h"
#include "zvqcmn40.h"

namespace {

TEST(Blob, GrowsIn4096StepsAndShrinksToItsLength) {
  ValBlob* b = nullptr;
  ASSERT_EQ(ValCreateBlob(&b), 0u);
  EXPECT_EQ(b->start, nullptr);
  EXPECT_EQ(b->capacity, 0u);
  std::string chunk(4096, 'a');
  ASSERT_EQ(ValAddToBlob(b, chunk.data(), 4096), 0u);
  EXPECT_EQ(b->capacity, 4096u);
  EXPECT_EQ(b->free, 0u);
  ASSERT_EQ(ValAddStrToBlob(b, "b"), 0u);
  EXPECT_EQ(b->capacity, 8192u);
  EXPECT_EQ(b->free, 8191u - 4096u);
  EXPECT_EQ(ValBlobSize(b), 4097u);
  EXPECT_EQ(ValBlobContents(b)[4096], 'b');
  ASSERT_EQ(ValShortenBlob(b, 2), 0u);
  EXPECT_EQ(ValBlobSize(b), 4095u);
  EXPECT_EQ(b->capacity, 4096u);
  EXPECT_EQ(std::string(ValBlobContents(b), 4095), std::string(4095, 'a'));
  ASSERT_EQ(ValShortenBlob(b, 100000), 0u);
  EXPECT_EQ(ValBlobSize(b), 0u);
  EXPECT_EQ(b->start, nullptr);
  EXPECT_EQ(b->capacity, 0u);
  // A large addition in one call ends at the same capacity as byte by byte.
  std::string big(10000, 'z');
  ASSERT_EQ(ValAddToBlob(b, big.data(), 10000), 0u);
  EXPECT_EQ(b->capacity, 12288u);
  EXPECT_EQ(ValFreeBlobWrapper(b), 0u);
}

TEST(Blob, ContentsCanBeHandedOverAndRewrapped) {
  ValBlob* b = nullptr;
  ASSERT_EQ(ValCreateBlob(&b), 0u);
  ASSERT_EQ(ValAddStrToBlob(b, "hello"), 0u);
  char* area = ValBlobContents(b);
  ValFreeBlobWrapper(b);
  ValBlob* again = nullptr;
  ASSERT_EQ(ValRecreateBlob(&again, area, 5), 0u);
  EXPECT_EQ(again->capacity, 4096u);
  EXPECT_EQ(again->free, 4091u);
  ASSERT_EQ(ValAddStrToBlob(again, " world"), 0u);
  EXPECT_EQ(std::string(ValBlobContents(again), ValBlobSize(again)), "hello world");
  char* handed = ValBlobContents(again);
  ValFreeBlobWrapper(again);
  EXPECT_EQ(ValFreeExBlobContents(handed), 0u);
  EXPECT_EQ(ValFreeExBlobContents(nullptr), 0u);
}

// A file with the given bytes, opened as a line stream.
class StreamFile {
 public:
  explicit StreamFile(const std::string& bytes) {
    file_ = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
    stream_ = valfdopen(file_, 0);
  }
  ~StreamFile() {
    valfdclose(stream_);
    std::fclose(file_);
  }
  ValStream* get() { return stream_; }

  struct Line {
    std::string text;
    uint32_t kind;
  };
  Line read(uint32_t size) {
    std::vector<char> buf(size + 1, '#');
    uint32_t length = 99, kind = 99;
    EXPECT_EQ(valfgets(stream_, buf.data(), size, &length, &kind), 0u);
    if (size > 1) {
      EXPECT_EQ(buf[length], 0);
    }
    return {std::string(buf.data(), length), kind};
  }

 private:
  FILE* file_;
  ValStream* stream_;
};

TEST(LineStream, ReadsLinesAndDropsTheFinalEndOfFileMark) {
  StreamFile f("abc\nde\x1A" "f\nxyz\x1A");
  EXPECT_EQ(f.read(80).text, "abc\n");
  EXPECT_EQ(f.read(80).text, "de\x1A" "f\n");
  EXPECT_EQ(f.read(80).text, "xyz");
  EXPECT_EQ(f.read(80).text, "");
}

TEST(LineStream, SizeOneReadsOneByteWithoutTerminator) {
  StreamFile f("ab");
  char buf[2] = {'#', '#'};
  uint32_t length = 0, kind = 0;
  ASSERT_EQ(valfgets(f.get(), buf, 1, &length, &kind), 0u);
  EXPECT_EQ(length, 1u);
  EXPECT_EQ(buf[0], 'a');
  EXPECT_EQ(buf[1], '#');
  ASSERT_EQ(valfgets(f.get(), buf, 0, &length, &kind), 0u);
  EXPECT_EQ(length, 0u);
}

class DoubleByteStream : public DoubleByteNls {};

TEST_F(DoubleByteStream, NeverSplitsACharacterBetweenReads) {
  // kB's second byte is a line feed's neighbour: "\x82\x0A" must not end a line.
  StreamFile f("a\x82\x0A" "b\n\x82\x60z\n");
  EXPECT_EQ(f.read(80).text, "a\x82\x0A" "b\n");
  // Room for one byte: the next byte is a lead byte, which stays in the stream.
  StreamFile::Line none = f.read(2);
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.kind, 1u);
  StreamFile::Line whole = f.read(3);
  EXPECT_EQ(whole.text, "\x82\x60");
  EXPECT_EQ(whole.kind, 3u);
  EXPECT_EQ(f.read(80).text, "z\n");
}

TEST_F(DoubleByteStream, ALeadByteReadAloneCarriesItsSecondByteOver) {
  StreamFile f("\x82\x60q");
  StreamFile::Line first = f.read(1);
  EXPECT_EQ(first.text, "\x82");
  EXPECT_EQ(first.kind, 2u);
  StreamFile::Line second = f.read(1);
  EXPECT_EQ(second.text, "\x60");
  EXPECT_EQ(second.kind, 3u);
  StreamFile::Line third = f.read(80);
  EXPECT_EQ(third.text, "q");
  EXPECT_EQ(third.kind, 1u);
}

TEST(LineStream, OpenWriteReadAndPutBack) {
  std::string path = std::string(OUTPUT_DIR) + "/zvqcmn40_stream_test.txt";
  ValStream* w = valfopen(path.c_str(), "wb");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(valfwrit("hello\n", 6, w), 1u);
  EXPECT_EQ(valfclos(w), 0u);
  ValStream* r = valfopen(path.c_str(), "rb");
  ASSERT_NE(r, nullptr);
  char buf[8] = {};
  EXPECT_EQ(valfread(buf, 1, 3, r), 3u);
  EXPECT_EQ(valfputs(r, 'X'), 0u);
  uint32_t length = 0, kind = 0;
  EXPECT_EQ(valfgets(r, buf, sizeof(buf), &length, &kind), 0u);
  EXPECT_STREQ(buf, "Xlo\n");
  valfclos(r);
  std::remove(path.c_str());
  EXPECT_EQ(valfopen((path + ".missing/x").c_str(), "rb"), nullptr);
}

// A stream opened by name to be read is a regular file: a pipe (opened
// without waiting for a writer), a device or a folder is refused; writing
// still makes a new file.
TEST(LineStream, OnlyARegularFileIsOpenedToBeRead) {
  const std::string dir = std::string(OUTPUT_DIR) + "/zvqcmn40_stream_kinds";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(std::filesystem::create_directory(dir));
  const std::string fifo = dir + "/pipe", folder = dir + "/folder", file = dir + "/file";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  for (const std::string& name : {fifo, std::string("/dev/null"), std::string("/dev/zero"), folder}) {
    for (const char* mode : {"rb", "r"}) {
      SCOPED_TRACE(name + " " + mode);
      // Should the open wait for a writer after all, one comes after a while,
      // so that the fault shows as a stream opened rather than a hang.
      std::atomic<bool> done{false};
      std::thread writer([&] {
        for (int waited = 0; waited < 60 && !done; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done || name != fifo) return;
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      });
      ValStream* s = valfopen(name.c_str(), mode);
      done = true;
      writer.join();
      EXPECT_EQ(s, nullptr);
      if (s != nullptr) valfclos(s);
    }
  }
  ValStream* w = valfopen(file.c_str(), "wb");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(valfwrit("a\n", 2, w), 1u);
  EXPECT_EQ(valfclos(w), 0u);
  ValStream* r = valfopen(file.c_str(), "rb");
  ASSERT_NE(r, nullptr);
  char buf[4] = {};
  uint32_t length = 0, kind = 0;
  EXPECT_EQ(valfgets(r, buf, sizeof(buf), &length, &kind), 0u);
  EXPECT_STREQ(buf, "a\n");
  valfclos(r);
  std::filesystem::remove_all(dir);
}

TEST(DeviceTable, NamesSizesAndDoubleByteSelection) {
  uint32_t rows = 0, columns = 0;
  for (uint32_t row = 0; row < 24; ++row) {
    const char* name = CmnDeviceQueryName(row, &columns, &rows);
    ASSERT_NE(name, nullptr) << row;
    EXPECT_LE(std::strlen(name), 7u);
    EXPECT_EQ(CmnDeviceQueryCode(name), row);
  }
  CmnDeviceQueryName(1, &columns, &rows);
  EXPECT_EQ(rows, 6u);
  EXPECT_EQ(columns, 40u);
  CmnDeviceQueryName(18, &columns, &rows);
  EXPECT_EQ(rows, 255u);
  EXPECT_EQ(columns, 160u);
  CmnDeviceQueryName(23, &columns, &rows);
  EXPECT_EQ(rows, 255u);
  EXPECT_EQ(columns, 158u);
  EXPECT_NE(CmnDeviceQueryName(0, nullptr, nullptr), nullptr);
  EXPECT_EQ(CmnDeviceQueryName(24, nullptr, nullptr), nullptr);
  EXPECT_EQ(CmnDeviceQueryRow(22)->flags, 0x80);
  EXPECT_EQ(CmnDeviceQueryRow(23)->flags, 0xC0);
  EXPECT_EQ(CmnDeviceQueryRow(19)->flags, 0x40);
  // The converted models share their first four characters; their generic
  // displays (13 to 16) have the same sizes.
  for (uint32_t code = 251; code <= 254; ++code) {
    const CmnDeviceRow* model = CmnDeviceQueryRow(code);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(std::strncmp(model->name, CmnDeviceQueryRow(251)->name, 4), 0);
    const CmnDeviceRow* generic = CmnDeviceQueryRow(code - 251 + 13);
    EXPECT_EQ(generic->maxRows, model->maxRows);
    EXPECT_EQ(std::strlen(generic->name), 6u);
  }
  EXPECT_EQ(CmnDeviceQueryCode("NOSUCH"), 255u);

  std::string selection(24, ' ');
  for (int i = 0; i < 22; ++i) selection[i] = 'S';
  EXPECT_EQ(CmnDeviceQueryDBCS(selection.c_str()), 0u);
  selection[23] = 'S';
  EXPECT_EQ(CmnDeviceQueryDBCS(selection.c_str()), 1u);
  selection[23] = ' ';
  selection[22] = 'S';
  EXPECT_EQ(CmnDeviceQueryDBCS(selection.c_str()), 1u);
  EXPECT_EQ(CmnDeviceQueryDBCS("SS"), 0u);
}

}  // namespace
