/*
 * Converts both texts to the toolkit's strings and compares those, independent of the locale.
 */
#include "framework/TextCompare.h"

#include <QString>

#include "framework/toolkit/Convert.h"

namespace fw {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return QString::compare(detail::ToQt(a), detail::ToQt(b), Qt::CaseInsensitive) == 0;
}

}  // namespace fw
