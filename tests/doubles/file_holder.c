/* Test double of another program using an installed file: holds the file named by its argument open
   for reading, sharing reading only (as a program that uses a library does), until it is ended. Once the
   file is open it says so through the event "file_holder_<its process id>": a test that tried the file
   itself to learn it is held would, at the wrong moment, make the holder's own open fail. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  char ready[64];
  HANDLE file = CreateFileA(commandLine, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  (void)instance, (void)previous, (void)show;
  if (file == INVALID_HANDLE_VALUE) return 1;
  wsprintfA(ready, "file_holder_%lu", GetCurrentProcessId());
  if (!CreateEventA(NULL, TRUE, TRUE, ready)) return 1;
  Sleep(INFINITE);
  return 0;
}
