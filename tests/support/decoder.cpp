/*
 * Turns a whole .zqr file into plain structs and throws at the first thing out of place.
 * `decodeFile` checks the 608-byte clear header, then passes the rest to `decipher`, which opens
 * the sealed block to get the key for what follows. A `Cursor` walks the resulting plain text, and
 * `readExtract` picks a geometry reader by object code before it reads the variables. The readers
 * share that cursor and each read moves it on, so the order of the calls is the layout of the
 * file.
 */
#include "support/decoder.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <zqr/zqr_eio.h>

#include <cstring>
#include <fstream>
#include <numeric>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace zqr::test {
namespace {

// An exception stops the nested readers at once, where a failed EXPECT would let them go on from a
// wrong position.
void require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(std::string("damaged file: ") + what);
}

class Cursor {
 public:
  explicit Cursor(std::string bytes) : bytes_(std::move(bytes)) {}

  bool atEnd() const { return position_ == bytes_.size(); }

  std::string bytes(std::size_t count) {
    // `position_` never passes the size, so this subtraction cannot wrap, whereas adding a huge
    // `count` to the position could.
    require(count <= bytes_.size() - position_, "it ends early");
    position_ += count;
    return bytes_.substr(position_ - count, count);
  }

  template <class T>
  std::vector<T> array(std::size_t count) {
    // T must be 4 bytes wide, and values are taken in the host's byte order. Taking the bytes
    // first means that an absurd count throws before the vector is allocated.
    const std::string raw = bytes(count * 4);
    std::vector<T> values(count);
    // An empty vector may have a null `data()`, which `memcpy` must not be given even for 0 bytes.
    if (count != 0) std::memcpy(values.data(), raw.data(), raw.size());
    return values;
  }

  int word() { return array<int>(1)[0]; }
  unsigned count() { return array<unsigned>(1)[0]; }

  void expect(const std::vector<int>& words, const char* what) {
    require(array<int>(words.size()) == words, what);
  }

  std::string text(std::size_t width) {
    const std::string field = bytes(width);
    // A field filled to its full width has no zero; `length` is then npos, the padding check finds
    // nothing, and the whole field is returned.
    const std::size_t length = field.find('\0');
    require(field.find_first_not_of('\0', length) == std::string::npos, "text padding");
    return field.substr(0, length);
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

void readNodes(Cursor& in, std::size_t count, Extract& extract) {
  // The order of the operands matters, because each one consumes a word.
  require(in.word() == 16 && in.count() == count, "nodes header");
  extract.points = in.array<float>(3 * count);
}

void readPolygons(Cursor& in, Extract& extract) {
  // The node count is stored twice: this argument takes the first copy, and `readNodes` then
  // checks the one in its own header against it.
  readNodes(in, in.count(), extract);
  in.expect({20, 0}, "polygon list header");
  for (unsigned left = in.count(); left > 0; --left) {
    extract.polygons.push_back(in.array<unsigned>(in.count()));
  }
  in.expect({18}, "variables marker");
}

void readMesh(Cursor& in, Extract& extract) {
  for (unsigned& dim : extract.dims) dim = in.count();
  // Only the last two dimensions make up the node count. Widening the first factor keeps the
  // product from wrapping at 32 bits.
  const std::size_t points = std::size_t{extract.dims[1]} * extract.dims[2];
  readNodes(in, points, extract);
  in.expect({17}, "blanking header");
  extract.iblanks = in.array<int>(in.count());
  require(extract.iblanks.empty() || extract.iblanks.size() == points, "blanking count");
  in.expect({18}, "variables marker");
}

void readPaths(Cursor& in, Extract& extract) {
  // 18 both ends the lines and serves as the variables marker that the other geometry readers
  // consume with `expect`, so all three leave the cursor at the first variable code.
  for (int code = in.word(); code != 18; code = in.word()) {
    require(code == 21, "line list header");
    extract.pathLengths.push_back(in.count());
    const auto points = in.array<float>(std::size_t{3} * extract.pathLengths.back());
    // The points of all lines share one array, and `pathLengths` tells them apart: with lengths 3
    // and 2 there are 15 floats, and the second line starts at float 9.
    extract.points.insert(extract.points.end(), points.begin(), points.end());
  }
}

Variable readVariable(Cursor& in, int family, const Extract& extract) {
  const bool perFace = family == kFaceScalar || family == kFaceVector;
  require(perFace || family == kScalar || family == kVector, "variable code");
  const std::size_t components = family == kVector || family == kFaceVector ? 3 : 1;
  const std::size_t count = perFace ? extract.polygons.size() : extract.points.size() / 3;

  Variable variable;
  variable.family = family;
  variable.fnum = in.word();
  // Only per-face variables repeat their count in the file; for the others it follows from the
  // points already read, so the geometry must come first.
  if (perFace) require(in.count() == count, "face count");
  // A vector over 4 nodes has 6 bounds and 12 values; a scalar has 2 and 4.
  variable.bounds = in.array<float>(2 * components);
  variable.name = in.text(80);
  variable.values = in.array<float>(count * components);
  return variable;
}

Extract readExtract(Cursor& in, int kind) {
  Extract extract;
  extract.kind = kind;
  extract.index = in.count();
  in.expect({3}, "extract header");
  extract.description = in.text(80);
  in.expect({26, 0}, "attributes");
  if (kind == kComputational) {
    readMesh(in, extract);
  } else if (kind == kRake) {
    readPaths(in, extract);
  } else {
    require(kind == kIso || kind == kCoordinate || kind == kBoundary, "object code");
    readPolygons(in, extract);
  }
  // The word that ends this loop, -1, closes the extract; -999 closes the list of extracts in
  // `decodeFile`.
  for (int code = in.word(); code != -1; code = in.word()) {
    extract.variables.push_back(readVariable(in, code, extract));
  }
  return extract;
}

// block ^ e mod n, with the numbers of `pubkey`.
std::string applyPublicKey(std::string block) {
  // `d2i_PublicKey` advances the pointer it is given, so it gets a copy.
  const unsigned char* der = pubkey;
  // The DER length is one tag byte, one length byte and the contents; this holds only while the
  // contents are shorter than 128 bytes.
  EVP_PKEY* key = d2i_PublicKey(EVP_PKEY_RSA, nullptr, &der, 2 + pubkey[1]);
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  // Given a null BIGNUM pointer, this allocates the number, which is why `n` and `e` are freed
  // below.
  EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &n);
  EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_E, &e);
  auto* bytes = reinterpret_cast<unsigned char*>(block.data());
  BIGNUM* x = BN_bin2bn(bytes, 64, nullptr);
  BN_CTX* scratch = BN_CTX_new();
  BN_mod_exp(x, x, e, n, scratch);
  // Pads on the left to 64 bytes. The opened block starts with a zero byte, which a plain
  // conversion would drop, shifting all the rest.
  BN_bn2binpad(x, bytes, 64);
  BN_CTX_free(scratch);
  for (BIGNUM* number : {n, e, x}) BN_free(number);
  EVP_PKEY_free(key);
  return block;
}

}  // namespace

