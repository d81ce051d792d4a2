// The pure steps of capturing a command's output: the folder, the command line, the text read back.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The interpreter's command line that sends the command's output into `file`; never fails.
std::wstring CaptureCommandLine(const std::wstring& comspec, const std::wstring& command, const std::wstring& file);

// The file's text line by line, each line closed by CR LF; an LF ends a line and a CR just before it
// is dropped. Empty content still gives one (empty) line.
std::string CapturedLines(std::string_view content);

}  // namespace platform
