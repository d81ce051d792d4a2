// Builds the capture command line and turns the captured file back into CR LF lines.
#include "platform/CommandCapture.h"

#include "runtime/FileSystem.h"

namespace platform {

std::wstring CaptureCommandLine(const std::wstring& comspec, const std::wstring& command, const std::wstring& file) {
  return comspec + L" /c " + command + L" > \"" + file + L"\"";
}

std::string CapturedLines(std::string_view content) {
  std::string result;
  size_t start = 0;
  do {
    const size_t lf = content.find('\n', start);
    const size_t end = lf == std::string_view::npos ? content.size() : lf;
    std::string_view line = content.substr(start, end - start);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    result.append(line).append("\r\n");
    start = end + 1;
  } while (start < content.size());
  return result;
}

}  // namespace platform
