// The life cycle of a file. It ends in one of two ways: whole, or removed.

#include <zqr/ZQRLib.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "writer/format.h"
#include "writer/operation.h"
#include "writer/strided_view.h"
#include "writer/text.h"

using namespace zqr::detail;

namespace {

constexpr const char* kExtension = ".zqr";
constexpr std::size_t kFileBufferSize = std::size_t{64} * 1024;

// A path that still leads to the file `name` after the host has changed its working directory.
std::string anchored(const std::string& name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(name, error);
  return error ? name : path.string();
}

std::optional<FileId> idOf(std::FILE* file) {
  struct stat status {};
  if (fstat(fileno(file), &status) != 0) return std::nullopt;
  return FileId(status.st_dev, status.st_ino);
}

// Removes `path` if it leads to the file `id`, and tells whether it did.
bool removeIfSame(const std::string& path, const FileId& id) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && FileId(status.st_dev, status.st_ino) == id &&
         std::remove(path.c_str()) == 0;
}

}  // namespace

// ---- Opening ----

template <class T>
void ZQRLib::openFile(const std::string& name, T solutionTime) {
  asOperation("openFile", [&] {
    if (extractsExportFILE_) {
      // Not a failure of the open file, which therefore stays as it is.
      throw ZQRLibErr(kUnnamed,
                      concat("The file \"", fileName_, "\" is currently open for export.\n",
                             "It must be closed before you can open another file for export."));
    }

    // All allocation comes first, so that nothing can throw once the file exists.
    std::string fullName = name.rfind(kExtension) == std::string::npos ? name + kExtension : name;
    std::string path = anchored(fullName);
    fileBuffer_.resize(kFileBufferSize);
    std::FILE* file = std::fopen(fullName.c_str(), "wb");
    if (!file) failWith(*this, concat("Cannot write to file \"", fullName, "\"."));
    std::setvbuf(file, fileBuffer_.data(), _IOFBF, fileBuffer_.size());

    restartFile_();
    extractsExportFILE_ = file;
    fileName_ = std::move(fullName);
    filePath_ = std::move(path);
    fileId_ = idOf(file);
    fileUnfinished_ = true;
    solutionTime_ = static_cast<float>(solutionTime);
  });
}

void ZQRLib::openFile(const std::string& name) { openFile(name, 0.0f); }

template <class T>
void ZQRLib::openFile(const std::string& name, int index, T solutionTime) {
  asOperation("openFile", [&] {
    const std::size_t stemLength = std::min(name.rfind(kExtension), name.size());
    openFile(concat(name.substr(0, stemLength), "_", index, name.substr(stemLength)), solutionTime);
  });
}

void ZQRLib::restartFile_() {
  encryptionStarted_ = baseWritten_ = endWritten_ = fileDamaged_ = bufferInStep_ = false;
  surfaceNodeOrder_.initialize();
  pathScalarOrder_.initialize();
  surfaceFaceOrder_.initialize();
}

void ZQRLib::setTitle(const std::string& text) {
  asOperation("setTitle", [&] {
    refuseOnceStarted_();
    title_ = text;
  });
}

void ZQRLib::setNotes(const std::string& text) {
  asOperation("setNotes", [&] {
    refuseOnceStarted_();
    notes_ = text;
  });
}

void ZQRLib::refuseOnceStarted_() {
  if (encryptionStarted_) failWith<ZQRErr_InvalidFunctionCall>(*this, "");
}

// ---- Writing ----

