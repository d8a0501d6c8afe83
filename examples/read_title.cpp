// Usage: read_title FILE
//
// Prints the solution time and the title of a .zqr file. docs/file-format.md has the offsets.

#include <zqr/zqr.h>

#include <array>
#include <cstdio>

namespace {

int complain(const char* path, const char* problem) {
  std::fprintf(stderr, "%s: %s\n", path, problem);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return complain("usage", "read_title FILE");
  const char* path = argv[1];
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return complain(path, "cannot be opened");

  // The time ends the plain header, and the sealed block follows it.
  float time = 0;
  const bool haveTime =
      std::fseek(file, 604, SEEK_SET) == 0 && std::fread(&time, sizeof time, 1, file) == 1;
  EFILE* body = haveTime ? decrypt_fp(file) : nullptr;
  if (!body) {
    std::fclose(file);  // Only a stream takes the file over.
    return complain(path, "is no .zqr file, or was sealed with another key");
  }

  // The cipher cannot seek, so read past the three fields that precede the title.
  std::array<char, 1536> skipped;
  std::array<char, 80> title;
  const bool haveTitle = efread(skipped.data(), skipped.size(), 1, body) == 1 &&
                         efread(title.data(), title.size(), 1, body) == 1;
  end_decrypt_fp(body);
  if (!haveTitle) return complain(path, "ends early");

  std::printf("time %g, title \"%.80s\"\n", time, title.data());
}
