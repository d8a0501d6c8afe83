/*
 * Writes files through the encrypting stream and checks them both with the library's own reader
 * and with the separate decoder. A file is a 64-byte sealed block that carries the session key,
 * then the text enciphered byte for byte, which is why sizes here are 64 plus the length of the
 * text. The file tests share the name "s" in a scratch directory, and a stream must be ended
 * before its file is read back. The decoder's cipher is itself held against published keystream,
 * since the other verdicts rest on it.
 */
#include <gmock/gmock.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <sys/mman.h>

#include <climits>
#include <cstdint>

#include "support/fixtures.h"

namespace zqr::test {
namespace {

class Stream : public InScratchDirectory {
 protected:
  static EFILE* create() { return encrypt_fp(std::fopen("s", "wb")); }

  static std::string enciphered(const std::string& text) {
    EFILE* out = create();
    EXPECT_EQ(efwrite(text.data(), 1, text.size(), out), text.size());
    // Ending the stream comes before reading the file, as text may still sit in a buffer until
    // then; 0 would mean that it was not all written.
    EXPECT_NE(end_encrypt_fp(out), 0);
    return readFile("s");
  }
};

TEST(TestCipher, MatchesRfc6229) {
  // Enciphering zeros yields the bare keystream. 4112 is 4096 + 16, so the last 16 bytes are those
  // at offset 4096.
  const std::string keystream = rc4("\1\2\3\4\5", std::string(4112, '\0'));
  EXPECT_EQ(keystream.substr(0, 16),
            "\xb2\x39\x63\x05\xf0\x3d\xc0\x27\xcc\xc3\x52\x4a\x0a\x11\x18\xa8");
  EXPECT_EQ(keystream.substr(4096),
            "\xff\x25\xb5\x89\x95\x99\x67\x07\xe5\x1f\xbd\xf0\x8b\x34\xd8\x75");
}

TEST_F(Stream, BothReadersGetWhatWasWritten) {
  std::string bulk(100'003, '\0');
  // The period 251 divides no power of two, so a lost or repeated block of such a size would shift
  // the pattern and show up.
  for (std::size_t i = 0; i < bulk.size(); ++i) bulk[i] = static_cast<char>(i % 251);
  const std::string tooLong(600, 'x');

  EFILE* out = create();
  EXPECT_EQ(efwrite("abcdef", 3, 2, out), 2u);
  // Items of size 0 all count as written, yet add nothing to the file.
  EXPECT_EQ(efwrite("ignored", 0, 5, out), 5u);
  EXPECT_EQ(efwrite_str80("short", out), 80u);
  EXPECT_EQ(efwrite_str80(tooLong.c_str(), out), 80u);
  EXPECT_EQ(efwrite_str512("", out), 512u);
  EXPECT_EQ(efwrite_str512(tooLong.c_str(), out), 512u);
  EXPECT_EQ(efwrite(bulk.data(), bulk.size(), 1, out), 1u);
  ASSERT_NE(end_encrypt_fp(out), 0);

  // The fixed-width writers pad with zeros or cut: "short" takes 5 + 75 bytes, and 600 characters
  // become 80 or 512 with no terminator.
  const std::string expected = "abcdefshort" + std::string(75, '\0') + std::string(80, 'x') +
                               std::string(512, '\0') + std::string(512, 'x') + bulk;
  EXPECT_TRUE(decipher(readFile("s")) == expected);

  EFILE* in = decrypt_fp(std::fopen("s", "rb"));
  std::string text(expected.size(), '\0');
  // Reads 6 bytes and then the rest, so the second call must carry on the keystream where the
  // first one stopped.
  EXPECT_EQ(efread(&text[0], 2, 3, in), 3u);
  EXPECT_EQ(efread(&text[6], 1, text.size() - 6, in), text.size() - 6);
  EXPECT_TRUE(text == expected);
  EXPECT_EQ(efread(&text[0], 1, 1, in), 0u);
  end_decrypt_fp(in);
}

TEST_F(Stream, SealsAFreshKeyAndTheTimeIntoEachFile) {
  const std::string block = enciphered("");
  const std::string session = unseal(block);
  // The 50-byte session record has the key at bytes 1 to 5 and 24 characters of `ctime` text,
  // without its newline, from byte 6.
  EXPECT_THAT(session.substr(6, 24), testing::MatchesRegex("... ... .. ..:..:.. 2[0-9]{3}"));
  EXPECT_NE(session.substr(1, 5), unseal(enciphered("")).substr(1, 5));

  char opened[53];
  ASSERT_EQ(qv_decrypt_rsa(opened, sizeof opened, block.data(), 64), 50);
  EXPECT_EQ(std::string(opened, 50), session);
}

TEST_F(Stream, RefusesSizesThatWrapAndMissingStreams) {
  char bytes[8] = {};
  // With a 64-bit size_t this is 2^63, so doubling it gives 0 and doubling one more gives 2.
  constexpr std::size_t kHalf = SIZE_MAX / 2 + 1;
  EFILE* out = create();
  EXPECT_EQ(efwrite(bytes, 2, kHalf, out), 0u);      // Wraps to 0.
  EXPECT_EQ(efwrite(bytes, kHalf + 1, 2, out), 0u);  // Wraps to 2.
  EXPECT_EQ(efwrite(bytes, 8, 1, out), 1u);
  end_encrypt_fp(out);
  EXPECT_EQ(readFile("s").size(), 64u + 8);

  EFILE* in = decrypt_fp(std::fopen("s", "rb"));
  EXPECT_EQ(efread(bytes, kHalf + 1, 2, in), 0u);
  // This product does not wrap, but must still yield nothing and consume nothing: the next read
  // gets all 8 bytes.
  EXPECT_EQ(efread(bytes, 1, kHalf, in), 0u);
  EXPECT_EQ(efread(bytes, 8, 1, in), 1u);
  end_decrypt_fp(in);

  EXPECT_EQ(efwrite(bytes, 1, 1, nullptr), 0u);
  EXPECT_EQ(efread(bytes, 1, 1, nullptr), 0u);
  EXPECT_EQ(end_encrypt_fp(nullptr), 0);
}

TEST_F(Stream, SplitsWhatAnIntCannotCount) {
  // Static, because the write callback is a plain function pointer and its lambda can capture
  // nothing.
  static std::vector<std::pair<const char*, int>> chunks;
  BIO_METHOD* recorder = BIO_meth_new(BIO_TYPE_SOURCE_SINK, "recorder");
  BIO_meth_set_write(recorder, [](BIO*, const char* data, int length) {
    // Returning the recorded length tells the caller that the whole chunk was taken.
    return chunks.emplace_back(data, length).second;
  });
  BIO* sink = BIO_new(recorder);
  constexpr std::size_t kSize = std::size_t{1} << 31;
  // Pages without access cost no memory and crash on a touch, so the test passes only if the
  // pointer is handed on without reading the data.
  void* untouched = mmap(nullptr, kSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  const auto* start = static_cast<const char*>(untouched);

  EXPECT_EQ(efwrite(start, 4, kSize / 4, sink), kSize / 4);
  // 2^31 is INT_MAX + 1, hence a second chunk of one byte. The split falls inside a 4-byte item,
  // yet the count above is still whole.
  EXPECT_TRUE((chunks == decltype(chunks){{start, INT_MAX}, {start + INT_MAX, 1}}));

  munmap(untouched, kSize);
  BIO_free(sink);
  BIO_meth_free(recorder);
}

TEST_F(Stream, StaysFailedAfterOneLostWrite) {
  const std::string piece(1000, 'x');
  // The 30 pieces make 30,000 bytes, more than any limit here, so a write is sure to be lost; the
  // step of 499 moves the point where that happens.
  for (std::size_t limit = 64; limit < 20'000; limit += 499) {
    EFILE* out = create();
    {
      // Only one write fails and later ones could succeed, leaving a gap, so the stream itself has
      // to remember the loss.
      const FullDisk disk(limit, FullDisk::kForOneWrite);
      for (int i = 0; i < 30; ++i) efwrite(piece.data(), 1, piece.size(), out);
    }
    EXPECT_EQ(efwrite("x", 1, 1, out), 0u) << limit;
    EXPECT_EQ(end_encrypt_fp(out), 0) << limit;
  }
}

TEST_F(Stream, ReportsAFailedFlushOrClose) {
  EFILE* out = create();
  EXPECT_EQ(efwrite("x", 1, 1, out), 1u);
  int ended = -1;
  {
    // The sealed block fills the 64 bytes allowed, so the buffered "x" cannot reach the file. The
    // result is checked after this scope, because the limit holds for whatever file the process
    // writes, a redirected test log included.
    const FullDisk disk(64, FullDisk::kForGood);
    ended = end_encrypt_fp(out);
  }
  EXPECT_EQ(ended, 0);

  out = encrypt_fp(openUnclosableFile());
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(end_encrypt_fp(out), 0);
}

TEST_F(Stream, ReadSideRefusesTruncationAndDamageAndLeavesTheFileToTheCaller) {
  const std::string whole = enciphered("0123456789");
  const auto expectRefused = [](const std::string& bytes) {
    writeFile("s", bytes);
    std::FILE* file = std::fopen("s", "rb");
    EXPECT_EQ(decrypt_fp(file), nullptr);
    EXPECT_EQ(std::fclose(file), 0);
  };
  for (std::size_t i = 0; i < 64; ++i) {
    SCOPED_TRACE(i);
    expectRefused(whole.substr(0, i));
    std::string damaged = whole;
    // Flips a single bit, in each byte of the block in turn.
    damaged[i] ^= 0x10;
    expectRefused(damaged);
  }
  for (std::size_t length = 64; length < whole.size(); ++length) {
    writeFile("s", whole.substr(0, length));
    EFILE* in = decrypt_fp(std::fopen("s", "rb"));
    char text[10];
    // Unlike `fread`, a short read reports no items at all, even with 9 of the 10 bytes present.
    EXPECT_EQ(efread(text, 1, sizeof text, in), 0u) << length;
    end_decrypt_fp(in);
  }
}

TEST_F(Stream, GivesTheHostNoWeakCipher) {
  const auto hostHasRc4 = [] {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "RC4-40", nullptr);
    const bool found = cipher != nullptr;
    EVP_CIPHER_free(cipher);
    return found;
  };
  // Compared with the state before rather than with false, since the host's own OpenSSL
  // configuration may already offer the cipher.
  const bool before = hostHasRc4();
  enciphered("text");
  EXPECT_EQ(hostHasRc4(), before);
}

}  // namespace
}  // namespace zqr::test