bool operator==(const Variable& a, const Variable& b) {
  const auto all = [](const Variable& v) {
    // Floats are compared exactly, so a NaN makes a variable unequal even to itself.
    return std::tie(v.family, v.fnum, v.name, v.bounds, v.values);
  };
  return all(a) == all(b);
}

bool operator==(const Extract& a, const Extract& b) {
  const auto all = [](const Extract& e) {
    return std::tie(e.kind, e.index, e.description, e.points, e.polygons, e.dims, e.iblanks,
                    e.pathLengths, e.variables);
  };
  return all(a) == all(b);
}

// Prints the same fields that `==` compares, so a difference that fails a test is in the output.
void PrintTo(const Extract& e, std::ostream* out) {
  using testing::PrintToString;
  *out << '\n'
       << PrintToString(std::tie(e.kind, e.index, e.description, e.points, e.polygons, e.dims,
                                 e.iblanks, e.pathLengths));
  for (const Variable& v : e.variables) {
    *out << "\n  " << PrintToString(std::tie(v.family, v.fnum, v.name, v.bounds, v.values));
  }
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  require(file.is_open(), "it does not exist");
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// XOR with the keystream undoes itself, so one function serves both directions. The key must not
// be empty, as its size is a divisor below.
std::string rc4(const std::string& key, std::string bytes) {
  unsigned char state[256];
  std::iota(std::begin(state), std::end(state), 0);
  for (std::size_t i = 0, j = 0; i < 256; ++i) {
    j = (j + state[i] + static_cast<unsigned char>(key[i % key.size()])) % 256;
    std::swap(state[i], state[j]);
  }
  std::size_t i = 0;
  std::size_t j = 0;
  for (char& byte : bytes) {
    i = (i + 1) % 256;
    j = (j + state[i]) % 256;
    std::swap(state[i], state[j]);
    byte = static_cast<char>(byte ^ state[(state[i] + state[j]) % 256]);
  }
  return bytes;
}

std::string unseal(const std::string& block) {
  require(block.size() == 64, "size of the sealed block");
  // 2 + 11 + 1 bytes of padding leave 50 of the 64 for the session record. The explicit length is
  // needed because the literal starts with a zero byte.
  const std::string padding = std::string("\0\1", 2) + std::string(11, '\xff') + '\0';
  const std::string opened = applyPublicKey(block);
  require(opened.substr(0, padding.size()) == padding, "padding of the sealed block");
  return opened.substr(padding.size());
}

std::string decipher(const std::string& bytes) {
  const std::string session = unseal(bytes.substr(0, 64));
  // Byte 0 is a flag, bytes 1 to 5 are the key, the time text fills 6 to 29, and the last 20 bytes
  // are zero.
  require(session[0] == 1 && session.substr(30) == std::string(20, '\0'), "session record");
  return rc4(session.substr(1, 5), bytes.substr(64));
}

Database decodeFile(const std::string& path) {
  const std::string bytes = readFile(path);
  Database database;

  // 4 + 80 + 8 + 512 + 4 = 608. A shorter file throws in one of the reads below, before
  // `substr(608)` is reached.
  Cursor header(bytes.substr(0, 608));
  require(header.bytes(4) == std::string("\3\2\1\0", 4), "magic number");
  require(header.text(80) == "TW_EXTRACTS_DATABASE", "identifier");
  header.expect({2, 0}, "version");
  database.stamp = header.text(512);
  database.solutionTime = header.array<float>(1)[0];

  Cursor in(decipher(bytes.substr(608)));
  // The text is empty only if all 1536 bytes are zero, because `text` also checks the padding.
  require(in.text(3 * 512).empty(), "dataset files");
  database.title = in.text(80);
  database.notes = in.text(507);
  // Together with the 507 bytes of notes this makes up a field of 512.
  require(in.bytes(5) == std::string("\0ZQR1", 5), "end of the notes");
  in.expect({-1, 0, 1, 0, 23}, "basic parameters");
  // Parentheses make this 19 zeros; braces would make it the single word 19.
  in.expect(std::vector<int>(19), "view");
  in.expect({-1}, "sentinel");
  for (int code = in.word(); code != -999; code = in.word()) {
    database.extracts.push_back(readExtract(in, code));
  }
  require(in.atEnd(), "bytes after the end record");
  return database;
}

}  // namespace zqr::test
