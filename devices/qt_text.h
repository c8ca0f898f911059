// The core's UTF-8 texts as Qt strings, for every Qt shell file that shows them.
#pragma once

#include <QString>

#include <string_view>

namespace lumira {

inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace lumira
