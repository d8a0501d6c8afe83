#include "stream/crypto_context.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace zqr::detail {
namespace {

struct Algorithms {
  OSSL_LIB_CTX* context = nullptr;
  EVP_CIPHER* rc4 = nullptr;
};

Algorithms loadAlgorithms() {
  OSSL_LIB_CTX* context = OSSL_LIB_CTX_new();
  if (!context) return {};
  // A missing provider shows later, as the failure of whatever needed it.
  OSSL_PROVIDER_load(context, "default");
  OSSL_PROVIDER_load(context, "legacy");
  return {context, EVP_CIPHER_fetch(context, "RC4-40", nullptr)};
}

Algorithms algorithms() {
  if (!startCrypto()) return {};
  // Never freed: a writer with static storage may still be enciphering as the process exits.
  static const Algorithms loaded = loadAlgorithms();
  return loaded;
}

}  // namespace

bool startCrypto() {
  // Without an option the call would start nothing. This one is OpenSSL's default anyway.
  return OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) == 1;
}

OSSL_LIB_CTX* cryptoContext() { return algorithms().context; }

const EVP_CIPHER* streamCipher() { return algorithms().rc4; }

}  // namespace zqr::detail
