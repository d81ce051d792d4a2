// sylv_silent_bench: a whole unattended installation (SylvSetup.exe /VERYSILENT) timed as a process, from
// its start to its exit, on a machine without Sylv each time, beside plain_install.exe, which only writes
// the same files with one WriteFile each, and beside the peer, a store-only NSIS installer of the same
// payload doing the same job (peer_installer.exe /S), each started the same way in turn.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kRounds = 7;  // after one warm-up of each
const std::string kUninstallEntry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv";

std::string OwnFolder() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.rfind('\\') + 1);
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

// The seconds from the process's start to its exit; negative when it could not be started.
double TimeProcess(const std::string& commandLine, DWORD* exitCode) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  LARGE_INTEGER start, end;
  ::QueryPerformanceCounter(&start);
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  ::QueryPerformanceCounter(&end);
  ::GetExitCodeProcess(process.hProcess, exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return Seconds(start, end);
}

void DeleteTree(const std::string& folder) {
  std::string from = folder + '\0';
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
  if (::GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES) ::SHFileOperationA(&operation);
}

// Every file below `folder` (ending with "\") made to reach the disk. Run between the timed processes:
// a program that writes through to the disk (the setup's journal) would otherwise also wait for the bytes
// that the program before it left unwritten, which the flush of one file does not wait for on Windows.
void FlushTree(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE find = ::FindFirstFileA((folder + "*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      FlushTree(folder + name + "\\");
      continue;
    }
    HANDLE file = ::CreateFileA((folder + name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    ::FlushFileBuffers(file);
    ::CloseHandle(file);
  } while (::FindNextFileA(find, &found));
  ::FindClose(find);
}

// A machine without Sylv again: no folder, no Uninstall entry, no Start-menu folder or desktop shortcut.
void RemoveInstallation(const std::string& installDir) {
  DeleteTree(installDir);
  ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kUninstallEntry.c_str(), KEY_WOW64_64KEY, 0);
  char folder[MAX_PATH] = {};
  if (::SHGetFolderPathA(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, 0, folder) == S_OK)
    DeleteTree(std::string(folder) + "\\Sylv");
  if (::SHGetFolderPathA(nullptr, CSIDL_COMMON_DESKTOPDIRECTORY, nullptr, 0, folder) == S_OK)
    ::DeleteFileA((std::string(folder) + "\\Sylv.lnk").c_str());
}

// The milliseconds of the log's lines, each with its text (after its time).
std::vector<std::pair<double, std::string>> LogLines(const std::string& log) {
  std::vector<std::pair<double, std::string>> lines;
  for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
    size_t text = log.find(" ms  ", at);
    if (text < end) lines.emplace_back(std::atof(log.substr(at, text - at).c_str()), log.substr(text + 5, end - text - 5));
  }
  return lines;
}

// The seconds from the main pass's last file written to the last shortcut written; 0 when the log has none.
double ShortcutsTime(const std::string& log) {
  double lastFile = -1, lastLink = -1;
  for (const auto& [ms, text] : LogLines(log)) {
    if (text.rfind("Written: ", 0) == 0 && lastLink < 0) lastFile = ms;
    if (text.rfind("Shortcut written: ", 0) == 0) lastLink = ms;
  }
  return lastFile < 0 || lastLink < 0 ? 0 : (lastLink - lastFile) / 1000;
}

std::string ReadLog(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string bytes(::GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);
  return bytes;
}

struct Figures {
  double best, median, worst;
};

Figures Of(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return {times.front(), times[times.size() / 2], times.back()};
}

}  // namespace

