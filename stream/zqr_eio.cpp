#include <zqr/zqr_eio.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <sys/time.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <utility>

#include "stream/crypto_context.h"
#include "stream/text_field.h"

// Defines prikey and pubkey. Generated from ZQR_KEY_FILE.
#include "zqr_keys.inc"

using namespace zqr::detail;

namespace {

// The high half names the step, the low half the condition.
enum ErrorCode : int {
  kNoError = 0,
  kSealBadKey = 0x10001,
  kSealInputTooLong = 0x10002,
  kSealOutputTooShort = 0x10003,
  kSealFailed = 0x10004,
  kOpenBadKey = 0x20001,
  kOpenBadInputLength = 0x20002,
  kOpenOutputTooShort = 0x20003,
  kOpenFailed = 0x20005,
  kSessionBufferTooShort = 0x30003,
  kSessionNoRandomBytes = 0x30006,
  kSessionNoTime = 0x30007,
  kSealedBlockNotWritten = 0x40009,
  kCipherStageFailed = 0x4000b,
  kFileStageFailed = 0x5000a,
  kSealedBlockNotRead = 0x60008,
};

// The last failure of a set-up function. Only a debugger reads it, hence volatile.
volatile int encrypt_errno = kNoError;

// Records `code` and gives the zero or null that stands for failure.
template <class Result = int>
Result failed(ErrorCode code) {
  encrypt_errno = code;
  return Result{};
}

// The session record: a version byte, the key, the time as text, then zeros.
constexpr int kSessionSize = 50;
constexpr char kSessionVersion = 1;
constexpr int kKeyOffset = 1;
constexpr int kKeySize = 5;
constexpr int kTimeOffset = kKeyOffset + kKeySize;
constexpr int kTimeSize = 24;

constexpr int kBlockSize = 64;
using Block = std::array<char, kBlockSize>;

template <auto Release>
struct Releaser {
  template <class T>
  void operator()(T* object) const {
    Release(object);
  }
};
using Chain = std::unique_ptr<BIO, Releaser<BIO_free_all>>;
using Key = std::unique_ptr<EVP_PKEY, Releaser<EVP_PKEY_free>>;
using KeyOperation = std::unique_ptr<EVP_PKEY_CTX, Releaser<EVP_PKEY_CTX_free>>;

const unsigned char* asBytes(const void* p) { return static_cast<const unsigned char*>(p); }
unsigned char* asBytes(void* p) { return static_cast<unsigned char*>(p); }

// ---- Sealing ----

// Offers the clock to a generator that is not ready. If that does not help, RSA will say so.
void seedGenerator() {
  constexpr int kAttempts = 100;
  OSSL_LIB_CTX* context = cryptoContext();
  EVP_RAND_CTX* generator = context ? RAND_get0_primary(context) : nullptr;
  if (!generator) return;
  for (int i = 0; i < kAttempts && EVP_RAND_get_state(generator) != EVP_RAND_STATE_READY; ++i) {
    timeval now{};
    gettimeofday(&now, nullptr);
    EVP_RAND_reseed(generator, 0, nullptr, 0, asBytes(&now.tv_usec), sizeof now.tv_usec);
  }
}

Key parsePrivateKey() {
  OSSL_LIB_CTX* context = cryptoContext();
  const unsigned char* der = prikey;
  if (!context) return nullptr;
  return Key(d2i_PrivateKey_ex(EVP_PKEY_RSA, nullptr, &der, sizeof prikey, context, nullptr));
}

Key parsePublicKey() {
  const unsigned char* der = pubkey;
  if (!cryptoContext()) return nullptr;
  return Key(d2i_PublicKey(EVP_PKEY_RSA, nullptr, &der, sizeof pubkey));
}

int maxPayload(const Key& key) { return EVP_PKEY_get_size(key.get()) - RSA_PKCS1_PADDING_SIZE; }

// Signing and recovering, with no digest set, are the bare private and public RSA operations.
// Returns the length of the result, or -1.
int applyRsa(const Key& key, decltype(EVP_PKEY_sign_init) init, decltype(EVP_PKEY_sign) apply,
             void* out, const char* in, int inLen) {
  const KeyOperation rsa(EVP_PKEY_CTX_new_from_pkey(cryptoContext(), key.get(), nullptr));
  Block result;
  std::size_t length = result.size();
  const bool done = inLen >= 0 && rsa && init(rsa.get()) == 1 &&
                    EVP_PKEY_CTX_set_rsa_padding(rsa.get(), RSA_PKCS1_PADDING) == 1 &&
                    apply(rsa.get(), asBytes(result.data()), &length, asBytes(in),
                          static_cast<std::size_t>(inLen)) == 1;
  if (!done) return -1;
  std::memcpy(out, result.data(), length);
  return static_cast<int>(length);
}

// ---- The chain ----

enum Direction : int { kDecipher = 0, kEncipher = 1 };

// The stage does not own `f` yet, so dropping it leaves the file with the caller.
Chain newFileStage(std::FILE* f) {
  Chain stage(f && startCrypto() ? BIO_new_fp(f, BIO_NOCLOSE) : nullptr);
  return stage ? std::move(stage) : failed<Chain>(kFileStageFailed);
}

// Completes the chain, which from then on owns the file.
EFILE* pushCipherStage(Chain fileStage, const Block& session_info, Direction direction) {
  const unsigned char* stream_key = asBytes(&session_info[kKeyOffset]);
  const EVP_CIPHER* cipher = streamCipher();
  Chain cipherStage(BIO_new(BIO_f_cipher()));
  if (!cipher || !cipherStage ||
      BIO_set_cipher(cipherStage.get(), cipher, stream_key, nullptr, direction) != 1) {
    return failed<EFILE*>(kCipherStageFailed);
  }
  BIO_ctrl(fileStage.get(), BIO_CTRL_SET_CLOSE, BIO_CLOSE, nullptr);
  return BIO_push(cipherStage.release(), fileStage.release());
}

std::FILE* fileUnder(BIO* chain) {
  std::FILE* file = nullptr;
  BIO_get_fp(chain, &file);
  return file;
}

// The cipher stage can report a full count although the write beneath it failed, and stdio then
// drops its buffer. The error flag of the FILE is the one witness that never forgets.
bool lostBytes(BIO* chain) {
  std::FILE* file = fileUnder(chain);
  return file != nullptr && std::ferror(file) != 0;
}

bool flushWhole(BIO* chain) { return !lostBytes(chain) && BIO_flush(chain) == 1; }

// Calls move(offset, length) until size * count bytes have moved; BIO lengths are ints.
template <class Move>
std::size_t moveInChunks(std::size_t size, std::size_t count, std::size_t maxTotal, Move move) {
  constexpr std::size_t kMaxChunk = std::numeric_limits<int>::max();
  if (size != 0 && count > maxTotal / size) return 0;
  const std::size_t total = size * count;
  for (std::size_t offset = 0; offset < total;) {
    const std::size_t length = std::min(total - offset, kMaxChunk);
    if (!move(offset, static_cast<int>(length))) return 0;
    offset += length;
  }
  return count;
}

}  // namespace

