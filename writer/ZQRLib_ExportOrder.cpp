/*
 * Records the variable names as they come until endExport() finds some and fixes the list; from
 * then on each export must repeat them in order, ignoring case, and only a match advances the
 * position.
 */
#include <zqr/ZQRLib.h>

#include "writer/text.h"

ZQRLib::VariableExportOrder::~VariableExportOrder() = default;

void ZQRLib::VariableExportOrder::initialize() {
  names_.clear();
  position_ = 0;
  fixed_ = false;
}

void ZQRLib::VariableExportOrder::beginExport() { position_ = 0; }

void ZQRLib::VariableExportOrder::endExport() { fixed_ = !names_.empty(); }

bool ZQRLib::VariableExportOrder::setOrMatch(const std::string& name, std::string& expected) {
  if (!fixed_) {
    expected = name;
    names_.push_back(name);
    return true;
  }
  // Set before the comparison, so that a refused caller can report which name was due.
  expected = names_.at(position_);
  if (!zqr::detail::equalIgnoringCase(expected.c_str(), name.c_str())) return false;
  ++position_;
  return true;
}
