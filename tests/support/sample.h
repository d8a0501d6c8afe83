// A sample export with every kind of extract and every family of variables: what the file must
// hold, and the calls that a host makes to get it there.

#ifndef ZQR_TESTS_SUPPORT_SAMPLE_H
#define ZQR_TESTS_SUPPORT_SAMPLE_H

#include <zqr/zqr.h>

#include <functional>
#include <string>
#include <vector>

#include "support/decoder.h"

namespace zqr::test {

/// Five extracts, one of each kind, of `size` points. All their numbers are whole and distinct.
std::vector<Extract> sampleExtracts(unsigned size);

/// How the host lays out its arrays. The two record forms differ in the blanking values only.
enum class Form { kPointers, kRecords, kRecordsWithBlankingField, kInterleaved };

/// One call of a public operation. Its arrays are ready, so only the library allocates in it.
using Step = std::function<void(ZQRLib&)>;

/// The calls that export sampleExtracts() to `path`, from registration to closeFile().
template <class T = double>
std::vector<Step> sampleSteps(const std::string& path, const std::vector<Extract>& extracts,
                              Form form = Form::kRecordsWithBlankingField);

void run(const std::vector<Step>& steps, ZQRLib& lib);

}  // namespace zqr::test

#endif  // ZQR_TESTS_SUPPORT_SAMPLE_H