int qv_create_session_info(char* dst, unsigned int len) {
  if (len < kSessionSize) return failed(kSessionBufferTooShort);
  dst[0] = kSessionVersion;

  OSSL_LIB_CTX* context = cryptoContext();
  if (!context || RAND_bytes_ex(context, asBytes(dst + kKeyOffset), kKeySize, 0) != 1) {
    return failed(kSessionNoRandomBytes);
  }

  tzset();  // ctime_r() need not notice that TZ has changed.
  const std::time_t now = std::time(nullptr);
  std::array<char, 26> buffer;  // As ctime_r demands.
  const char* text = ctime_r(&now, buffer.data());
  if (!text || std::strlen(text) < kTimeSize) return failed(kSessionNoTime);
  std::fill(std::copy_n(text, kTimeSize, dst + kTimeOffset), dst + kSessionSize, '\0');
  return kSessionSize;
}

int qv_encrypt_rsa(void* out, int outLen, const char* in, int inLen) {
  seedGenerator();
  const Key key = parsePrivateKey();
  if (!key) return failed(kSealBadKey);
  if (inLen > maxPayload(key)) return failed(kSealInputTooLong);
  if (outLen < kBlockSize) return failed(kSealOutputTooShort);
  const int length = applyRsa(key, EVP_PKEY_sign_init, EVP_PKEY_sign, out, in, inLen);
  return length == kBlockSize ? length : failed(kSealFailed);
}

