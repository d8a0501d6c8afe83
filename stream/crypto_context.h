// The library's own corner of OpenSSL.
//
// RC4 lives in the legacy provider. Loading that into a library context of our own means that
// the host's OpenSSL needs no configuration and gains no weak cipher.

#ifndef ZQR_STREAM_CRYPTO_CONTEXT_H
#define ZQR_STREAM_CRYPTO_CONTEXT_H

struct evp_cipher_st;
struct ossl_lib_ctx_st;

namespace zqr::detail {

/// Starts OpenSSL if nobody has. False once it has shut down, which it does as the process exits.
bool startCrypto();

/// The library context, set up on first use. Null if it is not to be had.
ossl_lib_ctx_st* cryptoContext();

/// RC4 with a 40-bit key, loaded on first use. Null if the legacy provider is missing.
const evp_cipher_st* streamCipher();

}  // namespace zqr::detail

#endif  // ZQR_STREAM_CRYPTO_CONTEXT_H
