#include "stream/crypto_context.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace zqr::detail {

// What is loaded here is never freed: a writer with static storage may still be enciphering as
// the process exits. What fails to load is tried again, as the cause may pass: a provider cannot
// be loaded while the process is out of file descriptors, for one.

bool startCrypto() {
  // Without an option the call would start nothing. This one is OpenSSL's default anyway.
  return OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) == 1;
}

OSSL_LIB_CTX* cryptoContext() {
  static OSSL_LIB_CTX* context = nullptr;
  static OSSL_PROVIDER* provider = nullptr;
  if (!startCrypto()) return nullptr;
  if (!context) context = OSSL_LIB_CTX_new();
  if (context && !provider) provider = OSSL_PROVIDER_load(context, "default");
  return provider ? context : nullptr;
}

const EVP_CIPHER* streamCipher() {
  static OSSL_PROVIDER* provider = nullptr;
  static EVP_CIPHER* rc4 = nullptr;
  OSSL_LIB_CTX* context = cryptoContext();
  if (!context) return nullptr;
  if (!provider) provider = OSSL_PROVIDER_load(context, "legacy");
  if (provider && !rc4) rc4 = EVP_CIPHER_fetch(context, "RC4-40", nullptr);
  return rc4;
}

}  // namespace zqr::detail