int qv_decrypt_rsa(void* out, int outLen, const char* in, int inLen) {
  const Key key = parsePublicKey();
  if (!key) return failed(kOpenBadKey);
  if (outLen < maxPayload(key)) return failed(kOpenOutputTooShort);
  if (inLen != kBlockSize) return failed(kOpenBadInputLength);
  const int length =
      applyRsa(key, EVP_PKEY_verify_recover_init, EVP_PKEY_verify_recover, out, in, inLen);
  return length > 0 ? length : failed(kOpenFailed);
}

EFILE* encrypt_fp(std::FILE* f) {
  Chain fileStage = newFileStage(f);
  Block session_info;
  Block sealed;
  if (!fileStage || qv_create_session_info(session_info.data(), kBlockSize) == 0 ||
      qv_encrypt_rsa(sealed.data(), kBlockSize, session_info.data(), kSessionSize) == 0) {
    return nullptr;
  }
  if (BIO_write(fileStage.get(), sealed.data(), kBlockSize) != kBlockSize ||
      !flushWhole(fileStage.get())) {
    return failed<EFILE*>(kSealedBlockNotWritten);
  }
  return pushCipherStage(std::move(fileStage), session_info, kEncipher);
}

std::size_t efwrite(const void* p, std::size_t size, std::size_t count, EFILE* b) {
  return moveInChunks(size, count, SIZE_MAX, [&](std::size_t offset, int length) {
    return BIO_write(b, asBytes(p) + offset, length) == length && !lostBytes(b);
  });
}

std::size_t efwrite_str80(const char* s, EFILE* b) {
  return efwrite(textField<kShortField>(s).data(), 1, kShortField, b);
}

std::size_t efwrite_str512(const char* s, EFILE* b) {
  return efwrite(textField<kLongField>(s).data(), 1, kLongField, b);
}

int end_encrypt_fp(EFILE* b) {
  std::FILE* file = fileUnder(b);
  const bool flushed = flushWhole(b);
  // Take the file back: the chain would close it without telling how that went.
  BIO_ctrl(b, BIO_CTRL_SET_CLOSE, BIO_NOCLOSE, nullptr);
  BIO_free_all(b);
  const bool closed = file != nullptr && std::fclose(file) == 0;
  return flushed && closed ? 1 : 0;
}

EFILE* decrypt_fp(std::FILE* f) {
  Block sealed;
  if (!f || std::fread(sealed.data(), 1, kBlockSize, f) != kBlockSize) {
    return failed<EFILE*>(kSealedBlockNotRead);
  }
  Block session_info;
  const int length = qv_decrypt_rsa(session_info.data(), kBlockSize, sealed.data(), kBlockSize);
  if (length == 0) return nullptr;
  if (length < kKeyOffset + kKeySize) return failed<EFILE*>(kOpenFailed);

  Chain fileStage = newFileStage(f);
  return fileStage ? pushCipherStage(std::move(fileStage), session_info, kDecipher) : nullptr;
}

std::size_t efread(void* p, std::size_t size, std::size_t count, EFILE* b) {
  return moveInChunks(size, count, PTRDIFF_MAX, [&](std::size_t offset, int length) {
    return BIO_read(b, asBytes(p) + offset, length) == length;
  });
}

void end_decrypt_fp(EFILE* b) { BIO_free_all(b); }
