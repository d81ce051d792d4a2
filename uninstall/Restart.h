// What is left for the next start of Windows: files in use, and the restart itself.
#pragma once

#include <string>

namespace uninstall {

// Has Windows delete `path` (a file, or a folder that will be empty by then) when it next starts; false
// when Windows will not (no right to, or no such path).
bool DeleteAtRestart(const std::wstring& path);

// Restarts Windows now, with this process's right to shut the machine down enabled; false when Windows
// refuses. Every program is asked to end, this one included.
bool RestartWindows();

}  // namespace uninstall