int main() {
  const std::string bin = OwnFolder();
  const std::string installDir = "C:\\Program Files\\Sylv", plainDir = "C:\\bench-plain\\";
  const std::string log = "C:\\bench-silent.log";
  const std::string setup = "\"" + bin + "SylvSetup.exe\" /VERYSILENT /LOG=" + log;
  // The upgrade logs elsewhere: the first installation's log tells what its shortcuts cost.
  const std::string upgrade = "\"" + bin + "SylvSetup.exe\" /VERYSILENT /LOG=C:\\bench-upgrade.log";
  const std::string plain = "\"" + bin + "plain_install.exe\" " + plainDir;
  const std::string peerProgram = bin + "peer_installer.exe", peer = "\"" + peerProgram + "\" /S";
  const bool havePeer = ::GetFileAttributesA(peerProgram.c_str()) != INVALID_FILE_ATTRIBUTES;
  // The same program doing nothing but list its switches into the log: its start and its exit alone.
  const std::string listed = "\"" + bin + "SylvSetup.exe\" /VERYSILENT /HELP /LOG=C:\\bench-help.log";
  std::vector<double> setupTimes, upgradeTimes, plainTimes, peerTimes, shortcutTimes, floorTimes;
  DWORD code = 0;
  for (int round = 0; round <= kRounds; ++round) {
    RemoveInstallation(installDir);
    double installed = TimeProcess(setup, &code);
    if (installed < 0 || code != 0) {
      std::printf("The silent installation failed (exit code %lu).\n", static_cast<unsigned long>(code));
      return 1;
    }
    FlushTree(installDir + "\\");
    // The same setup again over what it installed: an upgrade, which keeps every file aside and makes
    // everything it wrote reach the disk before its commit.
    double upgraded = TimeProcess(upgrade, &code);
    if (upgraded < 0 || code != 0) {
      std::printf("The silent upgrade failed (exit code %lu).\n", static_cast<unsigned long>(code));
      return 1;
    }
    FlushTree(installDir + "\\");
    DeleteTree(plainDir.substr(0, plainDir.size() - 1));
    double written = TimeProcess(plain, &code);
    FlushTree(plainDir);
    double peered = 0;
    if (havePeer) {
      RemoveInstallation(installDir);
      peered = TimeProcess(peer, &code);
      if (peered < 0 || code != 0 || ::GetFileAttributesA((installDir + "\\uninstall.exe").c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("The peer installer failed (exit code %lu).\n", static_cast<unsigned long>(code));
        return 1;
      }
      FlushTree(installDir + "\\");
    }
    double floor = TimeProcess(listed, &code);
    if (round == 0) continue;  // the warm-up brings both programs and the payload into the cache
    setupTimes.push_back(installed);
    upgradeTimes.push_back(upgraded);
    plainTimes.push_back(written);
    peerTimes.push_back(peered);
    floorTimes.push_back(floor);
    shortcutTimes.push_back(ShortcutsTime(ReadLog(log)));
  }
  RemoveInstallation(installDir);
  DeleteTree(plainDir.substr(0, plainDir.size() - 1));
  Figures s = Of(setupTimes), p = Of(plainTimes);
  std::printf("Silent installation (SylvSetup.exe /VERYSILENT, start to exit), %d runs: best %.0f ms, median %.0f ms, "
              "worst %.0f ms\n", kRounds, s.best * 1000, s.median * 1000, s.worst * 1000);
  Figures u = Of(upgradeTimes);
  std::printf("Silent upgrade over that installation (the same setup again, start to exit): best %.0f ms, median "
              "%.0f ms, worst %.0f ms; upgrade / first installation: %.2f (medians)\n", u.best * 1000, u.median * 1000,
              u.worst * 1000, u.median / s.median);
  std::printf("Plain WriteFile of the same files (plain_install.exe, start to exit): best %.0f ms, median %.0f ms, "
              "worst %.0f ms\n", p.best * 1000, p.median * 1000, p.worst * 1000);
  std::printf("Silent installation / plain write: %.2f (medians), %.2f (best); goal: at most 2\n", s.median / p.median,
              s.best / p.best);
  if (havePeer) {
    Figures n = Of(peerTimes);
    std::printf("The peer, a store-only NSIS installer of the same payload doing the same job (peer_installer.exe /S, "
                "start to exit): best %.0f ms, median %.0f ms, worst %.0f ms\n", n.best * 1000, n.median * 1000,
                n.worst * 1000);
    std::printf("Silent installation / NSIS peer: %.2f (medians), %.2f (best); goal: at most 1.0\n", s.median / n.median,
                s.best / n.best);
  } else {
    std::printf("The peer installer was not built (makensis, of Debian's nsis package, is missing).\n");
  }
  // Under Wine each saved shortcut starts Wine's menu builder and waits for it: a cost of the test machine,
  // which the setup pays once for its three shortcuts, written at once.
  Figures links = Of(shortcutTimes), floor = Of(floorTimes);
  std::printf("  of the installation, the setup's own start and exit (SylvSetup.exe /VERYSILENT /HELP, which only "
              "lists its switches): median %.0f ms\n", floor.median * 1000);
  std::printf("  of the installation, its three shortcuts after the last file (written at once; each save of a "
              "shortcut starts Wine's menu builder and waits for it): median %.0f ms\n", links.median * 1000);
  return 0;
}
