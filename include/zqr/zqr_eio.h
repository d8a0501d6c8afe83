/// @file
/// The stream layer: seals a fresh key into an open file and enciphers all that follows it.
///
/// ZQRLib calls the write side; a host needs this header only to read files back. Nothing here
/// throws: a failure is a null or zero result.

#ifndef ZQR_ZQR_EIO_H
#define ZQR_ZQR_EIO_H

#include <zqr/zqr_export.h>

#include <cstddef>
#include <cstdio>

/// An enciphering or deciphering stream: an OpenSSL BIO chain over a FILE.
using EFILE = struct bio_st;

extern "C" {

/// The 512-bit RSA private key chosen at build time, as a DER-encoded PKCS#1 RSAPrivateKey.
ZQR_API extern const unsigned char prikey[];
/// The matching public key, as a DER-encoded PKCS#1 RSAPublicKey.
ZQR_API extern const unsigned char pubkey[];

/// Writes the 64-byte sealed block at the current position of `f` and starts enciphering.
/// @return The stream, which now owns `f`; or null, and `f` is still the caller's to close.
ZQR_API EFILE* encrypt_fp(std::FILE* f);

/// Enciphers and writes `count` items of `size` bytes. After one failed write, all fail.
/// @return `count`, or 0 if not every byte was written or `size * count` overflows.
ZQR_API std::size_t efwrite(const void* p, std::size_t size, std::size_t count, EFILE* b);

/// Writes `s` as an 80-byte field, cut to that width or padded with NUL bytes.
/// @return 80, or 0 on failure.
ZQR_API std::size_t efwrite_str80(const char* s, EFILE* b);

/// Writes `s` as a 512-byte field, cut to that width or padded with NUL bytes.
/// @return 512, or 0 on failure.
ZQR_API std::size_t efwrite_str512(const char* s, EFILE* b);

/// Flushes and frees the stream and closes its file, whatever the result.
/// @return Non-zero only if every byte ever written reached the file and the file closed.
ZQR_API int end_encrypt_fp(EFILE* b);

/// Reads the sealed block at the current position of `f` and starts deciphering.
/// @return The stream, which now owns `f`; or null, and `f` is still the caller's to close.
ZQR_API EFILE* decrypt_fp(std::FILE* f);

/// Reads and deciphers `count` items of `size` bytes.
/// @return `count`, or 0 if not every byte was read or `size * count` is 2^63 or more.
ZQR_API std::size_t efread(void* p, std::size_t size, std::size_t count, EFILE* b);

/// Frees the stream and closes its file.
ZQR_API void end_decrypt_fp(EFILE* b);

/// Puts a new 50-byte session record (version, random key, time) into the `len` bytes at `dst`.
/// @return 50, or 0 on failure.
ZQR_API int qv_create_session_info(char* dst, unsigned int len);

/// Seals at most 53 bytes with `prikey`. `outLen` must be at least 64.
/// @return 64, or 0 on failure.
ZQR_API int qv_encrypt_rsa(void* out, int outLen, const char* in, int inLen);

/// Opens a sealed block of 64 bytes with `pubkey`. `outLen` must be at least 53.
/// @return The number of bytes obtained, or 0 on failure.
ZQR_API int qv_decrypt_rsa(void* out, int outLen, const char* in, int inLen);

}  // extern "C"

#endif  // ZQR_ZQR_EIO_H
