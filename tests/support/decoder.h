// A reader of .zqr files that takes nothing from the library but the public key, so that a mistake
// in writing cannot hide behind the same mistake in reading.

#ifndef ZQR_TESTS_SUPPORT_DECODER_H
#define ZQR_TESTS_SUPPORT_DECODER_H

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

namespace zqr::test {

enum Kind { kComputational = 4, kIso = 6, kCoordinate = 7, kBoundary = 10, kRake = 11 };
enum Family { kVector = 31, kScalar = 32, kFaceScalar = 38, kFaceVector = 39 };

struct Variable {
  int family = 0;
  int fnum = 0;
  std::string name;
  std::vector<float> bounds;  // In the file's order: the minima, then the maxima.
  std::vector<float> values;
};

struct Extract {
  int kind = 0;
  unsigned index = 0;
  std::string description;
  std::vector<float> points;
  std::vector<std::vector<unsigned>> polygons;
  std::array<unsigned, 3> dims{};
  std::vector<int> iblanks;
  std::vector<unsigned> pathLengths;
  std::vector<Variable> variables;
};

struct Database {
  std::string stamp;
  float solutionTime = 0;
  std::string title;
  std::string notes;
  std::vector<Extract> extracts;
};

bool operator==(const Variable& a, const Variable& b);
bool operator==(const Extract& a, const Extract& b);
void PrintTo(const Extract& extract, std::ostream* out);

std::string readFile(const std::string& path);

/// Enciphers or deciphers `bytes`.
std::string rc4(const std::string& key, std::string bytes);

/// The session record in a sealed block.
std::string unseal(const std::string& block);

/// The plain text of `bytes`, which begin with a sealed block.
std::string decipher(const std::string& bytes);

/// Throws std::runtime_error unless every byte of the file is where the format wants it.
Database decodeFile(const std::string& path);

}  // namespace zqr::test

#endif  // ZQR_TESTS_SUPPORT_DECODER_H