// efwrite(), plus one flush per file. Flushing the sealed block has put stdio's buffer out of step
// with the file, and the kernel takes longer over misaligned writes. A flush right at a multiple
// of the buffer size aligns all that follow, which is worth a few percent of an export.
bool ZQRLib::writeBlock_(const void* block, std::size_t size) {
  std::size_t head = 0;
  if (!bufferInStep_) {
    const auto position = static_cast<std::size_t>(std::ftell(extractsExportFILE_));
    const std::size_t toBoundary = kFileBufferSize - position % kFileBufferSize;
    if (toBoundary <= size) {
      head = toBoundary;
      bufferInStep_ = true;
      if (efwrite(block, head, 1, extractsExportEFILE_) == 0) return false;
      if (std::fflush(extractsExportFILE_) != 0) return false;
    }
  }
  return efwrite(field<void>(block, head), size - head, 1, extractsExportEFILE_) != 0;
}

// ---- Finishing ----

void ZQRLib::closeFile() {
  if (!extractsExportFILE_) return;
  asOperation("closeFile", [&] {
    // An object that is current in a file without a base was left over by an earlier, failed file.
    if (currentExportObject_ && baseWritten_) {
      failWith<ZQRErr_InvalidFunctionCall>(
          *this,
          "An object is currently updating.\n"
          "endUpdate() must be called before the file can be closed.");
    }
    writeDefaultBase_();
    dbClose();
    closeFile_();
    dbInitialize();
    deleteExtractObjects_();
  });
}

void ZQRLib::dbClose() {
  if (endWritten_ || !extractsExportFILE_) return;
  const std::size_t written = encryptionStarted_
                                  ? efwrite(&EXTRACT_DB_END, kWordSize, 1, extractsExportEFILE_)
                                  : std::fwrite(&EXTRACT_DB_END, kWordSize, 1, extractsExportFILE_);
  if (written != 1) fileDamaged_ = true;
  endWritten_ = true;
}

void ZQRLib::closeFile_() {
  if (!extractsExportFILE_ || releaseFile_()) return;
  asOperation("closeFile", [&] {
    // Not failWith(): the file must be gone even if there is no memory for the message.
    prepareForThrow(false, true);
    throw ZQRLibErr(kUnnamed, concat("The file \"", fileName_, "\" failed to close."));
  });
}

// Closes the open file, and tells whether it holds all that was meant for it.
bool ZQRLib::releaseFile_() {
  std::FILE* file = std::exchange(extractsExportFILE_, nullptr);
  EFILE* stream = std::exchange(extractsExportEFILE_, nullptr);
  const bool intact = !fileDamaged_ && std::ferror(file) == 0;
  const bool closed = stream ? end_encrypt_fp(stream) != 0 : std::fclose(file) == 0;
  return intact && closed;
}

void ZQRLib::dbInitialize() {
  restartFile_();
  fileUnfinished_ = false;
  fileName_.clear();
  filePath_.clear();
  fileId_.reset();
  title_.clear();
  notes_.clear();
}

// ---- Removing ----

void ZQRLib::removeFile() {
  if (unlinkFile_()) return;
  asOperation("removeFile", [&] {
    prepareForThrow(false, false);
    throw ZQRLibErr(kUnnamed, concat("The file \"", fileName_,
                                     "\" could not be removed.  Please check permissions."));
  });
}

// Directories get renamed and links repointed, so either path may by now lead to another's file.
bool ZQRLib::unlinkFile_() {
  if (!fileId_) return false;
  if (!removeIfSame(filePath_, *fileId_) && !removeIfSame(fileName_, *fileId_)) return false;
  fileId_.reset();
  return true;
}

// Reports no failure: the error that brought us here is the one that the host must see.
void ZQRLib::discardFile_(bool close, bool remove) {
  const bool failedToClose = close && extractsExportFILE_ != nullptr && !releaseFile_();
  // One attempt only: by the next error, the inode may have passed to somebody else's file.
  if ((remove || failedToClose) && std::exchange(fileUnfinished_, false)) unlinkFile_();
}

#define ZQR_INSTANTIATE(T)                               \
  template void ZQRLib::openFile(const std::string&, T); \
  template void ZQRLib::openFile(const std::string&, int, T);
ZQR_FOR_EACH_ELEMENT_TYPE(ZQR_INSTANTIATE)
