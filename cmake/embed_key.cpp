// Usage: embed_key KEY_FILE OUTPUT
//
// Run by EmbedKey.cmake. Checks a private key and writes the pair as two C++ arrays.
// What it prints is a reason for failing, never a part of the key.

#include <openssl/decoder.h>
#include <openssl/evp.h>

#include <fstream>
#include <iostream>
#include <memory>

namespace {

// Result is deduced because OpenSSL's release functions differ: BIO_free returns int,
// EVP_PKEY_free void. A null object is fine, as unique_ptr then never calls release.
template <class T, class Result>
auto owned(T* object, Result (*release)(T*)) {
  return std::unique_ptr<T, Result (*)(T*)>(object, release);
}

// The caller owns the returned key. The decoder fills `key` through its address, and the RSA and
// key pair arguments make it pass over other key types and lone public keys.
EVP_PKEY* readPrivateKey(BIO* file) {
  EVP_PKEY* key = nullptr;
  const auto decoder = owned(OSSL_DECODER_CTX_new_for_pkey(&key, nullptr, nullptr, "RSA",
                                                           EVP_PKEY_KEYPAIR, nullptr, nullptr),
                             OSSL_DECODER_CTX_free);
  return OSSL_DECODER_from_bio(decoder.get(), file) == 1 ? key : nullptr;
}

// With `der` null, the encoder allocates the buffer itself, so it is freed here. If encoding
// fails, the length is not positive, the loop is skipped and the result is false.
bool writeArray(std::ostream& out, const char* name, const EVP_PKEY* key,
                int (*encode)(const EVP_PKEY*, unsigned char**)) {
  unsigned char* der = nullptr;
  const int length = encode(key, &der);
  out << "const unsigned char " << name << "[] = {";
  // The unary plus promotes the byte to int; without it the stream would print a character. Byte
  // 0x30 comes out as 48, with sixteen to a row.
  for (int i = 0; i < length; ++i) out << (i % 16 == 0 ? "\n    " : " ") << +der[i] << ',';
  out << "\n};" << std::endl;
  OPENSSL_free(der);
  return length > 0 && out.good();
}

int refuse(const char* reason) {
  std::cerr << reason;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return refuse("usage: embed_key KEY_FILE OUTPUT");

  const auto file = owned(BIO_new_file(argv[1], "rb"), BIO_free);
  if (!file) return refuse("the file cannot be read");
  const auto key = owned(readPrivateKey(file.get()), EVP_PKEY_free);
  if (!key) return refuse("no unencrypted RSA private key was found in it");
  if (EVP_PKEY_get_bits(key.get()) != 512) return refuse("the modulus is not 512 bits long");
  const auto check = owned(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
  if (EVP_PKEY_pairwise_check(check.get()) != 1) return refuse("the key is inconsistent");

  // Opened only after every check has passed, so a refused key leaves an earlier output as it was.
  // If the first array fails, the second is not attempted.
  std::ofstream out(argv[2]);
  const bool written = writeArray(out, "prikey", key.get(), i2d_PrivateKey) &&
                       writeArray(out, "pubkey", key.get(), i2d_PublicKey);
  return written ? 0 : refuse("the arrays could not be written to the build directory");
}
