// The last-error code has no accessor, so this program compiles the stream layer into itself.
// That also lets it make any one call into OpenSSL or libc fail.

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <ctime>
#include <functional>
#include <string>

// Holds the name of the one wrapped function that is to fail; while it matches none of the names
// below, calls go through to the real functions.
static std::string brokenCall;
// A broken call is not made: `decltype` only asks for its return type, and the braces give that
// type's zero, a null pointer or 0. The preprocessor does not expand a macro again inside its own
// expansion, so `function(...)` in here reaches the real function.
#define UNLESS_BROKEN(function, ...) \
  (brokenCall == #function ? decltype(function(__VA_ARGS__)){} : function(__VA_ARGS__))

// These must stand after the library headers, whose declarations they would garble, and before the
// stream source, whose calls would otherwise bypass them.
#define BIO_new(...) UNLESS_BROKEN(BIO_new, __VA_ARGS__)
#define BIO_new_fp(...) UNLESS_BROKEN(BIO_new_fp, __VA_ARGS__)
#define BIO_set_cipher(...) UNLESS_BROKEN(BIO_set_cipher, __VA_ARGS__)
#define BIO_write(...) UNLESS_BROKEN(BIO_write, __VA_ARGS__)
#define EVP_PKEY_CTX_new_from_pkey(...) UNLESS_BROKEN(EVP_PKEY_CTX_new_from_pkey, __VA_ARGS__)
#define EVP_RAND_get_state(...) UNLESS_BROKEN(EVP_RAND_get_state, __VA_ARGS__)
#define RAND_bytes_ex(...) UNLESS_BROKEN(RAND_bytes_ex, __VA_ARGS__)
#define ctime_r(...) UNLESS_BROKEN(ctime_r, __VA_ARGS__)
#define d2i_PrivateKey_ex(...) UNLESS_BROKEN(d2i_PrivateKey_ex, __VA_ARGS__)
#define d2i_PublicKey(...) UNLESS_BROKEN(d2i_PublicKey, __VA_ARGS__)

#include "stream/zqr_eio.cpp"

namespace {

std::string seal(const std::string& record) {
  std::string block(64, '\0');
  EXPECT_EQ(qv_encrypt_rsa(block.data(), 64, record.data(), static_cast<int>(record.size())), 64);
  return block;
}

// Whether a stream was opened. If not, the file must still be there to close.
bool opens(EFILE* (*open)(std::FILE*), std::FILE* file) {
  if (EFILE* stream = open(file)) {
    BIO_free_all(stream);
    return true;
  }
  EXPECT_NE(fileno(file), -1);
  std::fclose(file);
  return false;
}

std::function<bool()> reading(const std::string& bytes) {
  // Captures the bytes by copy, so a case can be built from a temporary such as `block.substr(1)`
  // and run later.
  return [=] {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return opens(decrypt_fp, file);
  };
}

TEST(ErrorCode, NamesTheStepThatFailed) {
  char out[64];
  const std::string text(64, 'x');
  const std::string block = seal("123456");
  const auto writing = [] { return opens(encrypt_fp, std::tmpfile()); };

  // A 64-byte block less 11 bytes of padding holds at most 53, so a record of 53 passes and one of
  // 54 does not. Two rows break two rules at once and so pin the order of the checks: 54 bytes for
  // a 63-byte buffer reports the record (0x10002), and a 52-byte buffer for a 63-byte block
  // reports the buffer (0x20003).
  const struct {
    int code;
    std::string broken;
    std::function<bool()> call;
  } cases[] = {
      {0, "", writing},
      {0, "", reading(block)},
      {0, "", [&] { return qv_encrypt_rsa(out, 64, text.data(), 53); }},
      {0, "EVP_RAND_get_state", writing},  // Never ready: seeding gives up, and does not hang.
      {0x10001, "d2i_PrivateKey_ex", writing},
      {0x10002, "", [&] { return qv_encrypt_rsa(out, 63, text.data(), 54); }},
      {0x10003, "", [&] { return qv_encrypt_rsa(out, 63, text.data(), 53); }},
      {0x10004, "", [&] { return qv_encrypt_rsa(out, 64, text.data(), -1); }},
      {0x10004, "EVP_PKEY_CTX_new_from_pkey", writing},
      {0x20001, "d2i_PublicKey", reading(block)},
      {0x20002, "", [&] { return qv_decrypt_rsa(out, 53, block.data(), 63); }},
      {0x20003, "", [&] { return qv_decrypt_rsa(out, 52, block.data(), 63); }},
      {0x20005, "", reading(text)},
      {0x20005, "", reading(seal("12345"))},  // Too short to hold a key.
      {0x30003, "", [&] { return qv_create_session_info(out, 49); }},
      {0x30006, "RAND_bytes_ex", writing},
      {0x30007, "ctime_r", writing},
      {0x40009, "BIO_write", writing},
      {0x40009, "", [] { return opens(encrypt_fp, std::fopen("/dev/full", "wb")); }},
      {0x4000b, "BIO_new", writing},
      {0x4000b, "BIO_set_cipher", writing},
      {0x4000b, "BIO_set_cipher", reading(block)},
      {0x5000a, "BIO_new_fp", writing},
      {0x5000a, "BIO_new_fp", reading(block)},
      {0x60008, "", reading(block.substr(1))},
  };
  for (const auto& c : cases) {
    // Iterating by reference makes this pointer difference the index of the row, which a failure
    // then prints.
    SCOPED_TRACE(&c - cases);
    // The code outlives the call that set it, so a case that sets none would otherwise see one
    // left by an earlier case.
    encrypt_errno = 0;
    brokenCall = c.broken;
    EXPECT_EQ(c.call(), c.code == 0);
    EXPECT_EQ(int{encrypt_errno}, c.code);
  }
}

}  // namespace
